/*
 * Shows a trial balance month by month and prints it. criterios() turns the option buttons into
 * query criteria, executaConsulta() lays the answer out as a grid with three columns per month and
 * four for the period, and passagens() cuts that grid into page-wide passes. Those two methods
 * share the column arithmetic, so the layout has to change in both at once. The criteria, signs
 * and plan line of the last query are stored with it, and the printout uses them instead of the
 * current state of the buttons.
 */
#include "accounting/queries/frmConCTBGab.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBGab> registro("frmConCTBGab");

QString t(const char* s) { return QString::fromUtf8(s); }

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoResumoMensal("frmConCTBGab", "Balancete Mensal", "mnuConCtbGab", "7.3.4.3- Balancete Mensal", "7343");
}

} // namespace

frmConCTBGab::frmConCTBGab(QWidget* parent) : JanelaResumoMensal(parent, definicaoJanela(), false) {
    const QString dica = t("Escolha um tipo de Opção");
    // The button index is ignored because criterios() reads the state of all the groups again on
    // each query.
    auto reexecuta = [this](int) { reconsulta(); };
    auto* movimento = ui::CaixaOpcoes(this, "fraDetalhe", "Detalhe");
    botoesOpcao(movimento, "OptMovimento",
                {t("Movimento no Período"), "Todas", t("Com Saldo e/ou Movimento no Período")}, OptMovimento, {},
                reexecuta);
    OptMovimento[1]->setChecked(true);
    auto* sinal = ui::CaixaOpcoes(this, "fraSinal", "Sinal");
    ChkDebito = marca(sinal, "ChkDebito", "Débito");
    ChkCredito = marca(sinal, "ChkCredito", "Crédito");
    auto* saldo = ui::CaixaOpcoes(this, "fraSaldo", "Saldo Inicial");
    botoesOpcao(saldo, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo, {dica}, reexecuta);
    auto* contas = ui::CaixaOpcoes(this, "fraContas", "Contas");
    botoesOpcao(contas, "OptContas", {t("Analíticas"), t("Sintéticas"), "Todas"}, OptContas, {dica}, reexecuta);
    auto* valores = ui::CaixaOpcoes(this, "fraValores", "Valores");
    botoesOpcao(valores, "OptTipo", {"Empresa", "Grupo"}, OptTipo, {dica}, [this](int i) {
        // While the form itself is setting the buttons, neither the notice nor a new query is
        // wanted.
        if (ajustando()) return;
        if (i == 1) ui::msgBox(t("Só serão mostradas as informações das Empresas as quais tem permissão de acesso"));
        reconsulta();
    });
    auto* lote = ui::CaixaOpcoes(this, "fraLote", "");
    chkLoteEnc = marca(lote, "chkLoteEnc", "Sem lote de encerramento");
    chkLoteEnc->setChecked(false);
    auto* linha1 = new QHBoxLayout;
    for (QGroupBox* c : {movimento, sinal}) linha1->addWidget(c);
    auto* linha2 = new QHBoxLayout;
    for (QGroupBox* c : {saldo, contas, valores, lote}) linha2->addWidget(c);
    painel()->addLayout(linha1, 0, 0);
    painel()->addLayout(linha2, 1, 0);
}

QWidget* frmConCTBGab::focoAposPeriodo() { return OptMovimento[0]; }

bool frmConCTBGab::validaOpcoes() {
    return periodoAceito() && sinalEscolhido();
}

// Each group falls back to a default when its tested buttons are off: all accounts, lines with
// balance or movement, and the effective opening balance. The user's registration goes along
// because a group query covers only the companies that user may open.
CriteriosBalanceteMensal frmConCTBGab::criterios() const {
    CriteriosBalanceteMensal c;
    contasEPeriodo(c);
    c.matricula = sessao().UsuarioMatricula;
    c.grupo = OptTipo[1]->isChecked();
    c.contas = OptContas[0]->isChecked()   ? ContasBalancete::Analiticas
               : OptContas[1]->isChecked() ? ContasBalancete::Sinteticas
                                           : ContasBalancete::Todas;
    c.linhas = OptMovimento[0]->isChecked()   ? LinhasBalancete::ComMovimento
               : OptMovimento[1]->isChecked() ? LinhasBalancete::Todas
                                              : LinhasBalancete::ComSaldoOuMovimento;
    c.saldo = OptSaldo[1]->isChecked() ? SaldoInicial::Calculado : SaldoInicial::Efetivo;
    c.semEncerramento = chkLoteEnc->isChecked();
    return c;
}

