#pragma once
// The validity dates of the registers shared by every company (referential
// accounts, cost codes): each blank or a valid date, written back "DDMMYYYY";
// the end not later than the server's today nor before the start.
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

namespace zeko::taxfiles {

// A refusal and the field it concerns (none: the date passed).
struct RecusaData {
    QString texto;
    QLineEdit* campo = nullptr;
};
RecusaData ConfereDataInicial(QLineEdit* inicial);
RecusaData ConfereDataFinal(QLineEdit* inicial, QLineEdit* final);
// The field's date; empty when blank, invalid when it is no date.
std::optional<QDate> DataDoCampo(const QLineEdit* campo);

} // namespace zeko::taxfiles
