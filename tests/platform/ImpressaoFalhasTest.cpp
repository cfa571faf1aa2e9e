// What a failing comparison prints: the values as text, never the bytes of the
// object nor the address of a literal.
#include "platform/money/Money.h"
#include "platform/ui/Messages.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// The message of the one failure `comparacao` reports.
std::string FalhaDe(const std::function<void()>& comparacao) {
    // Filled by the reporter below, so it has to outlive that inner scope.
    testing::TestPartResultArray falhas;
    {
        // While this object lives, failures raised on this thread land in the array instead of
        // failing the running test. Its destructor puts the previous reporter back, so the checks
        // made after the call count again.
        testing::ScopedFakeTestPartResultReporter captura(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
        comparacao();
    }
    // Any count other than one gives a marker instead of a message: a comparison that passes
    // yields "<0 falhas>", which holds none of the expected texts and so fails the case.
    return falhas.size() == 1 ? falhas.GetTestPartResult(0).message() : "<" + std::to_string(falhas.size()) + " falhas>";
}

} // namespace

TEST(ImpressaoFalhas, PrintsValuesAsText) {
    struct Caso {
        const char* nome;
        std::function<void()> comparacao;
        // Texts that must all appear in the message, in any order: one for each side of the
        // comparison.
        std::vector<std::string> mostra;
    };
    const Money maior = *Money::parseBr("9.999.999.999.999,99");
    // Each pair is unequal on purpose, since only a failing comparison prints. In the bytes case a
    // lone C9 stays distinct from the literal's UTF-8 pair C3 89, and the enumeration numbers are
    // computed, so renumbering them breaks nothing here.
    const Caso casos[] = {
        {"text and literal", [] { EXPECT_EQ(QString::fromUtf8("joão"), "JOÃO"); }, {"\"joão\"", "\"JOÃO\""}},
        {"literal first", [] { EXPECT_EQ("ÉVORA", QString::fromUtf8("Évora")); }, {"\"ÉVORA\"", "\"Évora\""}},
        {"bytes and literal", [] { EXPECT_EQ(QByteArray("\xC9VORA"), "ÉVORA"); }, {"\"\\xC9VORA\"", "\"\\xC3\\x89VORA\""}},
        {"dates",
         [] { EXPECT_EQ(QDate(2024, 12, 31), QDate(2025, 1, 1)); },
         {"QDate(2024-12-31)", "QDate(2025-01-01)"}},
        {"a null date", [] { EXPECT_EQ(QDate(), QDate(2024, 2, 29)); }, {"QDate()", "QDate(2024-02-29)"}},
        {"times", [] { EXPECT_EQ(QTime(23, 59, 59), QTime(0, 0)); }, {"QTime(23:59:59.000)", "QTime(00:00:00.000)"}},
        {"moments",
         [] { EXPECT_EQ(QDateTime(QDate(2024, 1, 31), QTime(8, 30)), QDateTime()); },
         {"QDateTime(2024-01-31 08:30:00.000)", "QDateTime()"}},
        {"enumerations",
         [] { EXPECT_EQ(ui::MsgResult::Yes, ui::MsgResult::No); },
         {"zeko::ui::MsgResult(" + std::to_string(int(ui::MsgResult::Yes)) + ")",
          "zeko::ui::MsgResult(" + std::to_string(int(ui::MsgResult::No)) + ")"}},
        {"amounts",
         [maior] { EXPECT_EQ(maior, -maior); },
         {"Money(9999999999999.9900)", "Money(-9999999999999.9900)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string falha = FalhaDe(c.comparacao);
        // The message also quotes the compared expressions, but QDate(2024, 12, 31) in the source
        // cannot pass for the printed QDate(2024-12-31).
        for (const std::string& m : c.mostra) EXPECT_NE(falha.find(m), std::string::npos) << m << " in\n"
                                                                                          << falha;
        // GoogleTest's own wording for a character pointer and for a type it has no printer for.
        for (const char* nunca : {"pointing to", "byte object"})
            EXPECT_EQ(falha.find(nunca), std::string::npos) << nunca << " in\n"
                                                            << falha;
    }
}
