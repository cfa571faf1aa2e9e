/*
 * Builds the shared window of the monthly reports and runs their printing. The constructor lays
 * out the boxes a DefinicaoRelBalancete asks for; those left out keep null pointers, which the
 * reading code tests. imprimir() hands the checks and the derived class's relatorio() to
 * execucao_, and after a printed body calls verificaDivergencia() for the closing warning.
 * criterios() and opcoes() convert the fields as they stand, so they depend on
 * ValidaParametrosBalancete() having passed. The validators take a flag that separates Enter in a
 * field, which moves the focus on, from the check before printing, which does not.
 */
#include "accounting/reports/frmRelCTBBalComum.h"

#include "accounting/common/ModCTB.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const QString MsgOpcao = QString::fromUtf8("Opção inválida, escolha uma das opções de impressão");

} // namespace

frmRelCTBBalComum::frmRelCTBBalComum(QWidget* parent, const DefinicaoRelBalancete& d)
    : JanelaRelatorioContabil(parent), def_(d) {
    auto* lay = ui::AbreJanela(this, d.nome, d.codigoAjuda, u(d.titulo));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {{.nome = "txtInicial", .rotulo = "Mês", .dica = "Informe a data de lançamento inicial", .mascara = "##/####", .nomeRotulo = "lblLancamentoInicial"}});
    ui::Liga(campos, &txtInicial, "txtInicial");
    int linha = campos;

    // Next free grid column. With the opening balance box the frames take columns 0-1 and 2-3, so
    // the option box needs a row of its own; without it the type frame takes 0-1 and the option
    // box 2-4 beside it.
    int coluna = 0;
    if (d.saldoInicial) {
        QGroupBox* caixaSaldo = ui::CaixaOpcoes(this, "Frame3", "Saldo Inicial");
        // A click, or Enter on an option, moves on to the next choice.
        CriaOpcoes(this, caixaSaldo, saldo_, OptSaldo, "OptSaldo", {{0, "Efetivo"}, {1, "Calculado"}},
                   u("Escolha um tipo de Calculo para o Saldo Inicial do período."),
                   [this](int) { OptTipo[0]->setFocus(); });
        lay->addWidget(caixaSaldo, linha, coluna, 1, 2);
        coluna += 2;
    }
    QGroupBox* caixaTipo = ui::CaixaOpcoes(this, "Frame1", d.moldura);
    CriaOpcoes(this, caixaTipo, tipo_, OptTipo, "OptTipo", {{0, d.tipo[0]}, {1, d.tipo[1]}},
               u("Escolha um tipo de Opção"), [this](int i) { escolheTipo(i); });
    lay->addWidget(caixaTipo, linha, coluna, 1, 2);
    coluna += 2;
    QGroupBox* caixaOpcao = ui::CaixaOpcoes(this, "frmOpcao", "Opção");
    CriaOpcoes(this, caixaOpcao, tipo2_, OptTipo2, "OptTipo2", {{0, "Analítico"}, {1, "Sintético"}},
               u("Escolha um tipo de Opção"), [this](int i) { escolheOpcao(i); });
    QLabel* rotuloGrau = ui::CriaRotulo(this, "lblgrauInicial(1)", "Grau ");
    rotuloGrau->setMinimumWidth(rotuloGrau->fontMetrics().horizontalAdvance(rotuloGrau->text()) + 4);
    caixaOpcao->layout()->addWidget(rotuloGrau);
    txtGrauInicial1 = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {.nome = "txtGrauInicial1", .rotulo = nullptr, .largura = 1, .dica = "Informe o Grau da Conta Contábil inicial"}));
    caixaOpcao->layout()->addWidget(txtGrauInicial1);
    if (d.saldoInicial) {
        lay->addWidget(caixaOpcao, ++linha, 0, 1, 4);
    } else {
        lay->addWidget(caixaOpcao, linha, coluna, 1, 3);
    }
    ++linha;
    if (d.atributos) {
        lay->addWidget(CaixaAtributosConta(this, "frmAtributo", OptAtributo), linha++, 0, 1, 5);
    }
    TxtNumeroPagina = CampoPaginaInicial(this, lay, linha, "Informe o Número a iniciar a paginação do Relatorio", "Label1");

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = txtInicial;
    aoEnterFoca(txtInicial, [this] { validaMes(false); });
    ui::ExpandeMesAoSair(txtInicial);
    aoEnterFoca(txtGrauInicial1, [this] { validaGrau(false); });
    aoEnterFoca(TxtNumeroPagina, [this] { validaPagina(false); });

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    txtGrauInicial1->setText("1");
    TxtNumeroPagina->setText("00001");
}

