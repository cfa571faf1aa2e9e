#pragma once
// Money: a fixed-point amount with four decimals held in 64 bits, the way the
// currency values of the database are kept ("1.234,56" is 12345600 units).
// It is never built from a double without naming the rounding.
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace zeko {

class MoneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Rounding {
    HalfAwayFromZero,
    HalfEven,
    TowardZero
};

class Money {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }
    static Money fromInteger(int64_t whole);
    // Exact decimal text with "." as decimal mark and an optional leading "-":
    // "1234.5", "-0.0001". More than four decimals are rounded half away from zero.
    static std::optional<Money> parse(const QString& text);
    // Text as typed by a Brazilian user: "1.234,56", "1234,56", "-12". A "." followed by
    // exactly three digits and no "," afterwards is a thousands mark; otherwise "."
    // is the decimal mark ("12.5").
    static std::optional<Money> parseBr(const QString& text);
    static Money fromDouble(double value, Rounding mode);

    int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / Scale; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    Money abs() const;

    // Rounds to the given number of decimals (0..4).
    Money rounded(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;

    // "1234.5600" style text with "." (decimals 0..4, no thousands mark).
    QString toPlain(int decimals = 2) const;
    // "1.234,56" style text; thousands marks optional.
    QString toBr(int decimals = 2, bool thousands = true) const;

    // Inline: sums run once per figure of every roll-up.
    Money operator+(Money o) const {
        int64_t r;
        if (__builtin_add_overflow(units_, o.units_, &r)) foraDoLimite();
        return fromUnits(r);
    }
    Money operator-(Money o) const {
        int64_t r;
        if (__builtin_sub_overflow(units_, o.units_, &r)) foraDoLimite();
        return fromUnits(r);
    }
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    // Scales by an exact decimal factor (a rate or quotation) with the named rounding.
    Money multipliedBy(const Money& factor, Rounding mode = Rounding::HalfAwayFromZero) const;
    Money dividedBy(const Money& divisor, Rounding mode = Rounding::HalfAwayFromZero) const;
    Money multipliedBy(int64_t n) const;

    auto operator<=>(const Money&) const = default;
    bool operator==(const Money&) const = default;

private:
    [[noreturn]] static void foraDoLimite(); // a MoneyError
    int64_t units_ = 0;
};

} // namespace zeko
