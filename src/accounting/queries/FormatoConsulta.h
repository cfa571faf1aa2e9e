#pragma once
// How the query grids write their figures: amounts "##,###,##0.00" with the
// Brazilian marks ("1.234,56", "-0,50", "0,00"), counts "##,###,##0", dates
// "dd/MM/yyyy", and the account code laid into the company's mask.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

namespace zeko::accounting {

QString FormataValor(Money valor);
QString FormataQuantidade(qint64 n);
QString FormataData(const QDate& data);
// "Janeiro/2024": the month name and four-digit year of a date.
QString MesAno(const QDate& data);
// The reading of a sign: "D" is a debit, any other sign a credit.
inline bool EhDebito(const QString& sinal) { return sinal.trimmed() == QLatin1String("D"); }

inline const QString SemHistorico = QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO");

} // namespace zeko::accounting
