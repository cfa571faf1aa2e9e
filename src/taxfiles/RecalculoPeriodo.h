#pragma once
// The values of a month's statement lines worked out from the balances of
// their accounts, in one transaction.
#include "taxfiles/LinhasResultado.h"

#include <utility>
#include <vector>

namespace zeko::taxfiles {

// Whether the month has balance rows (monthly balances) for the accounts of its lines.
bool PeriodoTemSaldos(db::Database& banco, const PeriodoLinhas& p);

// The lines with a balance row for one of their accounts, each with its
// accounts' closing balance (debit positive), from the monthly balances or,
// `semEncerramento`, without the annual closing batch: what the recalculation
// takes, in the order of the lines.
std::vector<std::pair<QString, Money>> SaldosDasLinhas(db::Database& banco, const PeriodoLinhas& p,
                                                       bool semEncerramento);

// Each line with a balance row for one of its accounts takes the absolute
// value of its accounts' closing balance, from the monthly balances or,
// `semEncerramento`, without the annual closing batch; `soSemValor` changes
// only lines whose value is zero. Type and sign stay as typed. Returns the
// lines changed.
int RecalculaPeriodo(db::Database& banco, const PeriodoLinhas& p, bool semEncerramento, bool soSemValor);

} // namespace zeko::taxfiles