// The second option summarises: every grade, analytic.
void frmRelCTBBalComum::escolheTipo(int i) {
    // The summarised layout has no grade to choose, so the boxes below are locked, put back to
    // analytic and grade 1, and the focus skips them to the page number.
    for (QRadioButton* b : OptTipo2) b->setEnabled(i == 0);
    txtGrauInicial1->setEnabled(i == 0);
    if (i == 0) {
        OptTipo2[0]->setFocus();
        return;
    }
    OptTipo2[0]->setChecked(true);
    txtGrauInicial1->setText("1");
    TxtNumeroPagina->setFocus();
}

// The grade can be edited in the synthetic layout alone. Going back to analytic keeps the typed
// grade unless the window's definition asks for "1".
void frmRelCTBBalComum::escolheOpcao(int i) {
    txtGrauInicial1->setEnabled(i == 1);
    if (i == 0 && def_.analiticoGrauUm) txtGrauInicial1->setText("1");
    if (i == 1) {
        txtGrauInicial1->setFocus();
        return;
    }
    if (cmdImprimir->isEnabled()) cmdImprimir->setFocus();
}

// Works on the digits alone, so the mask's slash does not matter. "03/2024" becomes "032024",
// passes the month test as "03", and is parsed as 01/03/2024; the field is then rewritten as
// "032024". A text that does not have six digits after ExpandeAnoMes gives an invalid date and is
// refused.
bool frmRelCTBBalComum::validaMes(bool silencioso) {
    QString d = SoDigitos(txtInicial->text());
    if (d.size() < 4) return ui::Aviso(u("Período inválido, não pode estar em branco"), txtInicial);
    const QString m = d.left(2);
    if (m < "01" || m > "12") return ui::Aviso(u("Mês inválido, verifique e corrija"), txtInicial);
    ExpandeAnoMes(d);
    const QDate dia = d.size() == 6 ? QDate::fromString("01" + d, "ddMMyyyy") : QDate();
    if (!dia.isValid()) return ui::Aviso(u("Período inválido, formato incorreto"), txtInicial);
    txtInicial->setText(dia.toString("MMyyyy"));
    if (!silencioso) OptTipo[0]->setFocus();
    return true;
}

// A decimal comma is accepted and the fraction dropped before the range test: "4,9" counts as 4
// and passes, "0,9" counts as 0 and is refused. opcoes() converts the text the same way, so both
// see the same grade.
bool frmRelCTBBalComum::validaGrau(bool silencioso) {
    bool ok = false;
    const double g = txtGrauInicial1->text().trimmed().replace(',', '.').toDouble(&ok);
    if (!ok || int(g) < 1 || int(g) > 4)
        return ui::Aviso(u("Grau inicial inválido, informe número entre 1 e 4."), txtGrauInicial1);
    if (!silencioso) {
        if (cmdImprimir->isEnabled()) cmdImprimir->setFocus();
        else if (cmdFim->isEnabled()) cmdFim->setFocus();
    }
    return true;
}

bool frmRelCTBBalComum::validaPagina(bool silencioso) {
    if (!ConferePaginaInicial(TxtNumeroPagina)) return false;
    if (!silencioso && cmdImprimir->isEnabled()) cmdImprimir->setFocus();
    return true;
}

// Stops at the first failure, so one message is shown at a time. The analytic/synthetic choice
// matters for the detailed type only, and the grade only when synthetic is ticked; a grade left
// over in a locked field cannot block the run.
bool frmRelCTBBalComum::ValidaParametrosBalancete() {
    if (!validaPlano(true) || !validaMes(true)) return false;
    if (!tipo_->checkedButton()) return ui::Aviso(MsgOpcao, OptTipo[0]);
    if (saldo_ && !saldo_->checkedButton()) return ui::Aviso(MsgOpcao, OptSaldo[0]);
    if (OptTipo[0]->isChecked()) {
        if (!tipo2_->checkedButton()) return ui::Aviso(MsgOpcao, OptTipo[0]);
        if (OptTipo2[1]->isChecked() && !validaGrau(true)) return false;
    }
    return validaPagina(true);
}

