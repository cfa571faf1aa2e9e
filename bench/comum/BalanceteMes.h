#pragma once
// What the accounting and the server benches share: the month argument and the
// month's trial balance of company 01, plan 001, checked for debits = credits.
#include <QDate>
#include <QString>

namespace zeko::bench {

// "AAAA-MM" as the month's first day; anything else throws.
QDate MesDe(const QString& texto);
// Reads the month's trial balance on the open session and prints its totals;
// 1 when it is empty or its analytic debits and credits differ.
int BalanceteDoMes(const QDate& mes);
// The same trial balance with every line written whole (code, description,
// grade, the figures' units) to `arquivo`, to compare two builds' or two
// databases' results; 1 when the file could not be written.
int DespejaBalancete(const QDate& mes, const QString& arquivo);

} // namespace zeko::bench
