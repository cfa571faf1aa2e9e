#pragma once
// One field of a fetched row. NULL reads as empty text, zero or no date, as the
// windows expect of the recordsets they were written for.
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"
#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace zeko::db {

// Amounts on the embedded database are held as the double nearest their decimal
// text; a decimal of up to 15 significant digits (every value of a NUMERIC(15,2)
// column) has a double of its own, and this gives the decimal back: plain text,
// "." as decimal mark, no exponent. Larger values give their nearest 15 digits.
QString decimalText(double value);
constexpr int MaxExactDigits = 15;
// A server's decimal text as the embedded database gives the same number: a
// whole number as an integer, one of up to 15 digits as the double that stands
// for it, any other as its text (trailing zeros of the decimals dropped).
QVariant serverDecimal(QString text);
// Significant digits of an amount ("0.05" has 1, "1234.5" has 5).
int significantDigits(Money value);

class Value {
public:
    Value() = default;
    explicit Value(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return v_.isNull() || !v_.isValid(); }
    QString toString() const;
    qint64 toInt() const;
    double toDouble() const;
    // The four-decimal amount of a numeric column (text columns are parsed with ".");
    // a number beyond Money's range is a MoneyError, never zero.
    Money toMoney() const;
    // Dates are stored as "YYYY-MM-DD HH:MM:SS" text on the embedded database.
    // A date is read from its digits, with no local-time conversion: that
    // conversion costs a system call per value and never moves a calendar day.
    QDateTime toDateTime() const;
    QDate toDate() const;
    const QVariant& raw() const { return v_; }

private:
    QVariant v_;
};

// A value bound to a "?" of a statement. Money and dates are turned into what the
// server kind stores when the statement runs.
class Param {
public:
    Param(const QString& s) : v_(s) {}
    Param(const char* s) : v_(QString::fromUtf8(s)) {}
    Param(int i) : v_(i) {}
    Param(qint64 i) : v_(i) {}
    Param(long i) : v_(qint64(i)) {}
    Param(Money m) : isMoney_(true), money_(m) {}
    Param(const QDate& d) : v_(d) {}
    Param(const QDateTime& d) : v_(d) {}
    Param(std::nullptr_t) {}
    static Param fromVariant(const QVariant& v) {
        Param p(nullptr);
        p.v_ = v;
        return p;
    }

    bool isMoney() const { return isMoney_; }
    Money money() const { return money_; }
    const QVariant& value() const { return v_; }

private:
    QVariant v_;
    bool isMoney_ = false;
    Money money_;
};

} // namespace zeko::db
