#pragma once
// "Cadastro de Centros Contábeis": the cost centres of the current company,
// each under one of its units. A centre still named by account classifications,
// entry lines, apportionment rules or applications is never deleted. "&Copiar"
// opens the copy of the default unit's centres to other companies.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::company {

class frmTabCTBCus : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCTBCus(QWidget* parent = nullptr);

    // The copy (Yes/No question first); the copy window enables this one again.
    void copia();

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;

private:
    bool verificaUnidade();
    bool verificaCentro();
    void entraCampo(bool unidade);
    void preencheGrade();
    void mostra(const QString& unidade, const QString& centro, const QString& descricao);
    void escolheLinhaGrade(int r);
    bool unidadeValidada() const;
    // References that keep the centre; -1 when the count failed (box shown).
    int referencias();

    QLineEdit *txtUnidade, *txtCodigo, *txtDescricao;
    QLabel *lblNomeUnidade, *lblUnidade, *lblCodigo;
    QPushButton* cmdCopia;
    ui::FlexGrid* grdconsulta;
    bool unidadeInvalida_ = false;
    bool centroEmBranco_ = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(4)};
};

} // namespace zeko::company
