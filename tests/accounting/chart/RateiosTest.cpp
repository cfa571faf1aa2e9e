#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/Rateios.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QDate Dia(2024, 3, 15);

Money pct(const char* texto) { return *Money::parse(texto); }

ChaveRateio regra(const QString& aplicacaoOri, const QString& conta, const QString& unidade = {},
                  const QString& centro = {}, const QString& historico = "000") {
    return {aplicacaoOri, conta, unidade, {}, centro, historico};
}

class RateiosTest : public ContabilFixture {
protected:
    // The rules of an origin account as "applicationOri>target unit centre history pct".
    QString regras(const QString& origem) {
        QStringList l;
        for (const RegraRateio& r : GravacaoRateio({"01", "001", origem}).regras())
            l << r.chave.aplicacaoOri.trimmed() + ">" + r.chave.contaRateio.trimmed() + " " + r.chave.unidade.trimmed() +
                     " " + r.chave.centro.trimmed() + " " + r.chave.historico + " " + r.percentual.toPlain(2);
        return l.join("; ");
    }
};

} // namespace

// The limit is the exact sum per origin account and origin application: three
// thirds that add to exactly 100 fit (no binary fractions), one cent more does
// not; another origin application has its own 100 %, and an alteration replaces
// the rule's own stored percentage.
TEST_F(RateiosTest, TheLimitIsTheExactSumPerOriginApplication) {
    const GravacaoRateio g({"01", "001", "1110100001"});
    g.insere({regra("", "4110100001"), pct("33.33")}, Dia, "ANA");
    g.insere({regra("", "4110100002"), pct("33.33")}, Dia, "ANA");
    EXPECT_TRUE(g.cabe(regra("", "4110100003"), pct("33.34")));
    EXPECT_FALSE(g.cabe(regra("", "4110100003"), pct("33.35")));
    g.insere({regra("", "4110100003"), pct("33.34")}, Dia, "ANA");
    EXPECT_EQ(g.somaOutras(regra("", "4110100009")), pct("100"));
    EXPECT_FALSE(g.cabe(regra("", "4110100009"), pct("0.01")));
    EXPECT_TRUE(g.cabe(regra("OBRA1", "4110100009"), pct("100")));
    EXPECT_FALSE(g.cabe(regra("OBRA1", "4110100009"), pct("100.01")));

    // Altering 33.33 to 33.34 would exceed; to 33.32 or to itself it fits.
    EXPECT_FALSE(g.cabe(regra("", "4110100001"), pct("33.34")));
    EXPECT_TRUE(g.cabe(regra("", "4110100001"), pct("33.32")));
    EXPECT_TRUE(g.cabe(regra("", "4110100001"), pct("33.33")));
    EXPECT_EQ(g.altera({regra("", "4110100001"), pct("33.32")}, Dia, "BETO"), 1);
    EXPECT_EQ(g.percentual(regra("", "4110100001")), pct("33.32"));
    EXPECT_EQ(um("SELECT DATAATUAL || '|' || CODIGOMATRICULA FROM CONTARATEIO WHERE CODIGOCONTARAT = '4110100001'"),
              "2024-03-15 00:00:00|BETO");
    EXPECT_EQ(g.exclui(regra("", "4110100002")), 1);
    EXPECT_EQ(g.percentual(regra("", "4110100002")), std::nullopt);
    EXPECT_EQ(regras("1110100001"), ">4110100001   000 33.32; >4110100003   000 33.34");
    // Codes are stored blank-padded: a blank origin application is fifteen blanks.
    EXPECT_EQ(um("SELECT APLICACAOORI || '|' || CODIGOUNIDADE FROM CONTARATEIO LIMIT 1"),
              test::ComoDevolvido(banco(), QString(15, ' ') + "|" + QString(8, ' ')));
}

namespace {

class CopiaRateioTest : public RateiosTest {
protected:
    void SetUp() override {
        RateiosTest::SetUp();
        conta("1", "1", "000001");
        int reduzido = 10;
        for (const char* c : {"1110100001", "1110100002", "1110100003", "1110100005", "2110100001"})
            conta(c, "5", QString::number(++reduzido).rightJustified(6, '0'));
        conta("11101", "4", "000009");
        // The origin: one rule on itself, one on another account, one for an application.
        const GravacaoRateio origem({"01", "001", "1110100001"});
        origem.insere({regra("", "1110100001", "U1", "C1"), pct("60")}, Dia, "ANA");
        origem.insere({regra("", "4110100001", "U1", "C1", "007"), pct("40")}, Dia, "ANA");
        origem.insere({regra("OBRA1", "4110100002"), pct("25.5")}, Dia, "ANA");
        // Destinations' old rules, of any origin application.
        GravacaoRateio({"01", "001", "1110100002"}).insere({regra("OBRA9", "4110100009"), pct("10")}, Dia, "ANA");
        GravacaoRateio({"01", "001", "1110100003"}).insere({regra("", "4110100008"), pct("20")}, Dia, "ANA");
    }
    CopiaRateio copia(const QString& inicial, const QString& final, bool redireciona) {
        CopiaRateio c;
        c.origem = {"01", "001", "1110100001"};
        c.inicial = inicial.leftJustified(10);
        c.final = final.leftJustified(10);
        c.redireciona = redireciona;
        c.dia = QDate(2024, 4, 1);
        c.usuario = "BETO";
        return c;
    }
};

} // namespace

