// The cost-composition lines per plan and month, or year ("Receita Bruta/
// Balanço de Suspensão e Redução Anual": month "00"): one value per cost code
// valid in the period. The accounts of a line are kept in "Con&tas p/ Apur.",
// and "&Excluir" removes the line looked up together with them; "&Copia" and
// "Calc&ula Período" copy and recalculate a period.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/CustosEcf.h"
#include "taxfiles/RegistroLinhas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

// Edits one row of TFRegEspCusto at a time, keyed by plan, period and cost code. The key fields
// are checked in that order, since a cost code is judged against the period typed, and the lookup
// then fills the description and the value. The amount lives in valor_, and the text field is its
// display; escreve joins it with the fields into a LinhaCusto and hands it to the insert or
// update. The base class JanelaLinhas supplies the plan, the lookup and the navigation, and calls
// back through the overrides.
class frmTabFSpedRec : public JanelaLinhas {
public:
    explicit frmTabFSpedRec(QWidget* parent = nullptr);

protected:
    void limpaCampos() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    // The cost code without quotes and fitted to 3 characters. Key, lookup and write all take it
    // from here, so they agree on its form.
    QString codigo() const { return AjustaLargura(SemAspas(txtCodigoCusto->text()), 3); }
    bool verificaPeriodo();
    bool verificaCusto();
    bool verificaValor();
    void carregaGrade() override;
    void mostraNavegada(const db::Recordset& rs) override;
    void escolheLinha(int linha) override;
    // The base class knows no cost code: it checks and reads the line's code through this override
    // and the next.
    bool verificaLinha() override { return verificaCusto(); }
    QString linhaDigitada() const override { return codigo(); }
    void abreSatelite(const char* nome);

    QLineEdit *txtCodigoPlano = nullptr, *txtInicial = nullptr, *txtCodigoCusto = nullptr, *txtValor = nullptr,
              *txtDescricao = nullptr;
    QCheckBox* ChkA00 = nullptr;
    // The amount that escreve stores. It is set by verificaValor from the text and by mostraLinha
    // from the record, so code that changes txtValor has to change it too.
    Money valor_;
};

frmTabFSpedRec::frmTabFSpedRec(QWidget* parent) : JanelaLinhas(DemonstrativoCustos, "frmTabFSpedRecD", "xCodigoCusto", parent) {
    setObjectName("frmTabFSpedRec");
    setCodigoAjuda("76216");
    setWindowTitle(ui::LegendaJanela(u(" Sped-Contábil Fiscal - Informativo da Composição de Custos (L210)")));
    // The period built from empty values serves just to name the key columns. The key's values
    // come from the lambda, which reads the fields when it is called.
    defineRegistro({.tabela = "TFRegEspCusto",
                    .chaves = PeriodoCustos({}, {}, {}).colunasChave(),
                    .chave = [this] { return periodoDigitado().valoresChave(codigo()); },
                    .mostraAtual = [this] { verificaCusto(); }});
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {CampoPlanoLinhas(),
         {.nome = "txtInicial", .rotulo = "Período", .dica = "Informe o mês (mês/ano) relativo a demonstrativo.", .mascara = "##/####", .nomeRotulo = "lblInicial"},
         {.nome = "txtCodigoCusto", .rotulo = "Conta Custo", .largura = 3, .dica = "Informe a Conta de Custo. F2 - Consulta Conta de Custo", .nomeRotulo = "lblContaCusto"},
         {.nome = "txtValor", .rotulo = "Valor", .largura = 21, .dica = "Informe o valor", .tipo = ui::TipoCampo::Valor, .nomeRotulo = "lblValorLançamento"},
         {.nome = "txtDescricao", .rotulo = "Descrição", .largura = 100, .dica = "Informe a descrição da Conta Custo.", .colunas = 4, .nomeRotulo = "Label1"}});
    ui::Liga(c, &txtCodigoPlano, "txtCódigoPlano", &txtInicial, "txtInicial", &txtCodigoCusto, "txtCodigoCusto",
             &txtValor, "txtValor", &txtDescricao, "txtDescricao");
    txtValor->setAlignment(Qt::AlignRight);
    montaPlano(txtCodigoPlano, lay);
    ChkA00 = new QCheckBox(u("Receita Bruta/ Balanço de Suspensão e Redução Anual"), this);
    ChkA00->setObjectName("ChkA00");
    lay->addWidget(ChkA00, 1, 2, 1, 3);
    montaGradeBotoes(lay, c.linha, 5, {txtCodigoPlano, txtInicial, txtCodigoCusto},
                     {c.rotulo("lblCódigoPlano"), c.rotulo("lblInicial"), c.rotulo("lblContaCusto")});
    // Only the period and the code are taken from the grid; value and description come from the
    // record once escolheLinha has looked it up. Column 4 holds the raw period.
    defineGradeCampos(grade_, {{.coluna = 4, .controle = txtInicial, .como = ui::Celula::Mes},
                               {.coluna = 1, .controle = txtCodigoCusto}});
    // Period and value sort on the hidden columns 4 and 5. As 202312 and 202401 the months fall in
    // order, while 12/2023 and 01/2024 would compare by month first.
    ordem_.defineColunas(
        {{ui::OrdemPor::Numero, 4}, {ui::OrdemPor::Numero}, {ui::OrdemPor::Numero, 5}, {ui::OrdemPor::Texto}});
    // Qt's tab order follows creation, which would put the check box after the fields; it belongs
    // between the period and the cost code.
    setTabOrder(txtInicial, ChkA00);
    setTabOrder(ChkA00, txtCodigoCusto);

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtInicial, [this] { return verificaPeriodo(); });
    aoEnter(txtCodigoCusto, [this] { return verificaCusto(); });
    aoEnter(txtValor, [this] { return verificaValor(); });
    aoEnter(txtDescricao, [this] {
        ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return false;
    });
    ui::TiraAspasAoSair({txtDescricao});

    aoF2(txtCodigoCusto, [this] {
        ui::AbrePicker(txtCodigoCusto, "frmGridAll", u("Selecione uma Conta Custo"),
                       "SELECT CodigoCusto AS Codigo, Descricao AS Nome FROM TFContaCusto ORDER BY 1");
    });
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        EmValidacao v(this);
        // Copying needs a valid plan alone: period and cost code are not checked here.
        if (verificaPlano()) abreSatelite("frmTabFSpedRecC");
    });
    // A year is not recalculated.
    connect(cmdRecalcula, &QPushButton::clicked, this, [this] {
        if (ChkA00->isChecked()) return;
        EmValidacao v(this);
        if (verificaPlano()) abreSatelite("frmTabFSpedRecR");
    });
    desabilitaLinha();
}

