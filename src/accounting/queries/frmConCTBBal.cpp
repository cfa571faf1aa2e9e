/*
 * Shows one month's trial balance from the stored balances, selected either by account range or by
 * grade range. escolheConsultaPor() keeps just one of the two ranges open, and validaOpcoes() and
 * criterios() follow the same choice, so the three have to agree on what OptTipo2 means: index 0
 * is the account, index 1 the grade. The result then feeds the divergence check and the printed
 * lines.
 */
#include "accounting/queries/frmConCTBBal.h"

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

const ui::RegisterForm<frmConCTBBal> registro("frmConCTBBal");

} // namespace

frmConCTBBal::frmConCTBBal(QWidget* parent) : JanelaBalancete(parent, DefinicaoBalancete("frmConCTBBal", "Consulta Balancete", "mnuConCtbBal", "7.3.3.8- Balancete", "7338", ui::ConsultaBase::Definicao::Periodo::Mes)) {
    criaGraus(painel(), 0);
    painel()->addWidget(criaOpcoes("Consulta por", "OptTipo2", OptTipo2, "Conta", "Grau"), 1, 0, 1, 2);
    painel()->addWidget(criaOpcoes(QString::fromUtf8("Opção"), "OptTipo", OptTipo, "Detalhado", "Resumido"), 1, 2,
                        1, 2);
    setDica(txtInicial, QString::fromUtf8("Informe o período, formato MM/AAAA"));
    for (int i = 0; i < 2; ++i) {
        setDica(OptTipo2[i], QString::fromUtf8("Escolha um tipo de Opção"));
        // The index is captured by value and tells the handler which way of selecting was clicked.
        connect(OptTipo2[i], &QRadioButton::clicked, this, [this, i] { escolheConsultaPor(i); });
        setDica(OptTipo[i], QString::fromUtf8("Escolha um tipo de Opção"));
        connect(OptTipo[i], &QRadioButton::clicked, this, [this] {
            if (!validandoCampos()) txtInicial->setFocus();
        });
    }
    // Enter on the final account goes to the type and skips the grades, which are closed when the
    // query is by account.
    aoEnter(txtContaFinal, [this] {
        OptTipo[0]->setFocus();
        return false;
    });
    // The choice between account and grade comes before both ranges because it decides which of
    // them is open; Tab passes over the disabled fields.
    QWidget* ordem[] = {txtCodigoPlano, OptTipo2[0], OptTipo2[1], txtContaInicial, txtContaFinal,
                        txtGrauInicial, txtGrauFinal, OptTipo[0], OptTipo[1], txtInicial,
                        cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* frmConCTBBal::focoAposPlano() { return OptTipo2[0]; }

// "Conta" leaves the grades at 1 to 5, "Grau" the accounts at the whole chart:
// the range not chosen is back at its defaults and closed.
void frmConCTBBal::escolheConsultaPor(int opcao) {
    // Runs on a click, so a button checked by code changes neither the ranges nor which of them is
    // open.
    const bool porConta = opcao == 0;
    if (porConta) {
        txtGrauInicial->setText("1");
        txtGrauFinal->setText("5");
    } else {
        txtContaInicial->clear();
        // Ten Z's, which sort after digits and the other capital letters, put no upper limit on
        // the accounts.
        txtContaFinal->setText("ZZZZZZZZZZ");
    }
    txtGrauInicial->setEnabled(!porConta);
    txtGrauFinal->setEnabled(!porConta);
    txtContaInicial->setEnabled(porConta);
    txtContaFinal->setEnabled(porConta);
    // Has to follow the enabling above, since a disabled field cannot take the focus. During
    // validation the focus stays where it is.
    if (!validandoCampos()) (porConta ? txtContaInicial : txtGrauInicial)->setFocus();
}

// Checks only the range that was chosen; the other one is closed and at its defaults. The kind of
// selection comes first because the range checks depend on it.
bool frmConCTBBal::validaOpcoes() {
    if (!algum(OptTipo2)) return aviso(OpcaoInvalida, OptTipo2[0]);
    if (OptTipo2[0]->isChecked()) {
        if (contaInicial() > contaFinal())
            return aviso(QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final"),
                         txtContaInicial);
    } else {
        if (!valida([this] { return verificaGrauInicial(); })) return false;
        if (!valida([this] { return verificaGrauFinal(); })) return false;
    }
    if (!algum(OptTipo)) return aviso(OpcaoInvalida, OptTipo[0]);
    return valida([this] { return verificaPeriodo(); });
}

// Fills one range and leaves the other as CriteriosBalancete initialises it, so a query by account
// sends no grades, not even the 1 to 5 on the screen. The period is a month in every case.
CriteriosBalancete frmConCTBBal::criterios() const {
    CriteriosBalancete c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    if (OptTipo2[1]->isChecked())
        c.graus = FaixaTexto{txtGrauInicial->text().trimmed(), txtGrauFinal->text().trimmed()};
    else
        c.contas = FaixaTexto{contaInicial(), contaFinal()};
    c.periodo = PeriodoBalancete::Mes;
    c.inicio = periodo();
    return c;
}

ui::ResultadoConsulta frmConCTBBal::executaConsulta() {
    // The same criteria object goes to the reading and to the result, so the lines and what is
    // later said about them match.
    const CriteriosBalancete c = criterios();
    return resultado(LeBalanceteSaldos(banco(), c), c, OptTipo[0]->isChecked(), true, false);
}

void frmConCTBBal::aposConsulta() {
    // An empty result skips the divergence check; the trial balance from the entry lines makes no
    // such test.
    if (!linhas().empty()) verificaDivergencia();
}

// Leaves both choices open again, so validaOpcoes() asks for each of them before the next query.
void frmConCTBBal::limpaOpcoes() {
    txtGrauInicial->setText("1");
    txtGrauFinal->setText("5");
    desmarca(OptTipo2);
    desmarca(OptTipo);
}

QStringList frmConCTBBal::cabecalhoImpressao() {
    // The extra blank in "RESUMIDO  DE" makes both texts 23 characters long, so the period starts
    // at column 24 in either form.
    const QString linha2 =
        (detalhado() ? QString("BALANCETE DETALHADO DE ") : QString("BALANCETE RESUMIDO  DE ")) + periodoImpresso();
    // The summary has a single amount, hence the shorter title line. These titles have to follow
    // the columns used by linhaImpressa() and, for the detailed form, by linhaDetalhada().
    const QString titulos = detalhado() ? ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                                                           {90, "SALDO ANTERIOR"},
                                                           {115, QString::fromUtf8("DÉBITO")},
                                                           {131, QString::fromUtf8("CRÉDITO")},
                                                           {145, "SALDO ATUAL"}})
                                        : ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                                                           {145, "SALDO ATUAL"}});
    return {linhaComData(linha2), QString(), linhaPlano(), linhaContasGraus(), QString(), titulos};
}

QString frmConCTBBal::linhaImpressa(int linha) {
    if (detalhado()) return linhaDetalhada(linha);
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    // Grid column 2 is the closing balance in the summary. Seventeen columns from 139 end at 155,
    // where "SALDO ATUAL", 11 letters from 145, ends too.
    return ui::ComporLinha({{1, c(0)}, {17, c(1), 0, false, 50}, {139, c(2), 17, true}});
}

} // namespace zeko::accounting
