#pragma once
// The accounting calendar: one CALECONTABIL row per month, from the month of
// the earliest effectuated entry to the month after the current one.
#include "common/Avisos.h"

#include <QDate>

namespace zeko::accounting {

// Inserts the months missing at either end of the calendar. A failure does not
// stop the caller: it is handed back to be shown, and the program goes on.
Avisos AtualizaCalendarioContabil();

namespace calendario {
// The same with the end date given (the server's date plus one month above).
Avisos atualizaAte(const QDate& fim);
} // namespace calendario

} // namespace zeko::accounting