bool frmTabFSpedRec::verificaPeriodo() {
    // The check box takes part in the check of the period, so the same digits can be judged
    // differently for a month and for a year. The accepted form goes back into the field.
    const Conferido m = ConferePeriodoCusto(ui::DigitosCampo(txtInicial), ChkA00->isChecked());
    if (!m.ok()) return ui::Aviso(m.erro, txtInicial);
    txtInicial->setText(m.valor);
    // txtInicial is at position 1, counted from 0, in the list of key fields given to
    // montaGradeBotoes.
    marcaChave(1);
    avanca(txtCodigoCusto);
    return true;
}

// Refuses in steps: an empty code, one not registered, one outside its validity for the period,
// and lastly a failed lookup of the line. A line that does not exist yet is accepted, as an
// inclusion starts from it.
bool frmTabFSpedRec::verificaCusto() {
    if (txtCodigoCusto->text().trimmed().isEmpty())
        return ui::Aviso(u("Conta Custo inválida. Corrija e tente novamente."), txtCodigoCusto);
    txtCodigoCusto->setText(codigo());
    // Empty after a read without exception means the code is not registered; a failed read is
    // reported apart and never gets that message.
    std::optional<ContaCusto> custo;
    try {
        custo = LeContaCusto(banco(), codigo());
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    if (!custo) return ui::Aviso(u("Conta Custo não cadastrada. Corrija e tente novamente."), txtCodigoCusto);
    // The validity refusal leaves the focus where it is.
    if (const QString fora = ValidadeCusto(*custo, periodoDigitado().periodo); !fora.isEmpty())
        return ui::Aviso(fora, nullptr);
    // No value means the lookup failed, false a new line and true an existing one. The description
    // is proposed just for a new line outside validation; otherwise the text typed by the user
    // would be replaced at the moment of saving.
    const std::optional<bool> existe = leLinha(txtValor);
    if (!existe) return false;
    // A new line starts with the cost code's description.
    if (!*existe && !validando()) txtDescricao->setText(SemBrancosFinais(custo->descricao));
    return true;
}

bool frmTabFSpedRec::verificaValor() {
    const ValorConferido v = ConfereValorCusto(txtValor->text());
    if (!v.ok()) return ui::Aviso(v.erro, txtValor);
    // The number is kept before the text is rewritten in display form, so the write does not have
    // to parse the field again.
    valor_ = v.valor;
    txtValor->setText(ValorMostrado(v.valor));
    avanca(txtDescricao);
    return true;
}

bool frmTabFSpedRec::valida() {
    txtCodigoCusto->setText(codigo());
    // Fitted to 100 characters to cut what exceeds them, then stripped so that the field shows no
    // trailing blanks; escreve fits it again for the table.
    txtDescricao->setText(SemBrancosFinais(AjustaLargura(SemAspas(txtDescricao->text()), 100)));
    // The period is checked before the cost code, whose validity depends on it. verificaValor has
    // to run here too: a value typed and left without Enter has not reached valor_ yet.
    return verificaPlano() && verificaPeriodo() && verificaCusto() && verificaValor();
}

void frmTabFSpedRec::escreve(ui::Operacao op) {
    const LinhaCusto l{periodoDigitado(), codigo(), AjustaLargura(txtDescricao->text(), 100), valor_};
    switch (op) {
    case ui::Operacao::Inclusao: IncluiLinhaCusto(banco(), l); break;
    case ui::Operacao::Alteracao: AlteraLinhaCusto(banco(), l); break;
    // An exclusion does not use l: the base class removes the line that was looked up.
    case ui::Operacao::Exclusao: excluiMostrada(); break;
    }
}

void frmTabFSpedRec::aposGravar(ui::Operacao op, bool gravou) {
    // A refused write leaves the line as the frame shows it, to be tried again.
    if (!gravou) return;
    // Clears the description and the value, and valor_ with them. Plan and period are not touched
    // here, and the focus returns to the cost code, ready for another line of the same period.
    linhaGravada(op, [this] {
        txtDescricao->clear();
        txtValor->setText("0");
        valor_ = Money();
    });
    desabilitaLinha();
    txtCodigoCusto->setFocus();
}

// A line asked by its code: the frame shows its description and value.
void frmTabFSpedRec::mostraLinha(const db::Recordset& rs) {
    txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    // The field is filled from valor_, so what is shown and what would be stored start out equal.
    valor_ = rs["Valor"].toMoney();
    txtValor->setText(ValorMostrado(valor_));
}

// Navigation can land on a line with another key, so the key fields are filled from the record
// first and mostraLinha does the rest.
void frmTabFSpedRec::mostraNavegada(const db::Recordset& rs) {
    txtCodigoPlano->setText(rs["CodigoPlano"].toString());
    const QString p = rs["Periodo"].toString();
    txtInicial->setText(MesDoPeriodo(p));
    // The period is year and month: 202400 checks the box, 202405 clears it.
    ChkA00->setChecked(p.endsWith("00"));
    txtCodigoCusto->setText(SemBrancosFinais(rs["CodigoCusto"].toString()));
    mostraLinha(rs);
}

void frmTabFSpedRec::carregaGrade() {
    const QList<ui::TituloGrade> titulos = {{u("Período"), 1}, {"Conta Custo", 1}, {"Valor", 7}, {u("Descrição"), 1}};
    const PeriodoLinhas p = periodoDigitado();
    // Six columns for four titles; the last two carry the raw period and value. If the load fails,
    // the grid is not finished off below.
    if (!ui::CarregaGrade(this, 6, titulos, [&](ui::LoteLinhas& g) {
            // Lists the plan's lines of all periods, not just the one typed. With the year in
            // front, the descending order of Periodo puts the newest first.
            for (db::Recordset r = banco().snapshot(
                     "SELECT * FROM TFRegEspCusto WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = 'SPEDF' AND "
                     "Registro = 'L210' ORDER BY Periodo DESC, CodigoCusto",
                     {p.empresa, p.plano});
                 !r.eof(); r.moveNext()) {
                const QString periodo = r["Periodo"].toString();
                const Money valor = r["Valor"].toMoney();
                g.novaLinha();
                // 202403 is shown as 03/2024, and the line of a year, 202400, as 00/2024.
                g.celula(0, 1, periodo.mid(4, 2) + "/" + periodo.left(4), "99/9999");
                g.celula(1, 1, r["CodigoCusto"].toString());
                g.celula(2, 7, ValorMostrado(valor));
                g.celula(3, 1, SemBrancosFinais(r["Descricao"].toString()));
                // Kept as stored: escolheLinha looks at its last two digits, and the sort and the
                // period field use it as well.
                g.texto(4, periodo);
                g.texto(5, valor.toPlain(2));
            }
        }))
        return;
    ui::TerminaGrade(*grade_, 4, 3);
}

void frmTabFSpedRec::escolheLinha(int linha) {
    // The year's line is the period of month "00": the flag reads the period's end.
    const bool anual = grade_->textMatrix(linha, 4).endsWith("00");
    if (!mostraLinhaGrade(linha)) return;
    // The check box is not among the fields the grid fills, so it is set by hand, and before the
    // lookup of the line.
    ChkA00->setChecked(anual);
    // Brings the value and the description, which mostraLinhaGrade does not fill.
    verificaCusto();
}

void frmTabFSpedRec::abreSatelite(const char* nome) { ui::Satelite::abre(nome, this); }

// The plan is left as it is. The zero has to go into both the field and valor_, or the old amount
// could still be stored.
void frmTabFSpedRec::limpaCampos() {
    for (QLineEdit* t : {txtInicial, txtCodigoCusto, txtDescricao}) t->clear();
    txtValor->setText("0");
    valor_ = Money();
    ChkA00->setChecked(false);
}

const ui::RegisterForm<frmTabFSpedRec> registro("frmTabFSpedRec");

} // namespace
} // namespace zeko::taxfiles
