#pragma once
// A batch marked effectuated or open again, with the session's user as the
// one who did it. Runs in the caller's transaction; database errors are raised.
#include "accounting/common/ChaveLote.h"

#include <QDateTime>

namespace zeko::accounting {

// Only an open batch is marked, at `quando`: false when it was effectuated
// meanwhile (never posted twice).
bool MarcaLoteEfetivado(db::Database& db, const ContextoLote& l, const QDateTime& quando);
// Only an effectuated batch is reopened: false when it was open (never
// subtracted twice).
bool MarcaLoteAberto(db::Database& db, const ContextoLote& l);

} // namespace zeko::accounting
