/*
 * Table-driven checks of the two readers of typed budget fields, which need no database.
 * LeValorOrcamento returns an amount together with an error text, empty when the amount is
 * accepted; LeMesOrcamento returns the first day of the month, or an invalid date when the digits
 * are refused.
 */
#include "accounting/chart/OrcamentoCampos.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

TEST(OrcamentoCampos, AmountsReadWithBrazilianMarks) {
    struct Caso {
        const char* texto;
        const char* valor; // plain text of the amount read; empty when refused
        const QString& erro;
    };
    const QString aceito;
    const Caso casos[] = {
        {"1.234,56", "1234.56", aceito},
        {"1.234", "1234.00", aceito}, // a thousands mark, not 1,234
        {"1234,5", "1234.50", aceito},
        {"  ", "0.00", aceito},
        {"0,00", "0.00", aceito},
        {"9.999.999.999.999,99", "9999999999999.99", aceito},
        {"12,345", "", MsgValorOrcamentoInvalido}, // a fraction of a cent
        {"abc", "", MsgValorOrcamentoInvalido},
        {"12a", "", MsgValorOrcamentoInvalido},
        {"-10", "-10.00", MsgValorOrcamentoNegativo},
        {"-0,01", "-0.01", MsgValorOrcamentoNegativo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ValorOrcamento v = LeValorOrcamento(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.erro, c.erro);
        // Negative amounts are refused yet still read, so -10 is checked for both its message and
        // its value of -10.00; only unreadable texts skip the value.
        if (*c.valor) {
            EXPECT_EQ(v.valor.toPlain(2), c.valor);
        }
    }
    // Past the column: refused with the amount named whole.
    const ValorOrcamento grande = LeValorOrcamento("10.000.000.000.000,00");
    // This is one cent above 9.999.999.999.999,99, the largest amount accepted in the table.
    EXPECT_FALSE(grande.aceito());
    EXPECT_TRUE(grande.erro.contains("10.000.000.000.000,00")) << grande.erro.toStdString();
}

TEST(OrcamentoCampos, MonthOfReference) {
    struct Caso {
        const char* digitos;
        QDate mes;
    };
    // Six digits are month and full year; four are month and two-digit year, where 95 gives 1995
    // and 05 gives 2005. Months 00 and 13, five digits, a slash and an empty text give an invalid
    // date.
    const Caso casos[] = {
        {"032024", QDate(2024, 3, 1)},
        {"1295", QDate(1995, 12, 1)},
        {"1205", QDate(2005, 12, 1)},
        {"132024", QDate()},
        {"002024", QDate()},
        {"", QDate()},
        {"12024", QDate()},
        {"12/2024", QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(LeMesOrcamento(c.digitos), c.mes);
    }
}

} // namespace
} // namespace zeko::accounting
