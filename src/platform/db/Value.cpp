#include "platform/db/Value.h"

#include <QRegularExpression>

namespace zeko::db {

QString Value::toString() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime)
        return v_.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    if (v_.typeId() == QMetaType::QDate) return v_.toDate().toString("yyyy-MM-dd") + " 00:00:00";
    if (v_.typeId() == QMetaType::Double) {
        // Shortest text that reads back the same, never an exponent for amounts.
        const double d = v_.toDouble();
        if (d > 9e14 || d < -9e14) return QString::number(d, 'f', 0);
        return Money::fromDouble(v_.toDouble(), Rounding::HalfAwayFromZero).toPlain(4).remove(QRegularExpression("\\.?0+$"));
    }
    return v_.toString();
}

qint64 Value::toInt() const {
    if (isNull()) return 0;
    bool ok = false;
    qint64 i = v_.toLongLong(&ok);
    if (ok) return i;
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
    case QMetaType::Double:
        return Money::fromDouble(v_.toDouble(), Rounding::HalfAwayFromZero);
    default: {
        auto m = Money::parse(v_.toString());
        return m ? *m : Money();
    }
    }
}

QDateTime Value::toDateTime() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime();
    if (v_.typeId() == QMetaType::QDate) return QDateTime(v_.toDate(), QTime(0, 0));
    const QString s = v_.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
    return dt;
}

} // namespace zeko::db
