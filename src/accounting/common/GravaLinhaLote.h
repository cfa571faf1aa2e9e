#pragma once
// The one statement that writes a new entry line of a batch (LOTEDETALHE),
// typed, imported or generated alike.
#include "platform/db/Fwd.h"

namespace zeko::accounting {

// Origins of an entry line (MANUAL).
inline constexpr char OrigemDigitada = 'S';
inline constexpr char OrigemImportada = 'I';
inline constexpr char OrigemGerada = 'G';

// Inserts the line of `origem`, never altered: `valores` are, in order, company,
// plan, batch, line, account, document, number, unit, centre, application,
// entry and reference dates, amount, sign, the time stamp, the user and the
// blank user of an alteration.
void InsereLinhaLote(db::Database& db, char origem, const db::Params& valores);

} // namespace zeko::accounting
