/*
 * Compares the budget of a plan's accounts with their actual movement for one month. The checked
 * fields become a criteria object, the reader turns it into rows, and the rows go to the grid as
 * formatted text. The rows and criteria of the last query are kept as well: the double click looks
 * its account up in them, and the printed heading takes its month and movement type from them.
 * Printing reads the cells back from the grid and needs its rows in ascending order, because the
 * page break depends on the row before.
 */
#include "accounting/queries/frmConCTBOrc.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/frmGridLancCtb.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBOrc> registro("frmConCTBOrc");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoBalancete("frmConCTBOrc", "Orçamento Contábil", "mnuConCtbOrc", "7.3.7- Consulta Orçamento Contábil",
                           "737", ui::ConsultaBase::Definicao::Periodo::Mes);
    d.contasForaDeOrdem = QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final");
    d.cargaCabecalho = 11;
    // A row's two printed lines (and the blank line before a top account) stay on one page.
    d.linhasJuntas = true;
    return d;
}

} // namespace

frmConCTBOrc::frmConCTBOrc(QWidget* parent) : JanelaBalancete(parent, definicaoJanela()) {
    criaGraus(painel(), 0);
    painel()->addWidget(criaOpcoes("Movimento", "OptSaldo", OptSaldo, "Efetivo", "Calculado"), 1, 0, 1, 3);
    // The trial balances' grade check moves on to their first option group.
    OptTipo[0] = OptSaldo[0];
    OptTipo[1] = OptSaldo[1];
    setDica(txtInicial, QString::fromUtf8("Informe o período"));
    for (QRadioButton* b : OptSaldo) {
        setDica(b, QString::fromUtf8("Escolha o status dos lançamentos do período."));
        // A click leads on to the period field, except while validandoCampos() holds, when the
        // focus is left where it is.
        connect(b, &QRadioButton::clicked, this, [this] {
            if (!validandoCampos()) txtInicial->setFocus();
        });
    }
    // The frame's own double click finds none of its lines here: this one opens the entries.
    connect(grade(), &ui::FlexGrid::dblClicked, this, [this] { abreLancamentosOrcamento(grade()->mouseRow()); });
    QWidget* ordem[] = {txtCodigoPlano, txtContaInicial, txtContaFinal, txtGrauInicial, txtGrauFinal, OptSaldo[0],
                        OptSaldo[1], txtInicial, cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar,
                        cmdFim};
    // Each call links one field to the one before it, so the calls must run in list order; the 13
    // entries give 12 links, starting at index 1.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* frmConCTBOrc::focoAposContas() { return OptSaldo[0]; }

// Stops at the first check that fails: account order, grades, movement type, then period.
bool frmConCTBOrc::validaOpcoes() {
    if (contaInicial() > contaFinal())
        return aviso(QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final"), txtContaInicial);
    if (!valida([this] { return verificaGrauInicial(); })) return false;
    if (!valida([this] { return verificaGrauFinal(); })) return false;
    // limpaOpcoes() leaves both buttons unchecked, so the user has to pick one before a query can
    // pass.
    if (!algum(OptSaldo)) return aviso(OpcaoInvalida, OptSaldo[0], false);
    return valida([this] { return verificaPeriodo(); });
}

CriteriosOrcamento frmConCTBOrc::criterios() const {
    CriteriosOrcamento c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contas = {contaInicial(), contaFinal()};
    c.graus = {txtGrauInicial->text().trimmed(), txtGrauFinal->text().trimmed()};
    c.mes = periodo();
    // Only the second button is tested, so a call with neither checked yields Efetivo;
    // validaOpcoes() refuses that state.
    c.acumulado = OptSaldo[1]->isChecked() ? SaldoInicial::Calculado : SaldoInicial::Efetivo;
    return c;
}

// The column order is a contract: linhaImpressa() and linhasImpressas() pick the cells by number,
// 0 for the code, 1 for the description and 2 to 7 for the values.
ui::ResultadoConsulta frmConCTBOrc::executaConsulta() {
    const CriteriosOrcamento c = criterios();
    std::vector<LinhaOrcamento> linhas = LeOrcamentoRealizado(banco(), c);
    ui::ResultadoConsulta r;
    r.colunas.push_back({"Cod. Conta", 1, 1});
    r.colunas.push_back({QString::fromUtf8("Descrição"), 1, 1});
    for (const char* t : {"Mov. no mês", "Acumulado no ano", "Receita Orc. no mês", "Despesa Orc. no mês",
                          "Receita Orc. no ano", "Despesa Orc. no ano"})
        r.colunas.push_back({QString::fromUtf8(t), 6, 7});
    // Column 8 carries the account code as read. Column 0 holds it masked and trimmed, so
    // abreLancamentosOrcamento() could not match that text against linhas_.
    r.colunas.push_back({QString(), 1, 1, true});
    r.linhas.reserve(linhas.size());
    for (const LinhaOrcamento& l : linhas)
        r.linhas.push_back({FormataContaMascara(l.conta).trimmed(), l.descricao.trimmed(), FormataValor(l.movimentoMes),
                            FormataValor(l.acumuladoAno), FormataValor(l.receitaMes), FormataValor(l.despesaMes),
                            FormataValor(l.receitaAno), FormataValor(l.despesaAno), l.conta});
    r.semMovimento = "Sem movimento ";
    // Has to come before the move below, after which the content of linhas can no longer be relied
    // on.
    r.habilitaSaida = !linhas.empty();
    // Rows and criteria are replaced together and only after the read, so an exception from the
    // reader leaves the previous pair intact.
    linhas_ = std::move(linhas);
    consultado_ = c;
    return r;
}

// Clearing linhas_ also disarms the double click, which then finds no account to open.
void frmConCTBOrc::limpaOpcoes() {
    txtGrauInicial->setText("1");
    txtGrauFinal->setText("5");
    desmarca(OptSaldo);
    linhas_.clear();
}

// Row 0 is the heading, and a click may fall outside the rows, so both ends are checked first. The
// account is found by its code rather than by row position, so the grid need not follow the order
// of linhas_.
void frmConCTBOrc::abreLancamentosOrcamento(int linha) {
    if (linha < 1 || linha >= grade()->rows()) return;
    const QString conta = grade()->textMatrix(linha, 8);
    const auto l = std::find_if(linhas_.begin(), linhas_.end(),
                                [&conta](const LinhaOrcamento& o) { return o.conta == conta; });
    // The end test must precede l->analitica, since an iterator at the end may not be
    // dereferenced.
    if (conta.isEmpty() || l == linhas_.end() || !l->analitica) return;
    // The month as the field holds it now; the plan of the query the account came from.
    const QDate mes = periodo().isValid() ? periodo() : consultado_.mes;
    MostraLancamentos(LancamentosDoMes(consultado_.empresa, consultado_.plano, l->conta, mes));
}

// Month and movement type come from consultado_, so editing the fields after the query does not
// alter them on paper.
QStringList frmConCTBOrc::cabecalhoImpressao() {
    const bool efetivo = consultado_.acumulado == SaldoInicial::Efetivo;
    const QString linha2 =
        ui::ComporLinha({{1, QString::fromUtf8("ORÇAMENTO CONTÁBIL DE ") + consultado_.mes.toString("MM/yyyy")},
                         {47, efetivo ? "- MOVIMENTO EFETIVO" : "- MOVIMENTO CALCULADO"}});
    const QString titulos1 = QString::fromUtf8(
        "CONTA CONTÁBIL                                              MOVIMENTO         ACUMULADO    RECEITAS ORC.  "
        "  DESPESAS ORC.    RECEITAS ORC.    DESPESAS ORC.");
    const QString titulos2 = QString::fromUtf8(
        "                                                               NO MÊS            NO ANO           NO MÊS  "
        "         NO MÊS           NO ANO           NO ANO");
    return {linhaComData(linha2), QString(), linhaPlano(), linhaContasGraus(), QString(), titulos1, titulos2};
}

QString frmConCTBOrc::linhaImpressa(int linha) {
    // The third value is the field width: 53 with 17 fills positions 53 to 69, and the next field
    // starts at 71. The titles in cabecalhoImpressao() are spaced by hand to match, so both must
    // change together.
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, c(0)},
                            {53, c(2), 17, true},
                            {71, c(3), 17, true},
                            {89, c(4), 16, true},
                            {106, c(5), 16, true},
                            {123, c(6), 16, true},
                            {140, c(7), 16, true}});
}

QStringList frmConCTBOrc::linhasImpressas(int linha) {
    QStringList r;
    // grupoImpresso_ survives between calls, so a new printout has to forget the last group of the
    // one before.
    if (linha == 1) grupoImpresso_.clear();
    const QString conta = grade()->textMatrix(linha, 0).trimmed();
    // Each first character of the code, as text, starts a page.
    if (!conta.isEmpty() && conta.left(1) != grupoImpresso_) {
        // Row 1 opens the first page anyway. Later, a code starting with 2 after one starting with
        // 1 puts the break ahead of its own lines.
        if (linha > 1) r << ui::QuebraPagina;
        grupoImpresso_ = conta.left(1);
    }
    // The length is that of the masked code, separators included: five characters get a blank line
    // above, six do not.
    if (conta.size() < 6) r << QString();
    r << linhaImpressa(linha) << ui::ComporLinha({{11, grade()->textMatrix(linha, 1)}});
    return r;
}

} // namespace zeko::accounting