// The range's analytic accounts other than the origin lose all their rules and
// get the origin's; a rule aimed at the origin keeps its target unless
// retargeted, and then aims at each destination.
TEST_F(CopiaRateioTest, TheRangeGetsTheOriginsRulesWithAndWithoutRetargeting) {
    EXPECT_EQ(DestinosCopiaRateio(copia("", "ZZZZZZZZZZ", false)),
              QStringList({"1110100002", "1110100003", "1110100005", "2110100001"}));
    int feitas = -1;
    CopiaRegrasRateio(copia("1", "1110100003", false), &feitas);
    EXPECT_EQ(feitas, 2);
    const QString semRedirecionar =
        ">1110100001 U1 C1 000 60.00; >4110100001 U1 C1 007 40.00; OBRA1>4110100002   000 25.50";
    EXPECT_EQ(regras("1110100002"), semRedirecionar);
    EXPECT_EQ(regras("1110100003"), semRedirecionar);
    EXPECT_EQ(regras("1110100005"), "");
    EXPECT_EQ(um("SELECT COUNT(*) FROM CONTARATEIO WHERE CODIGOCONTAORI = '1110100002' "
                 "AND (DATAATUAL <> '2024-04-01 00:00:00' OR CODIGOMATRICULA <> 'BETO')"),
              "0");

    CopiaRegrasRateio(copia("1110100003", "ZZZZZZZZZZ", true), &feitas);
    EXPECT_EQ(feitas, 3);
    EXPECT_EQ(regras("1110100003"), ">1110100003 U1 C1 000 60.00; >4110100001 U1 C1 007 40.00; "
                                    "OBRA1>4110100002   000 25.50");
    EXPECT_EQ(regras("2110100001"), ">2110100001 U1 C1 000 60.00; >4110100001 U1 C1 007 40.00; "
                                    "OBRA1>4110100002   000 25.50");
    // The origin itself is never a destination.
    EXPECT_EQ(regras("1110100001"), semRedirecionar);
}

// Retargeting can give a destination two rules of one key: the first stays.
TEST_F(CopiaRateioTest, ARetargetedRuleThatWouldRepeatAKeyIsLeftOut) {
    GravacaoRateio({"01", "001", "1110100001"}).insere({regra("", "1110100002", "U1", "C1"), pct("5")}, Dia, "ANA");
    CopiaRegrasRateio(copia("1110100002", "1110100002", true));
    EXPECT_EQ(regras("1110100002"), ">1110100002 U1 C1 000 60.00; >4110100001 U1 C1 007 40.00; "
                                    "OBRA1>4110100002   000 25.50");
}

// A failure at one destination stops the copy there: every destination has
// either all its old rules or all the new ones, never a mixture or none.
TEST_F(CopiaRateioTest, AFailureLeavesEachDestinationsRulesWhole) {
    gatilho("CREATE TRIGGER FALHA BEFORE INSERT ON CONTARATEIO WHEN NEW.CODIGOCONTAORI = '1110100003' "
            "AND NEW.APLICACAOORI = 'OBRA1' BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_THROW(CopiaRegrasRateio(copia("", "ZZZZZZZZZZ", false)), db::DbError);
    EXPECT_EQ(banco().transactionDepth(), 0);
    EXPECT_EQ(regras("1110100002"),
              ">1110100001 U1 C1 000 60.00; >4110100001 U1 C1 007 40.00; OBRA1>4110100002   000 25.50");
    EXPECT_EQ(regras("1110100003"), ">4110100008   000 20.00");
    EXPECT_EQ(regras("1110100005"), "");
    EXPECT_EQ(regras("2110100001"), "");
}

// Another station holding the table: the copy reports the lock and nothing of
// the destination it met is lost.
TEST_F(CopiaRateioTest, ALockedDestinationKeepsItsRules) {
    auto outra = tdb.openAnother();
    outra->beginTrans();
    outra->execute("UPDATE CONTARATEIO SET PERCRATEIO = 11 WHERE CODIGOCONTAORI = '1110100003'");
    sessao().BancoDados = tdb.openAnother(50);
    try {
        CopiaRegrasRateio(copia("", "ZZZZZZZZZZ", false));
        ADD_FAILURE() << "no lock";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrRecordLocked);
    }
    outra->rollback();
    EXPECT_EQ(regras("1110100002"), "OBRA9>4110100009   000 10.00");
    EXPECT_EQ(regras("1110100003"), ">4110100008   000 20.00");
}
