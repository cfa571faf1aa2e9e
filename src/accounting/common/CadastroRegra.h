#pragma once
// The frame of the registers of posting accounts (per product family, party
// type, party for exchange variation, category and application): a key of two
// fields walked across the company's rows, account fields checked in a plan and
// named beside them, the grid of the rows under the fields (a heading click
// sorts, a double click on a row shows it), "&Altera" for the alteration, and a
// warning the write leaves for after it.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"

#include <QList>
#include <QPair>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::accounting {

class CadastroRegra : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit CadastroRegra(QWidget* parent);

protected:
    // What a heading click sorts by, per visible column: the column holding its
    // sort text and whether it sorts as a number. Columns past the list do not sort.
    struct Ordem {
        int coluna;
        bool numero = false;
    };
    // The grid on row `linha` across `colunas` layout columns; returns the next row.
    int criaGrade(QGridLayout* lay, int linha, int colunas, QList<Ordem> ordem);
    // A double click on a listed row (never the heading, never an empty row).
    virtual void escolheLinha(int linha) = 0;
    // The standard buttons with "&Altera". "A&nterior"/"&Próximo" walk the
    // company's rows over the key columns the window's `Registro` names
    // (`navegacao`), show the row by `mostraLinha` and then, by default, take
    // the buttons off and put the focus back in the plan.
    int criaBotoesRegra(QGridLayout* lay, int linha, const Botoes& botoes);
    void aposNavegar() override;

    // Fills the grid from a read: hidden while it fills, the heading as
    // `IniciaGrade` writes it, one call of `linha` per row read. False: a
    // read failure has ended the work.
    struct Listagem {
        int colunas;
        QStringList titulos;
        int colunaData;
        QString sql;
        db::Params parametros;
    };
    bool preencheGradeRegra(const Listagem& l, const std::function<void(ui::LoteLinhas&, const db::Recordset&)>& linha);
    // Widens `coluna` so that columns 0 to `ultima` fill the grid.
    void alargaColuna(int coluna, int ultima);

    // The plan field: not blank, blank-padded to 3, a plan of the company, its
    // description and currency shown. `NaoCadastrado` has said so; `Recusado`
    // is a blank field or a read failure, shown.
    enum class Plano {
        Cadastrado,
        NaoCadastrado,
        Recusado
    };
    Plano conferePlano(QLineEdit* campo, QLabel* descricao, QLabel* moeda);

    // The plan as the first key (the party-type and family registers): the
    // field `CampoPlanoChave` describes to MontaCampos, its description and
    // currency on row 0 beside it, F2 listing the plans, Enter running
    // `digitado`; entering it takes the buttons off, refills the grid and puts
    // the label's colour back.
    static ui::Campo campoPlanoChave();
    void montaPlanoChave(const ui::CamposMontados& mc, QGridLayout* lay, std::function<bool()> digitado);
    // The grid of the rows of the typed plan.
    virtual void preencheGrade() = 0;
    // The plan typed, without apostrophes, blank-padded to 3.
    QString plano() const;
    void entraPlano();
    // The focus back in the plan, as entering it.
    void voltaAoPlano();
    // The key fields as a new window has them: the company's current plan,
    // neither key marked, the plan's description and currency blank.
    void limpaPlanoChave(QLabel* rotuloSegunda);
    // The walk's values of a register keyed by the plan and `segunda`, both
    // written back normalised (`segunda` as `normal`).
    QStringList valoresPlanoChave(QLineEdit* segunda, const QString& normal);
    // The integrated application keeps its accounting in another plan.
    static void avisaPlanoDiferente(const QString& integrado);

    QLineEdit* txtCodigoPlano = nullptr;
    QLabel *txtDescricao = nullptr, *txtMoeda = nullptr, *lblCodigo = nullptr;

    // The description of an active analytic account of `plano`; the message
    // `ContaNaoEncontrada` otherwise.
    QString nomeConta(const QString& plano, const QString& conta);
    // An account field: not blank, blank-padded to 10, an active analytic
    // account of `plano`, named in `nome`; then on to `proximo` (nullptr: the
    // first enabled of "&Incluir", "&Alterar" and "&Fim").
    bool verificaConta(QLineEdit* campo, QLabel* nome, const QString& plano, QWidget* proximo);

    // Entering a key field runs `entra` (usually: the buttons off, the label's
    // colour back to normal).
    void aoEntrar(QList<QWidget*> campos, std::function<void()> entra);
    // A key field's label: red once its key passed, the normal colour again.
    void marcaChave(QLabel* rotulo, bool aceita);
    // The company's current plan, blanks without one.
    static QString planoAtual();

    // A warning the write leaves (a row another station wrote or removed
    // meanwhile), shown by `mostraAviso` after the write.
    QString aviso_;
    void mostraAviso();
    // After a save of a register keyed by the plan: the warning, `atualiza`
    // (the push to the parties) on again, the focus back in the plan.
    void aposGravarRegra(QPushButton* atualiza);

    ui::FlexGrid* grdconsulta = nullptr;

private:
    ui::OrdemGrade ordem_;
    QList<QPair<QList<QWidget*>, std::function<void()>>> entradas_;
};

inline const QString ContaNaoEncontrada =
    QString::fromUtf8("Conta Contábil não cadastrada ou se encontra inativa. Verifique e corrija.");

} // namespace zeko::accounting
