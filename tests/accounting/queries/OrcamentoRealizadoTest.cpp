// Budget against actual over the hand-computed chart of BalanceteFixture plus a
// few budget rows: the roll-up by code as text ("0" and "01" take
// "0100000001", "1" does not), the month's and the year's movement from the
// stored balances or the entry lines, the budget of the month apart from the
// months before it, and the all-zero rule.
#include "accounting/queries/BalanceteFixture.h"
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/OrcamentoRealizado.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

// "code|month|year|revenue month|expense month|revenue year|expense year" per line.
QStringList texto(const std::vector<LinhaOrcamento>& linhas) {
    QStringList r;
    for (const LinhaOrcamento& l : linhas)
        r << QStringList{l.conta.trimmed(), FormataValor(l.movimentoMes), FormataValor(l.acumuladoAno),
                         FormataValor(l.receitaMes), FormataValor(l.despesaMes), FormataValor(l.receitaAno),
                         FormataValor(l.despesaAno)}
                 .join('|');
    return r;
}

class OrcamentoRealizado : public test::Balancete {
protected:
    void SetUp() override {
        test::Balancete::SetUp();
        db_.db().execute("INSERT INTO CCORCAMENTO (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, REFERENCIA, RECEITA, DESPESAS)"
                         " VALUES ('01', '001', '0100000001', '2024-03-01 00:00:00', 10, 0),"
                         " ('01', '001', '0100000001', '2024-01-01 00:00:00', 1, 0),"
                         " ('01', '001', '1100000001', '2024-03-01 00:00:00', 0, 20.5),"
                         " ('01', '001', '1100000001', '2024-02-01 00:00:00', 3, 0),"
                         " ('01', '001', '1100000002', '2024-03-01 00:00:00', 0, 4.5),"
                         " ('01', '001', '1100000001', '2024-04-01 00:00:00', 99, 99),"
                         " ('01', '001', '1100000001', '2023-03-01 00:00:00', 77, 77),"
                         " ('02', '001', '1100000001', '2024-03-01 00:00:00', 55, 55)");
    }
    std::vector<LinhaOrcamento> le(SaldoInicial acumulado, QDate mes = QDate(2024, 3, 1), QString grauFinal = "5",
                                   QString grauInicial = "1") {
        CriteriosOrcamento c;
        c.empresa = "01";
        c.plano = "001";
        c.contas = {QString(10, ' '), "ZZZZZZZZZZ"};
        c.graus = {grauInicial, grauFinal};
        c.mes = mes;
        c.acumulado = acumulado;
        return LeOrcamentoRealizado(db_.db(), c);
    }
};

TEST_F(OrcamentoRealizado, MonthYearAndBudgetRolledUpByCodeAsText) {
    // From the entry lines: the open batch counts, so "2100000001" has the 5,00
    // of March the stored balances lack; "1100000003" and "1200000002" are all
    // zero and left out.
    EXPECT_EQ(texto(le(SaldoInicial::Calculado)),
              QStringList({"0|5,00|5,00|10,00|0,00|1,00|0,00", "01|5,00|5,00|10,00|0,00|1,00|0,00",
                           "0100000001|5,00|5,00|10,00|0,00|1,00|0,00", "1|150,55|150,55|0,00|25,00|3,00|0,00",
                           "11|-349,45|-349,45|0,00|25,00|3,00|0,00",
                           "1100000001|150,55|-149,45|0,00|20,50|3,00|0,00",
                           "1100000002|-500,00|-200,00|0,00|4,50|0,00|0,00", "12|500,00|500,00|0,00|0,00|0,00|0,00",
                           "1200000001|500,00|500,00|0,00|0,00|0,00|0,00", "2|-155,55|-155,55|0,00|0,00|0,00|0,00",
                           "2100000001|-155,55|-155,55|0,00|0,00|0,00|0,00"}));
}

TEST_F(OrcamentoRealizado, EffectuatedYearAgainstCalculated) {
    // The year from the stored balances: the open batch of March is in the
    // month's movement but not in the year's; "1200000001" moved only in it.
    const QStringList efetivo = texto(le(SaldoInicial::Efetivo, QDate(2024, 3, 1), "5", "5"));
    EXPECT_EQ(efetivo, QStringList({"0100000001|5,00|5,00|10,00|0,00|1,00|0,00",
                                    "1100000001|150,55|-149,45|0,00|20,50|3,00|0,00",
                                    "1100000002|-500,00|0,00|0,00|4,50|0,00|0,00",
                                    "1200000001|500,00|0,00|0,00|0,00|0,00|0,00",
                                    "2100000001|-155,55|-150,55|0,00|0,00|0,00|0,00"}));
    // Top grades only: each with its whole group.
    EXPECT_EQ(texto(le(SaldoInicial::Calculado, QDate(2024, 3, 1), "1", "1")),
              QStringList({"0|5,00|5,00|10,00|0,00|1,00|0,00", "1|150,55|150,55|0,00|25,00|3,00|0,00",
                           "2|-155,55|-155,55|0,00|0,00|0,00|0,00"}));
}

TEST_F(OrcamentoRealizado, JanuaryYearEqualsItsMonth) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                     " DATALANCAMENTO, VALOR, SINAL) VALUES"
                     " ('01', '001', 'L4', '00002', '1100000003', '2024-01-31 00:00:00', 12.34, 'D')");
    // The December 2023 lines stay out of the year; January's budget is the month's, none the year's.
    EXPECT_EQ(texto(le(SaldoInicial::Calculado, QDate(2024, 1, 1), "5", "5")),
              QStringList({"0100000001|0,00|0,00|1,00|0,00|0,00|0,00",
                           "1100000003|12,34|12,34|0,00|0,00|0,00|0,00"}));
}

} // namespace
} // namespace zeko::accounting
