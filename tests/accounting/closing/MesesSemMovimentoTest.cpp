// The month the closing window proposes.
#include "accounting/closing/MesesSemMovimento.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

TEST(PrimeiroMesAberto, OMesAbertoOuOSeguinteQuandoOFechamentoDeImplantacaoOCobre) {
    const struct {
        QDate mesAtual, implantacao, proposto;
    } casos[] = {
        {QDate(2026, 12, 1), QDate(2026, 11, 30), QDate(2026, 12, 1)},
        {QDate(2026, 12, 1), QDate(), QDate(2026, 12, 1)},
        {QDate(2020, 3, 1), QDate(2019, 12, 31), QDate(2020, 3, 1)},
        // The closing date of the parameters window: its month takes no entry.
        {QDate(2025, 12, 31), QDate(2025, 12, 31), QDate(2026, 1, 1)},
        // A closing date within the month leaves the rest of it open.
        {QDate(2025, 12, 15), QDate(2025, 12, 15), QDate(2025, 12, 1)},
        {QDate(2025, 12, 15), QDate(2025, 12, 10), QDate(2025, 12, 1)},
        // A month closed or reopened is the open one, later implantation date or not.
        {QDate(2026, 3, 1), QDate(2026, 6, 30), QDate(2026, 3, 1)},
        {QDate(2025, 11, 30), QDate(2026, 6, 30), QDate(2025, 12, 1)},
        {QDate(), QDate(2026, 6, 30), QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PrimeiroMesAberto(c.mesAtual, c.implantacao), c.proposto)
            << c.mesAtual.toString("yyyy-MM-dd").toStdString() << " " << c.implantacao.toString("yyyy-MM-dd").toStdString();
}

} // namespace
} // namespace zeko::accounting
