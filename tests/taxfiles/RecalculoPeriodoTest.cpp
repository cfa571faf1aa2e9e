// The recalculation of a month's lines against closing balances worked out by
// hand from the fixture's March 2024: 1100000001 700 + 150,55 = 850,55;
// 1100000002 300; 1200000002 0; 2100000001 -1.000 - 150,55 = -1.150,55.
#include "taxfiles/RecalculoPeriodo.h"

#include "accounting/queries/BalanceteFixture.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "taxfiles/CopiaPeriodo.h"
#include "taxfiles/CustosEcf.h"

#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

class RecalculoPeriodoTest : public test::Balancete {
protected:
    void SetUp() override {
        Balancete::SetUp();
        const std::pair<const char*, const char*> linhas[] = {
            {"A01", "9.99"}, // 1100000001 + 1100000002
            {"A02", "9.99"}, // 2100000001: a credit balance
            {"A03", "9.99"}, // 1200000002: a zero balance
            {"A04", "7.00"}, // 1200000001: no balance row
            {"A05", "0.00"}, // no accounts
            {"A06", "0.00"}, // 1100000003
        };
        for (const auto& [codigo, valor] : linhas)
            IncluiLinhaCusto(banco(), {marco, codigo, QString(100, ' '), *Money::parse(valor)});
        const std::pair<const char*, const char*> contas[] = {{"A01", "1100000001"}, {"A01", "1100000002"}, {"A02", "2100000001"}, {"A03", "1200000002"}, {"A04", "1200000001"}, {"A06", "1100000003"}, {"A99", "1100000003"}}; // no line
        for (const auto& [codigo, conta] : contas) IncluiConta(banco(), marco, codigo, conta, "USR01", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    }
    db::Database& banco() { return db_.db(); }
    // Gives each March line as its code and its value with two decimals, such as "A01 9.99". The
    // sort by code fixes the positions, so valores()[0] is A01 and valores()[1] is A02.
    QStringList valores() {
        QStringList r;
        for (db::Recordset rs = banco().snapshot("SELECT CodigoCusto, Valor FROM TFRegEspCusto WHERE " +
                                                     marco.condicao() + " ORDER BY CodigoCusto",
                                                 marco.valores());
             !rs.eof(); rs.moveNext())
            r << rs["CodigoCusto"].toString() + " " + rs["Valor"].toMoney().toPlain(2);
        return r;
    }
    // Initialised with the fixture object, before SetUp runs, so SetUp can already store rows
    // under it.
    const PeriodoLinhas marco = PeriodoCustos("01", "001", "202403");
};

TEST_F(RecalculoPeriodoTest, ValoresDosSaldosDoMes) {
    EXPECT_TRUE(PeriodoTemContas(banco(), marco));
    EXPECT_TRUE(PeriodoTemSaldos(banco(), marco));
    // Four lines count: A01 is 850,55 + 300 = 1.150,55, A02 is -1.150,55 stored without its sign,
    // A03 becomes 0 because a zero balance is still a balance, and A06 takes 50. A04 and A05 have
    // no balance to read and keep their values.
    EXPECT_EQ(RecalculaPeriodo(banco(), marco, false, false), 4);
    EXPECT_EQ(valores(), (QStringList{"A01 1150.55", "A02 1150.55", "A03 0.00", "A04 7.00", "A05 0.00",
                                      "A06 50.00"}));
}

TEST_F(RecalculoPeriodoTest, SoOsSemValor) {
    // The last argument limits the work to lines whose value is zero. A05 and A06 qualify, but A05
    // has no accounts, so the count is 1.
    EXPECT_EQ(RecalculaPeriodo(banco(), marco, false, true), 1);
    EXPECT_EQ(valores(), (QStringList{"A01 9.99", "A02 9.99", "A03 9.99", "A04 7.00", "A05 0.00", "A06 50.00"}));
}

TEST_F(RecalculoPeriodoTest, SemOLoteDeEncerramento) {
    // A processed closing batch moves 1100000001's 850,55 out in March; the
    // view gives the month before it.
    banco().execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, EFETIVADO, "
                    "LOTEENCANUAL) VALUES ('01', '001', 'LE', 'S', '2024-03-31 23:00:00', 'S')");
    banco().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                    "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'LE', '00001', '1100000001', "
                    "'2024-03-31 00:00:00', 850.55, 'C')");
    banco().execute("UPDATE SALDOCONTABIL SET CREDITO = 850.55 WHERE CODIGOCONTA = '1100000001' AND MES = "
                    "'2024-03-01 00:00:00'");
    // With the batch counted, the account closes at 850,55 - 850,55 = 0 and A01 is 0 + 300; with
    // the batch left out, the 850,55 comes back.
    RecalculaPeriodo(banco(), marco, false, false);
    EXPECT_EQ(valores()[0], "A01 300.00");
    RecalculaPeriodo(banco(), marco, true, false);
    EXPECT_EQ(valores()[0], "A01 1150.55");
    EXPECT_EQ(valores()[1], "A02 1150.55");
}

TEST_F(RecalculoPeriodoTest, FalhaNoMeioDeixaTodosOsValores) {
    const QStringList antes = valores();
    // SQLite's RAISE(ABORT) undoes only the failing statement, so a line updated before A03 gets
    // its old value back only when all the updates share one transaction.
    banco().executeScript("CREATE TRIGGER FALHA_RECALCULO BEFORE UPDATE ON TFRegEspCusto WHEN NEW.CodigoCusto = "
                          "'A03' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    EXPECT_THROW(RecalculaPeriodo(banco(), marco, false, false), std::exception);
    EXPECT_EQ(valores(), antes);
}

TEST_F(RecalculoPeriodoTest, PeriodoSemSaldos) {
    const PeriodoLinhas maio = PeriodoCustos("01", "001", "202405");
    IncluiConta(banco(), maio, "A01", "1100000001", "USR01", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    EXPECT_TRUE(PeriodoTemContas(banco(), maio));
    // The two questions are separate: May has an account link but no balances, while June has no
    // link.
    EXPECT_FALSE(PeriodoTemSaldos(banco(), maio));
    EXPECT_FALSE(PeriodoTemContas(banco(), PeriodoCustos("01", "001", "202406")));
}

} // namespace
} // namespace zeko::taxfiles
