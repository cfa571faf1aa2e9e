// The checks the stress programs end with must see the faults they are there for.
#include "Invariantes.h"

#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/common/ContabilFixture.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

// Leaves one batch in a closed month and one in the month after it, so that the rules on lines,
// headers, balances and carried openings all have rows to look at.
class InvariantesTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO')");
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL) VALUES ('01', ?, '001')",
            {QDate(2025, 1, 1)});
        lote("A", "N");
        linha("A", 1, {2025, 1, 10}, "1110100001", "100", "D");
        linha("A", 2, {2025, 1, 10}, "2110100001", "100", "C");
        // Must come before the closing: January then holds 100 on each account, and the closing
        // carries 100 and -100 into February. A failed ASSERT here keeps the test body from
        // running on half-made books.
        ASSERT_EQ(EfetivaLotes({"01", "001", "A"}, false).efetivados, QStringList{"A"});
        ASSERT_EQ(FechaPeriodo("01", {2025, 1, 1}).desfecho, DesfechoFechamento::Concluido);
        lote("B", "N");
        // The sides are swapped against batch A, so 2110100001 has a debit of 30 in February; the
        // first damage below turns it into 31.
        linha("B", 1, {2025, 2, 3}, "1110100001", "30", "C");
        linha("B", 2, {2025, 2, 3}, "2110100001", "30", "D");
        ASSERT_EQ(EfetivaLotes({"01", "001", "B"}, false).efetivados, QStringList{"B"});
    }
};

} // namespace

// The undamaged books are checked first; otherwise a text found later could come from the fixture
// and not from the damage.
TEST_F(InvariantesTest, SoundBooksPassAndEachKindOfDamageIsNamed) {
    EXPECT_EQ(test::VerificaInvariantes(banco()), QStringList{});
    const struct {
        const char* dano;
        const char* sql;
        const char* falha;
    } casos[] = {
        {"a debit added to a balance", "UPDATE SALDOCONTABIL SET DEBITO = DEBITO + 1 WHERE MES = '2025-02-01 00:00:00' "
                                       "AND CODIGOCONTA = '2110100001'",
         "saldo 001/2110100001 02/2025: gravado D 31.00"},
        {"an effectuated line lost", "DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'B' AND LINHALOTE = '00002'",
         "lote efetivado 001/B sem equilíbrio"},
        {"a batch across two months", "UPDATE LOTEDETALHE SET DATALANCAMENTO = '2025-03-03 00:00:00' WHERE "
                                      "CODIGOLOTE = 'B' AND LINHALOTE = '00002'",
         "lote efetivado 001/B em dois meses"},
        {"an opening not carried", "UPDATE SALDOCONTABIL SET SALDOANTERIOR = 0 WHERE MES = '2025-02-01 00:00:00'",
         "mês fechado 01/2025 conta 001/1110100001: saldo final 100.00, saldo anterior do mês seguinte 0.00"},
        {"a header counting fewer lines", "UPDATE LOTECONTABIL SET QTDELINHAS = 1 WHERE CODIGOLOTE = 'B'",
         "lote efetivado 001/B: cabeçalho com 1 linha(s) e 30.00, as linhas são 2 e somam 30.00"},
        {"a header with another total", "UPDATE LOTECONTABIL SET VALOR = 25 WHERE CODIGOLOTE = 'A'",
         "lote efetivado 001/A: cabeçalho com 2 linha(s) e 25.00, as linhas são 2 e somam 100.00"},
        {"a header never written", "UPDATE LOTECONTABIL SET QTDELINHAS = NULL, VALOR = NULL WHERE CODIGOLOTE = 'A'",
         "lote efetivado 001/A: cabeçalho com nulo linha(s) e nulo"},
        {"a header's dates narrower than its lines",
         "UPDATE LOTECONTABIL SET DATAPRIMEIRA = '2025-02-04 00:00:00' WHERE CODIGOLOTE = 'B'",
         "lote 001/B: cabeçalho com as datas 04/02/2025 a 03/02/2025, as linhas vão de 03/02/2025 a 03/02/2025"},
        {"a row left all zero", "INSERT INTO SALDOCONTABIL VALUES ('01', '001', '3110100001', '2025-02-01 00:00:00', "
                                "0, 0, 0)",
         "saldo 001/3110100001 02/2025 todo zerado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dano);
        // Never committed: leaving the loop body undoes the damage, so each case starts from sound
        // books. The check runs on the same connection and therefore sees the change while it is
        // pending.
        db::Transaction t(banco());
        sql(c.sql);
        const QStringList falhas = test::VerificaInvariantes(banco());
        EXPECT_TRUE(!falhas.filter(QString::fromUtf8(c.falha)).isEmpty()) << falhas.join("\n").toStdString();
    }
    // Shows that the last damage was undone as well, and with it that no case leaked into another.
    EXPECT_EQ(test::VerificaInvariantes(banco()), QStringList{});
}