// First day of the month. It needs the six digits validaMes leaves in the field; with "0324" the
// text "010324" does not fit the format and the date is invalid.
QDate frmRelCTBBalComum::mes() const { return QDate::fromString("01" + SoDigitos(txtInicial->text()), "ddMMyyyy"); }

int frmRelCTBBalComum::paginaInicial() const { return reports::PaginaInicial(TxtNumeroPagina->text()).value_or(1); }

// Summarised wins over synthetic, and without synthetic the grade is 5, one above the highest that
// can be typed.
OpcoesBalancete frmRelCTBBalComum::opcoes() const {
    OpcoesBalancete o;
    o.resumido = OptTipo[1]->isChecked();
    o.sintetico = !o.resumido && OptTipo2[1]->isChecked();
    o.grau = o.sintetico ? int(txtGrauInicial1->text().trimmed().replace(',', '.').toDouble()) : 5;
    return o;
}

CriteriosBalancete frmRelCTBBalComum::criterios() const {
    CriteriosBalancete c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = txtCodigoPlano->text();
    c.periodo = PeriodoBalancete::Mes;
    c.inicio = mes();
    // Windows without the opening balance box have null buttons here and fall back to the kept
    // balance.
    c.saldo = OptSaldo[1] && OptSaldo[1]->isChecked() ? SaldoInicial::Calculado : SaldoInicial::Efetivo;
    const OpcoesBalancete o = opcoes();
    // Grade 3 in the synthetic layout gives the range "1" to "3"; in the other layouts the range
    // stays as the structure starts out.
    if (o.sintetico) c.graus = FaixaTexto{"1", QString::number(o.grau)};
    for (int i = 0; i < 5; ++i) c.atributos[i] = OptAtributo[i] && OptAtributo[i]->isChecked();
    return c;
}

QString frmRelCTBBalComum::legendaMenu() const {
    return QString::fromUtf8(reports::RelatorioDaJanela(def_.nome).legendaMenu);
}

// The report's body is wrapped so that the flag is set after it returns. A refused check or an
// exception in the body leaves it false, and no divergence is looked for. The flag is cleared
// first because an earlier run may have set it.
void frmRelCTBBalComum::imprimir() {
    impresso_ = false;
    execucao_->executa([this] { return ValidaParametrosBalancete(); },
                       [this] {
                           reports::ExecucaoRelatorio::Relatorio r = relatorio();
                           auto corpo = std::move(r.corpo);
                           r.corpo = [this, corpo](reports::QuadroRelatorio& q) {
                               corpo(q);
                               impresso_ = true;
                           };
                           return r;
                       });
    if (impresso_) verificaDivergencia();
}

// The total asked for here carries no attribute, so it would not match a printout restricted by
// one; a single ticked box ends the check before the query.
void frmRelCTBBalComum::verificaDivergencia() {
    const CriteriosBalancete c = criterios();
    for (bool a : c.atributos)
        if (a) return;
    avisaDivergencia(Mostrado(ObtemResultadoPeriodo("N", c.plano, c.inicio.toString("MMyyyy"), " ", " ")), {});
}

void frmRelCTBBalComum::avisaDivergencia(Money diferenca, const QString& grupos) const {
    AvisaDivergencia(diferenca, grupos, u("no período: ") + mes().toString("M/yyyy"));
}

void AvisaDivergencia(Money diferenca, const QString& grupos, const QString& periodo) {
    if (diferenca.isZero()) return;
    const QString cr(QChar(13));
    ui::msgBox(u("Existe divergência no valor de ") + NumeroSimples(diferenca) + u(" entre débitos e créditos ") + cr +
                   grupos + periodo + ".",
               ui::MsgButtons::Ok, ui::MsgIcon::None);
}

// Back to the state the constructor leaves: grade 1, page 00001, no option ticked, and the focus
// on the plan, where filling in starts.
void frmRelCTBBalComum::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtInicial->clear();
    txtGrauInicial1->setText("1");
    for (QButtonGroup* g : {tipo_, tipo2_, saldo_}) DesmarcaOpcoes(g);
    for (QCheckBox* c : OptAtributo)
        if (c) c->setChecked(false);
    TxtNumeroPagina->setText("00001");
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
