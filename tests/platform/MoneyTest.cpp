/*
 * Checks money held as a 64-bit count of ten-thousandths, so 1234.56 is 12345600 units. Text,
 * doubles and arithmetic go in and are compared mostly as raw units, which shows an error of a
 * single unit that formatted text could hide. Malformed text comes back as an empty optional,
 * while a value out of range throws MoneyError. The tests share no state and can run in any order.
 */
#include "platform/money/Money.h"

#include <gtest/gtest.h>

using zeko::Money;
using zeko::MoneyError;
using zeko::Rounding;

TEST(Money, ParsesBrazilianAndPlainText) {
    struct Case {
        const char* text;
        bool br;
        // Empty when the text must be refused, which differs from a valid zero such as "0,00004".
        std::optional<int64_t> units;
    };
    // In Brazilian text a lone dot is read by the digits after it: "1.234" groups thousands and
    // gives 1234, but "12.5" is twelve and a half. A fifth decimal is rounded, so "0,00005"
    // becomes 1 unit.
    const Case cases[] = {
        {"1.234,56", true, 12345600},
        {"1234,56", true, 12345600},
        {"-0,01", true, -100},
        {"12.5", true, 125000},
        {"1.234", true, 12340000},
        {"1.234.567", true, 12345670000},
        {"0,00005", true, 1},
        {"0,00004", true, 0},
        {"", true, std::nullopt},
        {"12a", true, std::nullopt},
        {"1,2,3", true, std::nullopt},
        {"-", true, std::nullopt},
        {"1234.5678", false, 12345678},
        {"-0.0001", false, -1},
        {"1,5", false, std::nullopt},
        {"922337203685477.5807", false, INT64_MAX},
    };
    for (const Case& c : cases) {
        const auto m = c.br ? Money::parseBr(c.text) : Money::parse(c.text);
        // Stops the test on a mismatch, so the comparison below never dereferences an empty
        // expectation.
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.text;
        if (m) {
            EXPECT_EQ(m->units(), *c.units) << c.text;
        }
    }
}

TEST(Money, OverflowIsAnErrorNeverAWrap) {
    // One unit past INT64_MAX, the value the parsing table still accepts.
    EXPECT_THROW(Money::parse("922337203685477.5808"), MoneyError);
    EXPECT_THROW(Money::parse("99999999999999999999"), MoneyError);
    const Money max = Money::fromUnits(INT64_MAX);
    const Money min = Money::fromUnits(INT64_MIN);
    EXPECT_THROW(max + Money::fromUnits(1), MoneyError);
    EXPECT_THROW(min + Money::fromUnits(-1), MoneyError);
    EXPECT_THROW(min - Money::fromUnits(1), MoneyError);
    EXPECT_THROW(max - Money::fromUnits(-1), MoneyError);
    // Extreme operands are fine when the result fits. Subtracting by negating the right side would
    // break the next line, since -INT64_MIN has no int64_t value.
    EXPECT_EQ((max + min).units(), -1);
    EXPECT_EQ((min - min).units(), 0);
    EXPECT_THROW(max.multipliedBy(2), MoneyError);
    EXPECT_THROW(Money::fromDouble(1e300, Rounding::HalfAwayFromZero), MoneyError);
    EXPECT_THROW(Money::fromInteger(1).dividedBy(Money()), MoneyError);
}

TEST(Money, FormatsWithAndWithoutThousands) {
    struct Case {
        int64_t units;
        int decimals;
        const char* br;
        const char* plain;
    };
    // Dropped digits round and may carry: 999999 units is 99.9999, printed as 100,00 at two
    // places.
    const Case cases[] = {
        {12345600, 2, "1.234,56", "1234.56"},
        {-100, 2, "-0,01", "-0.01"},
        {0, 2, "0,00", "0.00"},
        {1234567890000, 2, "123.456.789,00", "123456789.00"},
        {125, 2, "0,01", "0.01"},
        {-125, 2, "-0,01", "-0.01"},
        {12345678, 4, "1.234,5678", "1234.5678"},
        {12345678, 0, "1.235", "1235"},
        {12345678, 3, "1.234,568", "1234.568"},
        {-99999999999999900, 2, "-9.999.999.999.999,99", "-9999999999999.99"},
        {999999, 2, "100,00", "100.00"},
    };
    for (const Case& c : cases) {
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(m.toBr(c.decimals), QString(c.br)) << c.units;
        EXPECT_EQ(m.toPlain(c.decimals), QString(c.plain)) << c.units;
    }
    EXPECT_EQ(Money::fromUnits(12345600).toBr(2, false), "1234,56");
}

TEST(Money, RoundingModesAtTheHalfCentavo) {
    struct Case {
        int64_t units;
        Rounding mode;
        int64_t expected;
    };
    // A centavo is 100 units, so 50 and 150 are ties: HalfEven takes 0.5 centavo to 0 and 1.5 to
    // 2.
    const Case cases[] = {
        {50, Rounding::HalfAwayFromZero, 100},
        {-50, Rounding::HalfAwayFromZero, -100},
        {50, Rounding::HalfEven, 0},
        {150, Rounding::HalfEven, 200},
        {49, Rounding::HalfAwayFromZero, 0},
        {99, Rounding::TowardZero, 0},
        {-99, Rounding::TowardZero, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromUnits(c.units).rounded(2, c.mode).units(), c.expected) << c.units;
}

TEST(Money, DoublesFromTheDatabaseReadBackExactly) {
    EXPECT_EQ(Money::fromDouble(0.285, Rounding::HalfAwayFromZero).units(), 2850);
    EXPECT_EQ(Money::fromDouble(1234567.89, Rounding::HalfAwayFromZero).units(), 12345678900);
    // In binary this sum is slightly off -0.3, yet must land on -3000 exactly.
    EXPECT_EQ(Money::fromDouble(-0.1 - 0.2, Rounding::HalfAwayFromZero).units(), -3000);
    EXPECT_EQ(Money::fromDouble(0.00005, Rounding::HalfAwayFromZero).units(), 1);
}

TEST(Money, ScalesByRatesWithNamedRounding) {
    const Money amount = *Money::parse("100.00");
    const Money rate = *Money::parse("0.0365");
    // Both factors carry the scale, so one must be divided out: 1000000 × 365 / 10000 = 36500
    // units.
    EXPECT_EQ(amount.multipliedBy(rate).toPlain(2), "3.65");
    EXPECT_EQ(Money::parse("10")->dividedBy(*Money::parse("3")).toPlain(4), "3.3333");
    // Four places show every stored digit, so the rounding seen is the division's own: 6666.67
    // units gives 6667, or 6666 toward zero.
    EXPECT_EQ(Money::parse("2")->dividedBy(*Money::parse("3")).toPlain(4), "0.6667");
    EXPECT_EQ(Money::parse("2")->dividedBy(*Money::parse("3"), Rounding::TowardZero).toPlain(4), "0.6666");
}
