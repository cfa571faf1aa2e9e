// One table of batches the effectuation takes or refuses, run through every way
// a batch is effectuated on the database at hand: the program's check and write,
// the server's procedure alone (a server only), and the whole run (on a server
// the procedure first, then the program for a batch it leaves). The server
// restates the program's rules; a rule changed on one side only fails here.
// Each case names the rule (RegraEfetivacao) the program says ended it, and
// every rule has a case.
#include "accounting/common/ContabilFixture.h"

#include "accounting/batches/VerificaLote.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/LotesEquivalentes.h"
#include "accounting/common/ModCTB.h"
#include "common/Dialeto.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace zeko;
using namespace zeko::accounting;

namespace {

Money m(const char* t) { return *Money::parse(t); }

struct Lanc {
    const char* lote;
    QDate data;
    const char* conta;
    const char* valor;
    const char* sinal;
};

struct SaldoInicial {
    const char* conta;
    QDate mes;
    const char* anterior;
};

enum class Caminho {
    Programa, // the check, then the write under the lock
    Servidor, // the server's procedure alone
    Execucao, // "&Efetiva": the lock, then the server or the program
};

const QDate Dia(2025, 5, 10), Abr(2025, 4, 1), Mai(2025, 5, 1);
const QString Fechado = QString::fromUtf8("Data inválida, Período Fechado. Verifique e corrija.");

// The batch effectuated is "L"; other batches are the other stations'.
struct Caso {
    const char* nome;
    RegraEfetivacao regra; // what the program's check and write say ended it
    std::vector<Lanc> linhas;
    std::vector<SaldoInicial> saldos;
    QStringList antes;                                    // what else the company holds
    QStringList mensagens;                                // the program's; none when it effectuates the batch
    bool peloServidor;                                    // the server's procedure effectuates it itself
    std::optional<QStringList> naExecucao = std::nullopt; // the run's messages, where they differ
};

const std::vector<Lanc> Par{{"L", Dia, "1110000001", "10", "D"}, {"L", Dia, "2110000001", "10", "C"}};
const char* const Planos = "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', "
                           "'PLANO', 'R$'), ('01', '002', 'PLANO', 'R$')";
// An account of the batch with an equivalent in plan %1.
const char* const Equivalente = "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, "
                                "CODIGOPLANOEQU, CODIGOCONTAEQU) VALUES ('01', '001', '1110000001', '%1', 'A1')";
const char* const ParametrosAbertos = "INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
                                      "VALUES ('01', '2025-05-01 00:00:00', '2025-05-09 00:00:00', '001')";

const std::vector<Caso> Casos{
    {.nome = "Aceito",
     .regra = RegraEfetivacao::Aceito,
     .linhas = Par,
     .saldos = {},
     .antes = {},
     .mensagens = {},
     .peloServidor = true},
    {.nome = "AceitoComSaldosMesEImportacaoAbertos",
     .regra = RegraEfetivacao::Aceito,
     .linhas = Par,
     .saldos = {{"1110000001", Mai, "5"}},
     .antes = {ParametrosAbertos},
     .mensagens = {},
     .peloServidor = true},
    {.nome = "DiasSemEquilibrio",
     .regra = RegraEfetivacao::DiasSemEquilibrio,
     .linhas = {{"L", Dia, "1110000001", "10", "D"}, {"L", Dia.addDays(1), "2110000001", "10", "C"}},
     .saldos = {},
     .antes = {},
     .mensagens = {QString::fromUtf8("Saldos Períodicos com diferença \n\r10/05/2025 = 10,00\n\r11/05/2025 = -10,00\n\r "
                                     "Verifique.")},
     .peloServidor = false},
    {.nome = "ContaInativa",
     .regra = RegraEfetivacao::ContaInativa,
     .linhas = Par,
     .saldos = {},
     .antes = {"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) VALUES "
               "('01', '001', '2110000001', 'CONTA', '5', 'S')"},
     .mensagens = {"Existem Contas Inativas no Lote:  - 2110000001. Verifique."},
     .peloServidor = false},
    {.nome = "LinhasEmDoisMeses",
     .regra = RegraEfetivacao::ForaDoMes,
     .linhas = {{"L", Dia, "1110000001", "10", "D"}, {"L", Dia, "2110000001", "10", "C"}, {"L", Dia.addMonths(1), "1110000001", "5", "D"}, {"L", Dia.addMonths(1), "2110000001", "5", "C"}},
     .saldos = {},
     .antes = {},
     .mensagens = {verifica_lote::MsgForaDoMes},
     .peloServidor = false},
    {.nome = "LinhasAbertasNoMesAnterior",
     .regra = RegraEfetivacao::LotesAnterioresAbertos,
     .linhas = {Par[0], Par[1], {"A", QDate(2025, 4, 30), "1110000001", "1", "D"}, {"A", QDate(2025, 4, 30), "2110000001", "1", "C"}},
     .saldos = {{"1110000001", Mai, "5"}},
     .antes = {},
     .mensagens = {verifica_lote::MsgLotesAnteriores},
     .peloServidor = false},
    // More open batches than lines in the month before: that month's lines are
    // asked for their batch, where above each open batch is asked for a line.
    {.nome = "LinhasAbertasNoMesAnteriorEntreAbertosDeOutrosMeses",
     .regra = RegraEfetivacao::LotesAnterioresAbertos,
     .linhas = {Par[0], Par[1], {"A", QDate(2025, 4, 30), "1110000001", "1", "D"}, {"A", QDate(2025, 4, 30), "2110000001", "1", "C"}, {"J", QDate(2025, 6, 2), "1110000001", "1", "D"}, {"J", QDate(2025, 6, 2), "2110000001", "1", "C"}, {"K", QDate(2025, 6, 3), "1110000001", "1", "D"}, {"K", QDate(2025, 6, 3), "2110000001", "1", "C"}, {"N", QDate(2025, 7, 1), "1110000001", "1", "D"}, {"N", QDate(2025, 7, 1), "2110000001", "1", "C"}},
     .saldos = {{"1110000001", Mai, "5"}},
     .antes = {},
     .mensagens = {verifica_lote::MsgLotesAnteriores},
     .peloServidor = false},
    // Fewer open batches than lines in the month before, none of them open.
    {.nome = "AceitoComOMesAnteriorEfetivado",
     .regra = RegraEfetivacao::Aceito,
     .linhas = {Par[0], Par[1], {"A", QDate(2025, 4, 30), "1110000001", "1", "D"}, {"A", QDate(2025, 4, 30), "2110000001", "1", "C"}},
     .saldos = {{"1110000001", Mai, "5"}},
     .antes = {"UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'A'"},
     .mensagens = {},
     .peloServidor = true},
    {.nome = "SaldosDoMesNaoIniciados",
     .regra = RegraEfetivacao::PeriodoAnteriorNaoFechado,
     .linhas = Par,
     .saldos = {{"1110000001", Abr, "5"}},
     .antes = {},
     .mensagens = {verifica_lote::MsgPeriodoAnterior},
     .peloServidor = false},
    {.nome = "DebitoDiferenteDoCredito",
     .regra = RegraEfetivacao::DebitoDiferenteDoCredito,
     .linhas = {{"L", Dia, "1110000001", "10", "D"}, {"L", Dia, "2110000001", "9", "C"}},
     .saldos = {},
     .antes = {},
     .mensagens = {QString::fromUtf8("Saldos Períodicos com diferença \n\r10/05/2025 = 1,00\n\r Verifique."),
                   QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : 9 , e "
                                     "Débitos : 10.")},
     .peloServidor = false},
    {.nome = "TotalAlemDaColuna",
     .regra = RegraEfetivacao::TotalAlemDaColuna,
     .linhas = {{"L", Dia, "1110000001", "6000000000000", "D"}, {"L", Dia, "1110000001", "6000000000000", "D"}, {"L", Dia, "2110000001", "6000000000000", "C"}, {"L", Dia, "2110000001", "6000000000000", "C"}},
     .saldos = {},
     .antes = {},
     .mensagens = {"O total do lote (12.000.000.000.000,00) excede o maior valor admitido (9.999.999.999.999,99), "
                   "verifique e corrija."},
     .peloServidor = false},
    {.nome = "MesFechado",
     .regra = RegraEfetivacao::PeriodoFechado,
     .linhas = Par,
     .saldos = {},
     .antes = {"INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL) VALUES ('01', '2025-06-01 00:00:00', "
               "'001')"},
     .mensagens = {Fechado},
     .peloServidor = false},
    {.nome = "ImportacaoFechadaAteODia",
     .regra = RegraEfetivacao::PeriodoFechado,
     .linhas = Par,
     .saldos = {},
     .antes = {"INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) VALUES ('01', "
               "'2025-05-01 00:00:00', '2025-05-10 00:00:00', '001')"},
     .mensagens = {Fechado},
     .peloServidor = false},
    {.nome = "FechamentoEmCurso",
     .regra = RegraEfetivacao::FechamentoEmCurso,
     .linhas = Par,
     .saldos = {},
     .antes = {"INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL       ', 'FECHAMENTO          ', "
               "'BIA            ')"},
     .mensagens = {MsgProcessoEmUso},
     .peloServidor = false,
     // The run's own lock meets the closing's first.
     .naExecucao = QStringList{MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: BIA")}},
    {.nome = "LinhaNegativaFicaComOPrograma",
     .regra = RegraEfetivacao::LinhaNegativa,
     .linhas = {{"L", Dia, "1110000001", "10", "D"}, {"L", Dia, "1110000001", "-3", "D"}, {"L", Dia, "2110000001", "7", "C"}},
     .saldos = {},
     .antes = {},
     .mensagens = {},
     .peloServidor = false},
    {.nome = "JaEfetivado",
     .regra = RegraEfetivacao::JaEfetivado,
     .linhas = Par,
     .saldos = {},
     .antes = {"UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'L'"},
     .mensagens = {MsgLoteJaEfetivado},
     .peloServidor = false},
    {.nome = "SemLinhas",
     .regra = RegraEfetivacao::SemLinhas,
     .linhas = {},
     .saldos = {},
     .antes = {"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) VALUES ('01', "
               "'001', 'L', 'LOTE', 'N')"},
     .mensagens = {verifica_lote::MsgSemLinhas},
     .peloServidor = false},
    {.nome = "SaldoDoMesAlemDaColuna",
     .regra = RegraEfetivacao::SaldoAlemDaColuna,
     .linhas = Par,
     .saldos = {{"1110000001", Mai, "5"}},
     .antes = {"UPDATE SALDOCONTABIL SET DEBITO = 9999999999995 WHERE CODIGOCONTA = '1110000001'"},
     .mensagens = {"O débito de 05/2025 da conta 1110000001 (10.000.000.000.005,00) excede o maior valor admitido "
                   "(9.999.999.999.999,99), verifique e corrija."},
     .peloServidor = false},
    // The equivalent plan's batch is the program's to write: the server hands the batch over.
    {.nome = "ContasEquivalentesFicamComOPrograma",
     .regra = RegraEfetivacao::ContasEquivalentes,
     .linhas = Par,
     .saldos = {},
     .antes = {Planos, QString(Equivalente).arg("002")},
     .mensagens = {},
     .peloServidor = false},
    {.nome = "PlanoEquivalenteInexistente",
     .regra = RegraEfetivacao::EquivalenteRecusado,
     .linhas = Par,
     .saldos = {},
     .antes = {Planos, QString(Equivalente).arg("009")},
     .mensagens = {MsgPlanoEquivalenteInexistente},
     .peloServidor = false},
};

struct Saldo {
    Money anterior, debito, credito;
    bool operator==(const Saldo&) const = default;
};
using Saldos = std::map<std::pair<QString, QDate>, Saldo>; // (account, month)

class RegrasEfetivacaoTest : public test::ContabilFixture,
                             public ::testing::WithParamInterface<std::tuple<std::size_t, Caminho>> {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        const Caso& c = caso();
        std::map<QString, int> linha;
        for (const Lanc& l : c.linhas) {
            if (!linha.count(l.lote))
                sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) VALUES "
                    "('01', '001', ?, 'LOTE', 'N')",
                    {l.lote});
            sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
                "VALOR, SINAL) VALUES ('01', '001', ?, ?, ?, ?, ?, ?)",
                {l.lote, QString::number(++linha[l.lote]).rightJustified(5, '0'), l.conta, l.data, m(l.valor),
                 l.sinal});
        }
        for (const SaldoInicial& s : c.saldos)
            sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', ?, ?, ?, 0, 0)", {s.conta, s.mes, m(s.anterior)});
        for (const QString& s : c.antes) sql(s);
    }
    const Caso& caso() const { return Casos[std::get<0>(GetParam())]; }
    Saldos saldos() {
        Saldos s;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL WHERE CODIGOEMP = '01'");
             !rs.eof(); rs.moveNext())
            s[{rs.field(0).toString().trimmed(), rs.field(1).toDate()}] = {rs.field(2).toMoney(), rs.field(3).toMoney(),
                                                                           rs.field(4).toMoney()};
        return s;
    }
    // The state and the line count of the batch's header.
    QString cabecalho() {
        return um("SELECT PROCESSADO || '|' || COALESCE(CAST(QTDELINHAS AS VARCHAR(10)), '-') FROM LOTECONTABIL "
                  "WHERE CODIGOLOTE = 'L'");
    }
    // The balances once the batch is effectuated: each line added to its account's month.
    Saldos comOLote(Saldos s) {
        for (const Lanc& l : caso().linhas) {
            if (QString(l.lote) != "L") continue;
            Saldo& saldo = s[{l.conta, QDate(l.data.year(), l.data.month(), 1)}];
            (QString(l.sinal) == "D" ? saldo.debito : saldo.credito) += m(l.valor);
        }
        return s;
    }
};

