/*
 * Checks how account balances are apportioned to other accounts by percentage rules. PartilhaSaldo
 * is tried alone on a table of amounts; the other tests store rules with regra and typed lines
 * with lanc, run GeraLoteRateio through gera and read the batch back with linhas. Generated lines
 * count as movement of their month like typed ones, so a second run in the same test sees what the
 * first one moved, and the order of the calls matters. One test also takes the generated batch
 * through VerificaLote and EfetivaLotes.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/batches/VerificaLote.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/LoteRateio.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

Money m(const char* t) { return *Money::parse(t); }

// A day inside the month to apportion: lines of 1 May count with it, those of 30 April and 1 June
// do not.
const QDate Mai(2025, 5, 10);
const QString Lote = "0000000009";
const QString Aplic = "APL1";

class LoteRateioTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sessao().EmpresaNomeAbrev = "ALFA";
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO UM')");
        int n = 0;
        for (const char* c : {"1110000001", "1110000002", "4110000001", "4110000002", "4110000003", "4110000004"})
            conta(c, "5", QString::number(++n).rightJustified(6, '0'));
        // The one account created with "4" instead of "5"; it serves to show that a rule on such
        // an account is passed over.
        conta("4100000000", "4", "000099");
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '010', 'RATEIO DE DESPESAS')");
        // A registered history with a blank name, for which the generated line must fall back to
        // the standard text.
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '011', '   ')");
    }
    void regra(const char* origem, const QString& aplicOri, const char* destino, const char* perc,
               const char* historico = "000", const char* unidade = "", const char* centro = "") {
        // The origin's application is padded to 15 characters, as lanc pads it, so that rule and
        // line match. The target's application is stored blank, which is why target lines come out
        // without one. Percentages are out of 100.
        sql("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, "
            "CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) VALUES ('01', '001', ?, ?, ?, ?, "
            "?, ?, ?, ?)",
            {QString(origem), aplicOri.leftJustified(15, ' '), QString(destino), QString(unidade).leftJustified(8),
             QString(15, ' '), QString(centro).leftJustified(10), QString(historico), m(perc)});
    }
    // Lines of one typed batch "T" (open or not: every line counts).
    void lanc(const char* conta, const QDate& d, const char* valor, const char* sinal, const QString& aplic = Aplic) {
        // Static, so the number runs on across calls and tests: line numbers within T never
        // repeat, but they need not start at 00001.
        static int n = 0;
        // The header is written by the first call that finds none; later calls only add lines to
        // it.
        if (um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = 'T'") == "0")
            sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '001', 'T', "
                "'S')");
        sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, "
            "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'T', ?, ?, ?, ?, ?, ?)",
            {QString::number(++n).rightJustified(5, '0'), QString(conta), aplic.leftJustified(15, ' '), d, m(valor),
             QString(sinal)});
    }
    // The lines' date is fixed at 31 May and does not follow mes, so a test passing another month
    // must not expect its dates to change.
    ResultadoRateio gera(const QString& lote = Lote, const QDate& mes = Mai) {
        return GeraLoteRateio({"01", "001", lote, "RATEIO MAIO", mes, QDate(2025, 5, 31)});
    }
    // "line|account|unit|centre|application|value|sign|history" of the batch.
    QStringList linhas(const QString& lote = Lote) {
        QStringList l;
        // The history number belongs to the join condition and not to the WHERE clause, so a line
        // without history 000 still appears, with an empty last field.
        for (db::Recordset rs = banco().snapshot(
                 "SELECT D.LINHALOTE, TRIM(D.CODIGOCONTA), TRIM(D.CODIGOUNIDADE), TRIM(D.CODIGOCENTRO), "
                 "TRIM(D.APLICACAO), D.VALOR, D.SINAL, TRIM(H.HISTORICO) FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO "
                 "H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE "
                 "AND H.LINHALOTE = D.LINHALOTE AND H.LINHAHISTORICO = '000' WHERE D.CODIGOLOTE = ? ORDER BY 1",
                 {lote});
             !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < rs.fieldCount(); ++i)
                c << (i == 5 ? rs.field(i).toMoney().toPlain() : rs.field(i).toString());
            l << c.join("|");
        }
        return l;
    }
};

// The origin's share is rounded first and the targets must add up to it. The expected values
// follow from cutting each target to cents and handing the missing cents to the largest
// remainders, the earlier target winning a tie: 0.10 at 10, 45 and 45 % cuts to 0.01 + 0.04 +
// 0.04, and the missing cent goes to the second.
TEST(PartilhaSaldoTest, TargetsAddUpToTheRoundedShareOfTheOrigin) {
    const struct {
        const char* saldo;
        std::vector<const char*> percentuais;
        const char* origem;
        std::vector<const char*> destinos;
    } casos[] = {
        {"1000.00", {"60", "40"}, "1000.00", {"600.00", "400.00"}},
        {"-1000.00", {"60", "40"}, "1000.00", {"600.00", "400.00"}},
        // Rounded by themselves the targets would give 0.01 + 0.01 for 0.01.
        {"0.01", {"50", "50"}, "0.01", {"0.01", "0.00"}},
        // 33.33 % x 3 of 100.01: 99.99 % is 100.00 (99.999999), each target 33.3333...
        {"100.01", {"33.33", "33.33", "33.33"}, "100.00", {"33.34", "33.33", "33.33"}},
        {"100.00", {"33.33", "33.33", "33.33"}, "99.99", {"33.33", "33.33", "33.33"}},
        // Rules short of 100 % leave the rest on the origin account.
        {"250.00", {"60"}, "150.00", {"150.00"}},
        // The largest remainder takes the cent, wherever it stands.
        {"0.10", {"10", "45", "45"}, "0.10", {"0.01", "0.05", "0.04"}},
        {"0.001", {"100"}, "0.00", {"0.00"}},
    };
    for (const auto& c : casos) {
        std::vector<Money> ps;
        for (const char* p : c.percentuais) ps.push_back(m(p));
        // The sign of the balance is lost here: -1000.00 gives the same amounts as 1000.00, and
        // the debit or credit is chosen when the lines are made.
        const PartilhaRateio p = PartilhaSaldo(m(c.saldo), ps);
        SCOPED_TRACE(c.saldo);
        EXPECT_EQ(p.origem, m(c.origem));
        std::vector<Money> esperados;
        for (const char* d : c.destinos) esperados.push_back(m(d));
        // Comparing whole vectors also checks the number of targets and their order, which decides
        // who gets a cent on a tie.
        EXPECT_EQ(p.destinos, esperados);
    }
}

TEST_F(LoteRateioTest, ThirdsOfAnOddAmountGiveABalancedBatchThatPassesTheCheckAndEffectuates) {
    // The three rules differ in their history: 010 has a name, 011 a blank one and 999 is not
    // registered. Only the first may show its own text.
    regra("4110000001", Aplic, "4110000002", "33.33", "010", "U1", "C1");
    regra("4110000001", Aplic, "4110000003", "33.33", "011");
    regra("4110000001", Aplic, "4110000004", "33.33", "999");
    lanc("4110000001", Mai, "100.03", "D");
    // Balances the typed batch; this account has no rule, so it gives no line.
    lanc("1110000001", Mai, "100.03", "C");

    const ResultadoRateio r = gera();
    ASSERT_EQ(r.desfecho, DesfechoRateio::Gerado);
    EXPECT_EQ(r.linhas, 4);
    // 99.99 % of 100.03 is 100.019997: the origin moves 100.02, the targets 33.34 each.
    EXPECT_EQ(r.valor, m("100.02"));
    const QString h = HistoricoRateio;
    // The origin line keeps the application it was apportioned for, while unit and centre come
    // from the rule. Each target is 33.339999 before rounding; cut to 33.33 they miss three cents
    // of 100.02, so each gets one.
    EXPECT_EQ(linhas(), (QStringList{"00001|4110000001|||APL1|100.02|C|" + h,
                                     "00002|4110000002|U1|C1||33.34|D|RATEIO DE DESPESAS",
                                     "00003|4110000003|||"
                                     "|33.34|D|" +
                                         h,
                                     "00004|4110000004|||"
                                     "|33.34|D|" +
                                         h}));
    EXPECT_EQ(um("SELECT QTDELINHAS || '|' || VALOR || '|' || PROCESSADO || '|' || LOTERATEIO || '|' || "
                 "LOTEENCANUAL || '|' || TRIM(DESCRICAO) || '|' || TRIM(MATRCAD) FROM LOTECONTABIL WHERE "
                 "CODIGOLOTE = ?",
                 {Lote}),
              "4|100.02|N|S|N|RATEIO MAIO|ANA");
    // Both dates are the 31 May given in the request, not the day used to name the month.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = ? AND MANUAL = 'G' AND DATALANCAMENTO = ? "
                 "AND DATAREFERENCIA = ? AND DATAALT IS NULL AND CODIGODOCUMENTO = '          '",
                 {Lote, QDate(2025, 5, 31), QDate(2025, 5, 31)}),
              "4");

    // The check runs before the effectuation, while the batch is still open.
    const ResultadoVerificaLote v = VerificaLote(ContextoLote{"01", "001", codigo::Lote(Lote)}, ModoVerificaLote::Efetivacao);
    EXPECT_TRUE(v.aprovado) << v.avisos.textos().join("\n").toStdString();
    EXPECT_TRUE(v.avisos.vazio());
    const ResultadoEfetivacao e = EfetivaLotes(ContextoLote{"01", "001", codigo::Lote(Lote)}, false);
    EXPECT_EQ(e.efetivados, QStringList{Lote});
    EXPECT_TRUE(e.avisos.vazio()) << e.avisos.textos().join("\n").toStdString();
}

TEST_F(LoteRateioTest, OnlyTheMonthsLinesOfAnAnalyticOriginAndItsApplicationCount) {
    regra("4110000001", Aplic, "4110000002", "60");
    regra("4110000001", Aplic, "4110000003", "40");
    // An empty application is no wildcard: it is stored as 15 blanks and matches lines whose
    // application is blank.
    regra("1110000002", "", "1110000001", "100");    // lines without application
    regra("4100000000", Aplic, "4110000002", "100"); // not analytic: never an origin
    lanc("4110000001", Mai, "1500.00", "D");
    lanc("4110000001", QDate(2025, 5, 1), "500.00", "C");
    lanc("4110000001", QDate(2025, 4, 30), "999.00", "D"); // April
    lanc("4110000001", QDate(2025, 6, 1), "999.00", "D");  // June
    lanc("4110000001", Mai, "999.00", "D", "APL2");        // no rule for that application
    lanc("1110000002", Mai, "80.00", "C", "");
    lanc("4100000000", Mai, "70.00", "D");

    // Read before the batch is generated, because its lines would bring these balances to zero.
    const std::vector<SaldoRateio> s = SaldosRateio("01", "001", Mai);
    ASSERT_EQ(s.size(), 2u);
    // The balances come ordered by account, with credits negative: 1110000002 has 80.00 credit,
    // and 4110000001 has 1500.00 - 500.00 = 1000.00.
    EXPECT_EQ(s[0].saldo, m("-80"));
    EXPECT_EQ(s[1].saldo, m("1000"));

    ASSERT_EQ(gera().desfecho, DesfechoRateio::Gerado);
    const QString h = HistoricoRateio;
    // A credit balance leaves by a debit and reaches its targets as credits.
    EXPECT_EQ(linhas(), (QStringList{"00001|1110000002||||80.00|D|" + h, "00002|1110000001||||80.00|C|" + h,
                                     "00003|4110000001|||APL1|1000.00|C|" + h, "00004|4110000002||||600.00|D|" + h,
                                     "00005|4110000003||||400.00|D|" + h}));

    // A second run counts the first batch's lines: origins at 100 % are at zero,
    // 4110000001 is too (its rules add to 100 %).
    EXPECT_EQ(gera("0000000010").desfecho, DesfechoRateio::SemSaldos);
    // Without balances not even a header is written, so the code stays free.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000010'"), "0");
}

TEST_F(LoteRateioTest, NothingToApportionOrACodeTakenWritesNothing) {
    regra("4110000001", Aplic, "4110000002", "100");
    EXPECT_EQ(gera().desfecho, DesfechoRateio::SemSaldos);
    // Debits equal to credits: no line.
    lanc("4110000001", Mai, "10.00", "D");
    lanc("4110000001", Mai, "10.00", "C");
    EXPECT_EQ(gera().desfecho, DesfechoRateio::SemSaldos);
    // The one header is that of the typed batch T.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL"), "1");

    // Leaves 5.00 to apportion, so that only the taken code can stop the next run.
    lanc("4110000001", Mai, "5.00", "D");
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '001', ?, 'N')",
        {Lote});
    EXPECT_EQ(gera().desfecho, DesfechoRateio::CodigoEmUso);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {Lote}), "0");
}

TEST_F(LoteRateioTest, AFailedStatementLeavesNoPartOfTheBatch) {
    regra("4110000001", Aplic, "4110000002", "100");
    lanc("4110000001", Mai, "5.00", "D");
    gatilho("CREATE TRIGGER FALHA BEFORE INSERT ON LOTEHISTORICO BEGIN SELECT RAISE(ABORT, 'falha'); END");
    // A database failure reaches the caller as an exception here, not as an outcome of the result.
    EXPECT_THROW(gera(), std::exception);
    // The counts are limited to the generated code, since the typed batch T stays in both tables.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {Lote}), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {Lote}), "0");
}

} // namespace