// Grid columns are the account, its description, then balance, debit and credit for each month,
// then the period's opening, debits, credits and closing. Two months give 2 + 3 * 2 + 4 = 12
// columns.
ui::ResultadoConsulta frmConCTBGab::executaConsulta() {
    const CriteriosBalanceteMensal c = criterios();
    const BalanceteMensal b = LeBalanceteMensal(banco(), c);
    // Stored only once the read has returned, so that the heading goes with the figures obtained.
    consultado_ = c;
    planoConsultado_ = linhaPlano();
    const bool debito = ChkDebito->isChecked(), credito = ChkCredito->isChecked();
    mostraDebito_ = debito;
    mostraCredito_ = credito;
    const int m = int(b.meses.size());
    ui::ResultadoConsulta res;
    res.colunas.push_back({"Cod. Conta", 1, 1});
    res.colunas.push_back({"", 1, 1});
    QStringList linha1 = {"", ""};
    // Adds one column per title and its caption to the second header row. Both lists must have the
    // same length, since legendas is indexed by the position in titulos.
    auto grupo = [&](const QStringList& titulos, const QStringList& legendas) {
        for (int i = 0; i < titulos.size(); ++i) {
            // An unwanted sign is hidden, not left out, so every month keeps its three columns and
            // the positions computed in passagens() hold for any choice of signs. The match is on
            // the caption text, which covers the period totals as well as the months.
            const bool oculta = (legendas[i] == t("Débito") && !debito) || (legendas[i] == t("Crédito") && !credito);
            res.colunas.push_back({titulos[i], 7, 7, oculta});
        }
        linha1 << legendas;
    };
    for (const QDate& mes : b.meses) {
        const QString texto = MesAno(mes);
        // The month is repeated over its three columns; passagens() takes it from the first of
        // them.
        grupo({texto, texto, texto}, {"Saldo", t("Débito"), t("Crédito")});
    }
    grupo({"Saldo", "Total", "Total", "Saldo"}, {"Inicial", t("Débito"), t("Crédito"), "Final"});
    // The captions can be added only now, after the calls to grupo() have completed linha1.
    res.cabecalhos.push_back(linha1);
    matrizMensal(res, m, debito, credito);
    for (const LinhaBalanceteMensal& l : b.linhas) {
        QStringList linha = {FormataContaMascara(l.conta), l.descricao};
        // Balance, debit, credit: the same order as the captions given to grupo() for each month.
        for (int j = 0; j < m; ++j)
            linha << FormataValor(l.saldo[size_t(j)]) << FormataValor(l.debito[size_t(j)])
                  << FormataValor(l.credito[size_t(j)]);
        for (const Money& v : {l.anterior, l.totalDebito, l.totalCredito, l.final()})
            linha << FormataValor(v).trimmed();
        res.linhas.push_back(linha);
    }
    res.linhas.push_back(QStringList()); // the empty row that closes the matrix
    return res;
}

void frmConCTBGab::limpaOpcoes() {
    // The buttons change inside ajusta(), since several of them would otherwise each start a query
    // through their handlers.
    ajusta([this] {
        OptMovimento[1]->setChecked(true);
        ChkDebito->setChecked(true);
        ChkCredito->setChecked(true);
        OptSaldo[0]->setChecked(true);
        OptContas[0]->setChecked(true);
        OptTipo[0]->setChecked(true);
    });
}

