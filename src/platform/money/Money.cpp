/*
 * Fixed-point amounts: a 64-bit count of units, 10000 to the whole, so four decimals are exact.
 * Arithmetic widens to 128 bits, rounds once in divRound where a division is needed, and narrows
 * through checked, which throws instead of wrapping. Text comes in through parseDigits, which
 * strips the sign and leaves the digits to DigitosDecimais. Both writers call rounded first and
 * then only split the units into whole and fraction.
 */
#include "platform/money/Money.h"
#include "platform/money/DigitosDecimais.h"

#include <cmath>
#include <limits>

namespace zeko {
namespace {

using i128 = __int128;

int64_t checked(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw MoneyError("valor fora do limite");
    return int64_t(v);
}

// Divides with the named rounding; d > 0 is not required.
i128 divRound(i128 n, i128 d, Rounding mode) {
    if (d == 0) throw MoneyError("divisão por zero");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // The quotient is cut towards zero and the remainder has the sign of n. For -25 / 10 they are
    // -2 and -5, a tie: half away from zero gives -3, half even keeps -2.
    i128 q = n / d, r = n % d;
    if (r == 0 || mode == Rounding::TowardZero) return q;
    i128 twice = (r < 0 ? -r : r) * 2;
    bool up = twice > d || (twice == d && (mode == Rounding::HalfAwayFromZero || (q % 2 != 0)));
    // The direction comes from n because q may be 0 and have no sign: -7 / 10 must go to -1.
    if (up) q += (n < 0 ? -1 : 1);
    return q;
}

// Parses digits with one optional decimal mark; returns units at Scale.
std::optional<Money> parseDigits(const QString& s, QChar decimalMark, QChar ignoredMark) {
    QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith('-')) {
        neg = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith('+')) t = t.mid(1).trimmed();
    // A sign with nothing after it is no number.
    if (t.isEmpty()) return std::nullopt;
    // A null QChar has code 0, which DigitosDecimais takes as no character to skip.
    return DigitosDecimais(t, neg, decimalMark.unicode(), ignoredMark.unicode());
}

} // namespace

Money Money::fromInteger(int64_t whole) { return fromUnits(checked(i128(whole) * Scale)); }

std::optional<Money> Money::parse(const QString& text) { return parseDigits(text, '.', QChar()); }

std::optional<Money> Money::parseBr(const QString& text) {
    const QString t = text.trimmed();
    // With a comma, dots before it are skipped wherever they stand: 1.234,56 is 1234.56. A dot
    // after the comma makes the text no number, so 1,234.56 is refused.
    if (t.contains(',')) return parseDigits(t, ',', '.');
    // Without a comma: "1.234" and "1.234.567" are thousands; "12.5" is a decimal.
    const int dots = t.count('.');
    if (dots == 0) return parseDigits(t, ',', QChar());
    const int last = t.lastIndexOf('.');
    if (dots > 1 || t.size() - last - 1 == 3) {
        QString plain = t;
        plain.remove('.');
        return parseDigits(plain, ',', QChar());
    }
    return parseDigits(t, '.', QChar());
}

Money Money::fromDouble(double value, Rounding mode) {
    if (!std::isfinite(value)) throw MoneyError("valor inválido");
    // The range is checked while still in floating point, since converting an out-of-range value
    // to int64_t is undefined.
    long double scaled = (long double)value * Scale;
    if (scaled > (long double)std::numeric_limits<int64_t>::max() ||
        scaled < (long double)std::numeric_limits<int64_t>::min())
        throw MoneyError("valor fora do limite");
    // The double nearest a decimal amount lies within a hair of it: snap first,
    // so that 0.285 read back from the database is 2850 units and not 2849.
    long double snapped = std::nearbyint(scaled * 1000.0L) / 1000.0L;
    long double r;
    switch (mode) {
    case Rounding::TowardZero: r = std::trunc(snapped); break;
    case Rounding::HalfEven: {
        // The floor makes the difference positive for negative amounts too: -2.5 has floor -3 and
        // difference 0.5, and as -3 is odd the result is -2.
        long double f = std::floor(snapped);
        long double diff = snapped - f;
        if (diff > 0.5L) r = f + 1;
        else if (diff < 0.5L) r = f;
        else r = (std::fmod(f, 2.0L) == 0) ? f : f + 1;
        break;
    }
    default: r = std::round(snapped); break;
    }
    return fromUnits(int64_t(r));
}

