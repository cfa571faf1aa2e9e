// The month the closing window proposes.
#include "accounting/closing/MesesSemMovimento.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

TEST(PrimeiroMesAberto, OMesQueOMesAbertoNomeia) {
    const struct {
        QDate mesAtual, proposto;
    } casos[] = {
        {QDate(2026, 12, 1), QDate(2026, 12, 1)},
        // Parameters recorded with a month's last day or a day within it: that
        // month, which may hold lines dated in it.
        {QDate(2025, 11, 30), QDate(2025, 11, 1)},
        {QDate(2025, 12, 31), QDate(2025, 12, 1)},
        {QDate(2025, 12, 15), QDate(2025, 12, 1)},
        {QDate(), QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PrimeiroMesAberto(c.mesAtual), c.proposto) << c.mesAtual.toString("yyyy-MM-dd").toStdString();
}

} // namespace
} // namespace zeko::accounting