QStringList frmConCTBGab::cabecalhoConsulta() {
    const CriteriosBalanceteMensal& c = consultado_;
    QString texto = c.grupo ? "BALANCETE MENSAL - NO GRUPO " : "BALANCETE MENSAL - NA EMPRESA ";
    texto += c.linhas == LinhasBalancete::ComMovimento ? t("- CC. COM MOVIMENTO NO PERÍODO ")
             : c.linhas == LinhasBalancete::Todas      ? t("- TODAS AS CC. ")
                                                       : t("- CC. COM SALDO E/OU MOVIMENTO NO PERÍODO ");
    // The signs are mentioned only when exactly one is shown; with both there is nothing to
    // restrict.
    if (mostraDebito_ != mostraCredito_) texto += mostraDebito_ ? t("- SÓ DÉBITOS ") : t("- SÓ CRÉDITOS ");
    texto += c.saldo == SaldoInicial::Efetivo ? "- SALDO EFETIVO " : "- SALDO CALCULADO ";
    if (c.semEncerramento) texto += "- SEM LOTE DE ENCERRAMENTO";
    // The time is that of printing, not of the query. Its 16 characters from column 140 end at
    // 155, the right edge of the monthly blocks.
    const QString linha2 = ui::ComporLinha(
        {{1, texto}, {133, "DATA :"}, {140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")}});
    const QString contas = t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal;
    QStringList linhas = {linha2, QString(), planoConsultado_};
    linhas << linhasPeriodo(contas, c.inicio, c.fim, {}, 0) << QString();
    return linhas;
}

// Builds the printout from the grid, so a query must have filled it. The first pass gives the
// period's totals per account; the following ones repeat the accounts with a few months each,
// until all the months are printed.
std::vector<JanelaResumoMensal::Passagem> frmConCTBGab::passagens() {
    ui::FlexGrid* g = grade();
    const bool debito = mostraDebito_, credito = mostraCredito_;
    const int C = g->cols();
    const QString D = t("DÉBITO"), Cr = t("CRÉDITO");
    std::vector<Passagem> passagens;
    Passagem primeira;
    std::vector<ui::CampoImpresso> titulo = {{1, t("CONTA CONTÁBIL")}, {88, "SALDO ANTERIOR"}};
    if (debito) titulo.push_back({114, D});
    if (credito) titulo.push_back({131, Cr});
    titulo.push_back({145, "SALDO FINAL"});
    primeira.cabecalho << ui::ComporLinha(titulo);
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        // The period's columns are counted from the right because the number of months varies: C -
        // 4 is the opening balance, C - 3 the debits, C - 2 the credits and C - 1 the closing
        // balance.
        std::vector<ui::CampoImpresso> campos = {{1, g->textMatrix(r, 0)}, {17, g->textMatrix(r, 1)}, Valor(85, g->textMatrix(r, C - 4))};
        if (debito) campos.push_back(Valor(103, g->textMatrix(r, C - 3)));
        if (credito) campos.push_back(Valor(121, g->textMatrix(r, C - 2)));
        campos.push_back(Valor(139, g->textMatrix(r, C - 1)));
        primeira.linhas.push_back({ui::ComporLinha(campos)});
    }
    passagens.push_back(std::move(primeira));
    // Every month in blocks: 3 to a block with both signs, else 4.
    const bool ambos = debito && credito;
    // A month takes 16 + 15 + 15 = 46 positions with both signs and 16 + 15 = 31 with one. Either
    // way a full block ends at 155: 18 + 3 * 46 and 32 + 4 * 31 are both 156, the first free
    // position.
    const int porBloco = ambos ? 3 : 4, largura = ambos ? 46 : 31, inicioColuna = ambos ? 18 : 32;
    for (int inicio = 0; inicio < numeroMeses_; inicio += porBloco) {
        // The last block may be shorter: seven months with both signs give blocks of 3, 3 and 1.
        const int meses = std::min(porBloco, numeroMeses_ - inicio);
        Passagem bloco;
        std::vector<ui::CampoImpresso> legendas = {{1, t("CONTA CONTÁBIL   ")}}, sinais;
        for (int j = 0; j < meses; ++j) {
            const int base = inicioColuna + largura * j;
            legendas.push_back(Valor(base, g->textMatrix(0, 3 * (inicio + j) + 2), largura));
            sinais.push_back(Valor(base, "SALDO", 16));
            if (ambos) {
                sinais.push_back(Valor(base + 16, D, 15));
                sinais.push_back(Valor(base + 31, Cr, 15));
            } else {
                // Not both is taken to mean exactly one sign, so credit is assumed when debit is
                // off.
                sinais.push_back(Valor(base + 16, debito ? D : Cr, 15));
            }
        }
        bloco.cabecalho << ui::ComporLinha(legendas) << ui::ComporLinha(sinais);
        for (int r = g->fixedRows(); r < g->rows(); ++r) {
            std::vector<ui::CampoImpresso> campos = {{1, g->textMatrix(r, 0)}};
            for (int j = 0; j < meses; ++j) {
                // Skips the account and description columns: with inicio 3 and j 1, the fifth
                // month, the balance is in column 14, the debit in 15 and the credit in 16.
                const int col = 3 * (inicio + j) + 2;
                if (ambos) {
                    // These fields are narrower than their captions but end at the same positions,
                    // 33, 48 and 63 for the first month. The 46 here and the 31 below repeat
                    // largura and must change with it.
                    campos.push_back(Valor(19 + 46 * j, g->textMatrix(r, col), 15));
                    campos.push_back(Valor(35 + 46 * j, g->textMatrix(r, col + 1), 14));
                    campos.push_back(Valor(50 + 46 * j, g->textMatrix(r, col + 2), 14));
                } else {
                    campos.push_back(Valor(33 + 31 * j, g->textMatrix(r, col), 15));
                    campos.push_back(Valor(49 + 31 * j, g->textMatrix(r, debito ? col + 1 : col + 2), 14));
                }
            }
            bloco.linhas.push_back({ui::ComporLinha(campos)});
        }
        passagens.push_back(std::move(bloco));
    }
    return passagens;
}

} // namespace zeko::accounting
