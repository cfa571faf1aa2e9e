/*
 * Runs the trial balance over the entry lines, for a month or, when a derived window's definition
 * says so, for a year. validaOpcoes() checks the fields, criterios() turns them into one criteria
 * object, and executaConsulta() gives that object both to LeBalancete() and to resultado(). What
 * follows a query, the divergence check and the printed header, goes by consultado() and not by
 * the fields, which may have changed since.
 */
#include "accounting/queries/frmConCTBBaP.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaP> registro("frmConCTBBaP");

} // namespace

frmConCTBBaP::frmConCTBBaP(QWidget* parent) : frmConCTBBaP(parent, DefinicaoBalancete("frmConCTBBaP", "Balancete de Verificação - Mensal", "mnuConCtbBaP", "7.3.3.5- Balancete de Verificação - Mensal", "7335", ui::ConsultaBase::Definicao::Periodo::Mes)) {}

// The constructor derived windows call with their own definition. The parameter is moved into the
// base and hides the method of the same name here, so the body must not read it.
frmConCTBBaP::frmConCTBBaP(QWidget* parent, Definicao definicao) : JanelaBalancete(parent, std::move(definicao)) {
    criaGraus(painel(), 0);
    painel()->addWidget(criaOpcoes(QString::fromUtf8("Opção"), "OptTipo", OptTipo, "Detalhado", "Resumido"), 1, 0,
                        1, 2);
    painel()->addWidget(
        criaOpcoes("Saldo Inicial", "OptSaldo", OptSaldo, "Efetivo", "Calculado"), 1, 2, 1, 2);
    setDica(txtInicial, QString::fromUtf8("Informe o período"));
    // The clicks lead on from the type to the opening balance and from there to the period.
    // clicked is not emitted by setChecked(), so a choice set by code moves no focus, and neither
    // does a click while the fields are being validated.
    for (QRadioButton* b : OptTipo) {
        setDica(b, QString::fromUtf8("Escolha um tipo de Opção"));
        connect(b, &QRadioButton::clicked, this, [this] {
            if (!validandoCampos()) OptSaldo[0]->setFocus();
        });
    }
    for (QRadioButton* b : OptSaldo) {
        setDica(b, QString::fromUtf8("Escolha um tipo de Calculo para o Saldo Inicial do período."));
        connect(b, &QRadioButton::clicked, this, [this] {
            if (!validandoCampos()) txtInicial->setFocus();
        });
    }
    // Enter goes straight to the type and passes over the two grade fields, which Tab still
    // visits.
    aoEnter(txtContaFinal, [this] {
        OptTipo[0]->setFocus();
        return false;
    });
    QWidget* ordem[] = {txtCodigoPlano, txtContaInicial, txtContaFinal, txtGrauInicial, txtGrauFinal,
                        OptTipo[0], OptTipo[1], OptSaldo[0], OptSaldo[1], txtInicial,
                        cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq};
    // Links each widget to the one before it, so the widgets named above must exist by now.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// Stops at the first refusal, so a single warning is shown and the focus goes to the field it
// concerns.
bool frmConCTBBaP::validaOpcoes() {
    if (contaInicial() > contaFinal())
        return aviso(QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final"), txtContaInicial);
    if (!valida([this] { return verificaGrauInicial(); })) return false;
    if (!valida([this] { return verificaGrauFinal(); })) return false;
    if (!algum(OptTipo)) return aviso(OpcaoInvalida, OptTipo[0]);
    if (!algum(OptSaldo)) return aviso(OpcaoInvalida, OptSaldo[0], false);
    return valida([this] { return verificaPeriodo(); });
}

CriteriosBalancete frmConCTBBaP::criterios() const {
    CriteriosBalancete c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contas = FaixaTexto{contaInicial(), contaFinal()};
    c.graus = FaixaTexto{txtGrauInicial->text().trimmed(), txtGrauFinal->text().trimmed()};
    // The definition alone decides between month and year; a derived window needs no criterios()
    // of its own for that.
    c.periodo = definicao().periodo == Definicao::Periodo::Ano ? PeriodoBalancete::Ano : PeriodoBalancete::Mes;
    c.inicio = periodo();
    // With neither button chosen this would give Efetivo, but validaOpcoes() refuses that state
    // first.
    c.saldo = OptSaldo[1]->isChecked() ? SaldoInicial::Calculado : SaldoInicial::Efetivo;
    return c;
}

ui::ResultadoConsulta frmConCTBBaP::executaConsulta() {
    const CriteriosBalancete c = criterios();
    const bool mensal = c.periodo == PeriodoBalancete::Mes;
    // The monthly balance offers print and export of an empty result too.
    return resultado(LeBalancete(banco(), c), c, OptTipo[0]->isChecked(), false, mensal);
}

void frmConCTBBaP::aposConsulta() {
    if (consultado().periodo == PeriodoBalancete::Mes) verificaDivergencia();
}

// Puts the grades back at 1 to 5 and leaves the opening balance unchosen, so it has to be picked
// again before the next query.
void frmConCTBBaP::limpaOpcoes() {
    txtGrauInicial->setText("1");
    txtGrauFinal->setText("5");
    desmarca(OptSaldo);
}

QStringList frmConCTBBaP::cabecalhoImpressao() {
    // The second blank in "RESUMIDO  DE" makes both variants 14 characters long. After the 24 of
    // the default title the period starts at column 39 either way, ahead of the balance kind at
    // 47.
    const QString titulo = tituloImpressao() +
                           (detalhado() ? " DETALHADO DE " : " RESUMIDO  DE ") + periodoImpresso();
    const bool efetivo = consultado().saldo == SaldoInicial::Efetivo;
    const QString linha2 = ui::ComporLinha({{1, titulo}, {47, efetivo ? "- SALDO EFETIVO" : "- SALDO CALCULADO"}});
    const QString titulos =
        detalhado() ? ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                                       {90, "SALDO ANTERIOR"},
                                       {115, QString::fromUtf8("DÉBITO")},
                                       {131, QString::fromUtf8("CRÉDITO")},
                                       {145, "SALDO ATUAL"}})
                    : ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                                       {106, "SALDO ANTERIOR"},
                                       {129, "MOVIMENTO"},
                                       {145, "SALDO ATUAL"}});
    return {linhaComData(linha2), QString(), linhaPlano(), linhaContasGraus(), QString(), titulos};
}

QString frmConCTBBaP::tituloImpressao() const { return QString::fromUtf8("BALANCETE DE VERIFICAÇÃO"); }

QString frmConCTBBaP::linhaImpressa(int linha) {
    if (detalhado()) return linhaDetalhada(linha);
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    // Values and titles end at the same column: a 17-wide value from 103 and "SALDO ANTERIOR" from
    // 106 both end at 119, and those from 121 and 129 at 137. Move them together.
    return ui::ComporLinha(
        {{1, c(0)}, {17, c(1), 0, false, 50}, {103, c(2), 17, true}, {121, c(3), 17, true}, {139, c(4), 17, true}});
}

} // namespace zeko::accounting