// The negation is checked, so the lowest int64_t, which has no positive counterpart, is a
// MoneyError.
Money Money::abs() const { return units_ < 0 ? -*this : *this; }

Money Money::rounded(int decimals, Rounding mode) const {
    if (decimals < 0 || decimals > 4) throw MoneyError("casas decimais inválidas");
    i128 step = 1;
    // One step is the last kept decimal in units: two decimals give 100, so 1.2345 (12345 units)
    // becomes 123 steps, 12300 units. Rounding up next to the limit can pass it, hence the check
    // on the product.
    for (int i = decimals; i < 4; ++i) step *= 10;
    return fromUnits(checked(divRound(units_, step, mode) * step));
}

QString Money::toPlain(int decimals) const {
    Money r = rounded(decimals);
    i128 u = r.units_;
    // The sign is taken after rounding, so -0.004 with two decimals prints 0.00 without a minus.
    bool neg = u < 0;
    if (neg) u = -u;
    uint64_t whole = uint64_t(u / Scale);
    uint64_t frac = uint64_t(u % Scale);
    QString s = QString::number(whole);
    if (decimals > 0) {
        // The padding holds the decimals in place: 0.05 leaves 500, which must read 0500 before
        // the first two digits are taken.
        QString f = QString::number(frac).rightJustified(4, '0').left(decimals);
        s += '.' + f;
    }
    return neg ? "-" + s : s;
}

QString Money::toBr(int decimals, bool thousands) const {
    // Written backwards into one buffer: a printed book formats two amounts a
    // line, a million lines.
    const Money r = rounded(decimals);
    i128 u = r.units_;
    const bool neg = u < 0;
    if (neg) u = -u;
    uint64_t whole = uint64_t(u / Scale);
    uint64_t frac = uint64_t(u % Scale);
    char16_t buf[64];
    int n = 64;
    if (decimals > 0) {
        // Rounding has already made these digits zero, so dropping them loses nothing: 0.05 with
        // two decimals goes from 500 to 5 and is written as 05.
        for (int i = decimals; i < 4; ++i) frac /= 10;
        for (int i = 0; i < decimals; ++i) {
            buf[--n] = char16_t(u'0' + frac % 10);
            frac /= 10;
        }
        buf[--n] = u',';
    }
    int digitos = 0;
    // The body runs once even for zero, so 0.50 gets its leading 0. The longest amount needs 15
    // digits, four dots, a comma, four decimals and a sign, well within the 64 places.
    do {
        if (thousands && digitos > 0 && digitos % 3 == 0) buf[--n] = u'.';
        buf[--n] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digitos;
    } while (whole);
    if (neg) buf[--n] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + n), 64 - n);
}

void Money::foraDoLimite() { throw MoneyError("valor fora do limite"); }
Money Money::operator-() const { return fromUnits(checked(-i128(units_))); }

Money Money::multipliedBy(const Money& factor, Rounding mode) const {
    // The product carries the scale twice, so one division by Scale restores it: 1.5 x 0.25 is
    // 15000 x 2500 / 10000 = 3750 units, 0.375.
    return fromUnits(checked(divRound(i128(units_) * factor.units_, Scale, mode)));
}

Money Money::dividedBy(const Money& divisor, Rounding mode) const {
    if (divisor.units_ == 0) throw MoneyError("divisão por zero");
    // Scaling before the division keeps the four decimals: 2 / 3 is 20000 x 10000 / 30000, 6667
    // units when rounded to nearest.
    return fromUnits(checked(divRound(i128(units_) * Scale, divisor.units_, mode)));
}

Money Money::multipliedBy(int64_t n) const { return fromUnits(checked(i128(units_) * n)); }

} // namespace zeko
