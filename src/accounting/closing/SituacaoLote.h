#pragma once
// A batch marked effectuated or open again, with the session's user as the
// one who did it. Runs in the caller's transaction; database errors are raised.
#include <QDateTime>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// Only an open batch is marked, at `quando`: false when it was effectuated
// meanwhile (never posted twice).
bool MarcaLoteEfetivado(db::Database& db, const QString& empresa, const QString& plano, const QString& lote,
                        const QDateTime& quando);
// Only an effectuated batch is reopened: false when it was open (never
// subtracted twice).
bool MarcaLoteAberto(db::Database& db, const QString& empresa, const QString& plano, const QString& lote);

} // namespace zeko::accounting
