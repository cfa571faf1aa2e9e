#pragma once
// Backslashes of paths kept in the database (doubled before a path enters SQL
// text for servers that read "\" as an escape, collapsed when read back), and
// the decimal remainder of a division.
#include "platform/money/Money.h"

#include <QString>

namespace zeko {

// "C:\A\" -> "C:\\A\\"; changes the text in place and returns it.
QString& DobraBarras(QString& texto);
// Every pair of backslashes becomes one; a single one stays.
QString& SimplificaBarras(QString& texto);

// p - q * trunc(p / q) in decimal arithmetic: 7,5 by 2 gives 1,5; -7 by 2 gives -1.
// A zero divisor raises error 11.
Money RestoDivisao(const Money& dividendo, const Money& divisor);

} // namespace zeko
