/*
 * Turns one fetched field, held as a QVariant, into text, an integer, a double, an amount or a
 * date. A double becomes text or an amount by way of decimalText, so both start from the same
 * 15-digit decimal and not from the binary value. A date held as text is first cut by position,
 * and what that path does not accept goes to the format parser in dataHoraLenta. NULL is answered
 * before any conversion is tried.
 */
#include "platform/db/Value.h"
#include "platform/db/DataIso.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace zeko::db {

// Fifteen digits hide the binary tail: the double of 0.1 + 0.2 prints as 0.3. Infinity and NaN
// give a null text, which toMoney turns into a default Money.
QString decimalText(double value) {
    if (!std::isfinite(value)) return QString();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string g = buf;
    const size_t e = g.find('e');
    if (e == std::string::npos) return QString::fromLatin1(g.c_str());
    // The exponent form of very small or very large values, written out.
    std::string mantissa = g.substr(0, e);
    const int exponent = std::stoi(g.substr(e + 1));
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    const size_t dot = mantissa.find('.');
    // Where the decimal point falls among the digits once the exponent is applied. 1.5e+20 has it
    // at 1 + 20 = 21, so "15" gains 19 zeros; 1e-05 has it at 1 - 5 = -4, so four zeros go between
    // "0." and the 1.
    const int point = int(dot == std::string::npos ? mantissa.size() : dot) + exponent;
    std::string digits = mantissa;
    if (dot != std::string::npos) digits.erase(dot, 1);
    std::string out;
    if (point <= 0) out = "0." + std::string(size_t(-point), '0') + digits;
    else if (size_t(point) >= digits.size()) out = digits + std::string(size_t(point) - digits.size(), '0');
    else out = digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
    return QString::fromLatin1(((negative ? "-" : "") + out).c_str());
}

QVariant serverDecimal(QString t) {
    // Zeros are dropped only behind a point: 100 keeps its own, while 12.50 becomes 12.5 and 12.00
    // becomes the integer 12.
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    bool ok = false;
    if (!t.contains('.')) {
        const qlonglong i = t.toLongLong(&ok);
        if (ok) return i;
        return t;
    }
    // Leading zeros count too, so 0.05 has three digits here. Counting too many can only leave the
    // number as text, which loses nothing.
    qsizetype digits = 0;
    for (QChar c : t) digits += c.isDigit() ? 1 : 0;
    if (digits > MaxExactDigits) return t;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

int significantDigits(Money value) {
    // Four fixed decimals, then both ends stripped: 100 goes from 100.0000 to 1 and counts one
    // digit; zero counts none.
    QString t = value.abs().toPlain(4);
    t.remove('.');
    while (t.startsWith('0')) t.remove(0, 1);
    while (t.endsWith('0')) t.chop(1);
    return int(t.size());
}

QString Value::toString() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime)
        return v_.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    if (v_.typeId() == QMetaType::QDate) return v_.toDate().toString("yyyy-MM-dd") + " 00:00:00";
    if (v_.typeId() == QMetaType::Double) {
        // The stored decimal, at most four decimals, never an exponent.
        const QString decimal = decimalText(v_.toDouble());
        // Parsing rounds the fifth decimal half away from zero, so 2.00005 gives 2.0001. A value
        // past Money's range, such as 1e15, throws and keeps its decimalText form.
        try {
            if (const std::optional<Money> m = Money::parse(decimal)) {
                // The plain decimal without its trailing zeros, nor a bare point.
                QString t = m->toPlain(4);
                if (t.contains('.')) {
                    // The point stops the loop, so 10.0000 ends as 10 and not as 1.
                    qsizetype n = t.size();
                    while (t[n - 1] == '0') --n;
                    if (t[n - 1] == '.') --n;
                    t.truncate(n);
                }
                return t;
            }
        } catch (const MoneyError&) {
        }
        return decimal;
    }
    return v_.toString();
}

qint64 Value::toInt() const {
    if (isNull()) return 0;
    bool ok = false;
    qint64 i = v_.toLongLong(&ok);
    if (ok) return i;
    // Text with decimals fails as an integer and is cut towards zero here: 12.7 gives 12. Text
    // that is no number gives 0.
    return qint64(v_.toString().trimmed().toDouble());
}

double Value::toDouble() const { return isNull() ? 0.0 : v_.toDouble(); }

Money Value::toMoney() const {
    if (isNull()) return Money();
    switch (v_.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money::fromInteger(v_.toLongLong());
    case QMetaType::Double: {
        const std::optional<Money> m = Money::parse(decimalText(v_.toDouble()));
        return m ? *m : Money();
    }
    default: {
        // An exact decimal (a sum too wide for a double comes as text); one
        // beyond the range is a MoneyError.
        auto m = Money::parse(v_.toString());
        return m ? *m : Money();
    }
    }
}

namespace {

// Reads the first 19 characters as date and time, else the first ten as a date at midnight. Text
// that fits neither gives an invalid QDateTime.
QDateTime dataHoraLenta(const QString& texto) {
    const QString s = texto.trimmed();
    QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
    return dt;
}

} // namespace

QDateTime Value::toDateTime() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime();
    if (v_.typeId() == QMetaType::QDate) return QDateTime(v_.toDate(), QTime(0, 0));
    const QString s = v_.toString();
    // The stored form, parsed once: one local-time conversion instead of the
    // format parser's several.
    if (s.size() >= 19 && s[10] == u' ' && s[13] == u':' && s[16] == u':') {
        // Characters past the nineteenth, such as fractions of a second, are ignored here as in
        // dataHoraLenta.
        const QDate d = DataIso(s);
        const int h = DigitosIso(s, 11, 2), mi = DigitosIso(s, 14, 2), se = DigitosIso(s, 17, 2);
        if (d.isValid() && h >= 0 && mi >= 0 && se >= 0 && QTime::isValid(h, mi, se)) {
            const QTime t(h, mi, se);
            const QDateTime dt(d, t);
            // A time a clock change skips is left to the format parser.
            if (dt.isValid() && dt.time() == t && dt.date() == d) return dt;
        }
    }
    return dataHoraLenta(s);
}

QDate Value::toDate() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime().date();
    if (v_.typeId() == QMetaType::QDate) return v_.toDate();
    const QString s = v_.toString();
    // The calendar day is the text's: no time zone can move it.
    if (s.size() == 10 || (s.size() > 10 && s[10] == u' ')) {
        const QDate d = DataIso(s);
        if (d.isValid()) return d;
    }
    // Text with another separator, such as 2024-05-10T08:30:00, still gets its day from its first
    // ten characters.
    return dataHoraLenta(s).date();
}

} // namespace zeko::db
