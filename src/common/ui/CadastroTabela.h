#pragma once
// The register window of one small shared table: a key field "txtCódigo", a few
// text fields and flags, the standard buttons and a grid of every row. Each
// register gives its parameters (table, key width, labels, hints, messages,
// grid, delete guards) and adds only its own checks.
// - Enter in the key: an empty key is refused; otherwise the key is cut or
//   blank-padded to its width and its row read; the frame shows it and the
//   buttons say whether it is new ("&Incluir") or registered ("&Alterar",
//   "&Excluir").
// - Entering the key field disables the write buttons and refills the grid.
// - A save pads every text to its column and checks the key again (validation
//   mode: what was typed stays), then the register's own checks; a delete counts
//   the rows that still name the key and refuses while there are any.
// - "A&nterior"/"&Próximo" walk the keys and wrap around at the ends.
#include "common/ui/FrmCadastro.h"

#include <QList>
#include "common/ui/Controles.h"

namespace zeko::ui {

class FlexGrid;

struct CampoTabela {
    const char* nome;   // control
    const char* rotulo; // label
    const char* coluna;
    int largura;
    const char* dica;
    bool preenche = true; // a save blank-pads the text to its width
};

struct FlagTabela {
    const char* nome;
    const char* rotulo;
    const char* coluna;
    const char* dica;
    bool invertido = false; // checked stores 'N'
};

struct ColunaGrade {
    const char* titulo;
    const char* coluna; // nullptr: filled by the register
    int alinhamento = 1;
};

// Rows of `tabela` whose `coluna` equals the key keep it.
struct GuardaExclusao {
    const char* tabela;
    const char* coluna;
};

// Given by name only, in this order (designated initialisers): a positional
// list does not compile, so two texts cannot trade places unnoticed.
struct DefTabela {
    struct SoPorNome {};
    SoPorNome porNome_{};
    const char* nome = nullptr;   // window
    const char* titulo = nullptr; // caption
    const char* funcao = nullptr; // help code
    const char* tabela = nullptr;
    const char* colunaChave = nullptr;
    int largura = 0; // of the key
    const char* rotuloChave = nullptr;
    const char* dicaChave = nullptr;
    const char* msgChaveInvalida = nullptr;
    const char* tituloPicker = nullptr;
    const char* colunaNomePicker = nullptr;
    const char* dicaIncluir = nullptr;
    const char* dicaAlterar = nullptr;
    const char* dicaExcluir = nullptr;
    QList<CampoTabela> campos{};
    QList<FlagTabela> flags{};
    QList<ColunaGrade> grade{};
    QList<GuardaExclusao> guardas{};
    const char* msgExclusao = nullptr;
    const char* msgRecusaServidor = nullptr; // nullptr: msgExclusao
    int colunaFolga = 1;                     // the grid column that takes the spare width
    const char* dicaGrade = "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção";
    const char* ordemGrade = nullptr; // ORDER BY of the grid; nullptr: the key
    // A table per company: its company column, the first of its key. Every read,
    // write and delete is restricted to the current company's rows.
    const char* colunaEmpresa = nullptr;
    // "&Copiar": the copy key and title handed to the cross-company copier.
    const char* chaveCopia = nullptr;
    const char* tituloCopia = nullptr;
    // The first field may not be blank (nullptr: it may).
    const char* msgDescricaoVazia = nullptr;
    // A numeric key: digits only, above zero, zero-padded on the left.
    bool chaveNumerica = false;
};

class CadastroTabela : public FrmCadastro {
    Q_OBJECT
public:
    CadastroTabela(const DefTabela& def, QWidget* parent);

    // The key check of Enter in the key field (see the frame's `chaveLida`).
    bool verificaChave();

protected:
    // The register's own checks, run by a save after the key passed.
    virtual bool validaProprios() { return true; }
    // Shows the register's own columns of a row read.
    virtual void mostraProprios(const db::Recordset& rs) { Q_UNUSED(rs) }
    virtual void limpaProprios() {}
    // Extra columns of the insert (names and values), after the fields and flags.
    virtual QStringList colunasExtras() const { return {}; }
    virtual db::Params valoresExtras() const { return {}; }
    // The register's own columns, written by the insert and the update.
    virtual QStringList colunasProprias() const { return {}; }
    virtual db::Params valoresProprios() const { return {}; }
    // Extra rows that keep the key, beyond the guards (-1: a failed read, box shown).
    virtual int usosExtras() { return 0; }
    virtual void aposCarregarGrade() {}
    // The grid's rows (default: the table's rows of the company in key order);
    // each grid column reads its `coluna` from them.
    virtual db::Recordset leGrade();
    // After the key check read the key (also during a save's check).
    virtual void chaveVerificada(bool existe) { Q_UNUSED(existe) }
    // Entering the key field (also after a save, a walk and "&Limpar"): the
    // write buttons are off again.
    virtual void entrouChave() {}
    // A header click the register sorts itself (true: done); `ascendente` is the
    // shared sort flag.
    virtual bool ordenaColuna(int coluna, bool ascendente) {
        Q_UNUSED(coluna)
        Q_UNUSED(ascendente)
        return false;
    }

    void limpa() override;
    bool valida() override;
    void escreve(Operacao op) override;
    QString chaveNavegacao() override;
    void mostraLinha(const db::Recordset& rs) override { mostraRegistro(rs); }
    void aposNavegar() override;

    void mostraRegistro(const db::Recordset& rs);
    // " AND <company column> = ?" and its value, or nothing for a shared table.
    QString condicaoEmpresa() const;
    db::Params valoresEmpresa() const;
    void carregaGrade();
    QString chaveAtual() const;
    QLineEdit* campo(const char* nome) const;
    QCheckBox* flag(const char* nome) const;
    // The layout and its next free row, for the register's own controls.
    QGridLayout* layout_ = nullptr;
    int linhaLivre_ = 0;

    QLineEdit* txtCodigo = nullptr;
    QLabel* lblCodigo = nullptr;
    FlexGrid* grdconsulta = nullptr;
    QPushButton* cmdCopia = nullptr;
    const DefTabela& def_;

private:
    void entraChave();
    void ordenaGrade();
    void escolheLinhaGrade(int r);
    void proximoCampo(int indice);
    int usos();
    void navegaNaEmpresa(bool anterior);
    void copia();

    QList<QLineEdit*> campos_;
    QList<QCheckBox*> flags_;
    bool chaveInvalida_ = false;
    bool ordemAscendente_ = false;
};

} // namespace zeko::ui