TEST_P(RegrasEfetivacaoTest, EachWayTakesOrRefusesTheBatchAlike) {
    const Caso& c = caso();
    const Saldos antes = saldos();
    const QString cabecalhoAntes = cabecalho();
    const ContextoLote lote{"01", "001", "L"};
    bool efetivou = false;
    QStringList mensagens;
    QStringList esperadas = c.mensagens;
    bool aceita = c.mensagens.isEmpty();
    switch (std::get<1>(GetParam())) {
    case Caminho::Programa: {
        const ResultadoVerificaLote v = VerificaLote(lote, ModoVerificaLote::EfetivacaoEmCurso);
        mensagens = v.avisos.textos();
        RegraEfetivacao regra = v.regra;
        if (v.aprovado) {
            const EfetivacaoDoLote e = EfetivaLote(lote);
            mensagens += e.avisos.textos();
            efetivou = e.desfecho == DesfechoLote::Efetivado;
            regra = e.regra;
        }
        EXPECT_EQ(int(regra), int(c.regra));
        break;
    }
    case Caminho::Servidor: {
        const std::optional<QString> feitos =
            EfetivaLotesNoServidor({.empresa = lote.empresa, .plano = lote.plano, .lotes = {lote.lote}, .matricula = "ANA"});
        if (BancoEmbutido()) {
            EXPECT_FALSE(feitos);
            GTEST_SKIP() << "o banco embutido não tem o procedimento";
        }
        ASSERT_TRUE(feitos);
        // What the procedure leaves it writes nothing of, and says nothing about.
        EXPECT_EQ(*feitos, c.peloServidor ? "E" : "");
        efetivou = *feitos == "E";
        aceita = c.peloServidor;
        esperadas.clear();
        break;
    }
    case Caminho::Execucao: {
        const ResultadoEfetivacao r = EfetivaLotes(lote, false);
        mensagens = r.avisos.textos();
        efetivou = r.efetivados == QStringList{"L"};
        if (c.naExecucao) esperadas = *c.naExecucao;
        break;
    }
    }
    EXPECT_EQ(efetivou, aceita);
    EXPECT_EQ(mensagens, esperadas);
    // The equivalent plan's batch stands with the batch, and only with it.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOPLANO <> '001'"),
              aceita && c.regra == RegraEfetivacao::ContasEquivalentes ? "1" : "0");
    if (aceita) {
        EXPECT_EQ(saldos(), comOLote(antes));
        const auto linhas = std::count_if(c.linhas.begin(), c.linhas.end(), [](const Lanc& l) { return QString(l.lote) == "L"; });
        EXPECT_EQ(cabecalho(), "S|" + QString::number(linhas));
    } else {
        EXPECT_EQ(saldos(), antes);
        EXPECT_EQ(cabecalho(), cabecalhoAntes);
    }
}

// A rule of the program without a case here is a rule the server's
// restatement is never held to.
TEST(RegrasEfetivacao, EveryRuleOfTheProgramHasACase) {
    for (int r = 0; r < int(RegraEfetivacao::Quantidade); ++r)
        EXPECT_TRUE(std::any_of(Casos.begin(), Casos.end(), [r](const Caso& c) { return int(c.regra) == r; }))
            << "RegraEfetivacao " << r << " has no case";
}

std::string nomeDoCaminho(Caminho c) {
    switch (c) {
    case Caminho::Programa: return "Programa";
    case Caminho::Servidor: return "Servidor";
    case Caminho::Execucao: return "Execucao";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(Casos, RegrasEfetivacaoTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Casos.size()),
                                            ::testing::Values(Caminho::Programa, Caminho::Servidor, Caminho::Execucao)),
                         [](const auto& info) {
                             return std::string(Casos[std::get<0>(info.param)].nome) + "_" +
                                    nomeDoCaminho(std::get<1>(info.param));
                         });

} // namespace
