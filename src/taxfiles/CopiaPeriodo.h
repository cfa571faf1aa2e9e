#pragma once
// The copy of a period's statement lines into a new period, and the checks of
// the two periods the copy window asks for. The copy is one transaction: it
// happens whole or the new period stays as it was.
#include "taxfiles/LinhasResultado.h"

namespace zeko::taxfiles {

struct OpcoesCopia {
    bool substitui = false; // delete the new period's lines first
    bool contas = true;     // the accounts of the lines too (the new period's accounts are replaced)
    bool valores = true;    // income statement: the previous-period columns take the source values
};

// A period field of the copy: "MMYYYY" or its message; with `anual`, month "00"
// stands for the year (2000 to 3000).
Conferido ConferePeriodoCopia(const QString& digitos, bool anual);

// Whether the period has lines, and whether it has accounts.
bool PeriodoTemLinhas(db::Database& banco, const PeriodoLinhas& p);
bool PeriodoTemContas(db::Database& banco, const PeriodoLinhas& p);

// The lines of `origem` into `novoPeriodo` ("YYYYMM"), the copied accounts
// stamped with the user and the time (to the minute). Lines the new period
// holds already (by their key) are kept unless `substitui`.
void CopiaPeriodo(db::Database& banco, const PeriodoLinhas& origem, const QString& novoPeriodo,
                  const OpcoesCopia& opcoes, const QString& usuario, const QDateTime& agora);

} // namespace zeko::taxfiles
