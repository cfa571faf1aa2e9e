#pragma once
// The windows that keep one row per unit of the company for the service-invoice
// module (XML validator, web service, e-mail link, observations): a unit as
// key, filled in with the company's first unit, a few data fields, no grid and
// no navigation. They are satellites of the general parameters window, which
// stays disabled while one is open. F2 lists the company's units, F3 those that
// already have a row. "&Excluir" deletes the row of the unit last read, never a
// unit typed since without Enter.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"

#include <QStringList>

namespace zeko::registers {

class ParametrosNfseUnidade : public ui::FrmCadastro {
    Q_OBJECT
public:
    struct Def {
        const char* nome;
        const char* titulo; // the whole caption
        const char* tabela;
        const char* dicaUnidade;
        const char* dicaIncluir;
        const char* dicaAlterar;
        const char* dicaExcluir;
    };
    ParametrosNfseUnidade(const Def& def, QWidget* parent);

protected:
    // The window's data columns after the key, in table order, and their values
    // for a write.
    virtual QStringList colunas() const = 0;
    virtual db::Params valores() const = 0;
    // Shows a stored row.
    virtual void mostra(const db::Recordset& rs) = 0;
    // Before the key check of a save: the free texts without apostrophes, padded.
    virtual void preparaCampos() {}
    // The window's own checks of a save, in field order, after the key passed.
    virtual bool validaCampos() { return true; }
    virtual void limpaCampos() = 0;
    virtual QWidget* primeiroCampo() const = 0;

    // The data fields go on the rows from `linhaCampos()`; then `termina`
    // adds the buttons and the hint line after the last row used.
    int linhaCampos() const { return 1; }
    void termina(int linha);

    // Enter in the unit: a registered unit of the company, padded to 8; its
    // name shown and its row read (kept fields when it has none).
    bool verificaUnidade();

    void mostraLinha(const db::Recordset& rs) override { mostra(rs); }
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

    QGridLayout* lay_ = nullptr;
    QLineEdit* txtUnidade = nullptr;
    QLabel* lblUnidade = nullptr;
    QLabel* lblDescUnidade = nullptr;

private:
    void entraUnidade();
    void consultaUnidades(QWidget* campo, bool comLinha);
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

    const Def& def_;
    ui::Satelite satelite_;
    // The unit whose row the window read last: what "&Excluir" deletes.
    QString unidadeLida_;
};

} // namespace zeko::registers
