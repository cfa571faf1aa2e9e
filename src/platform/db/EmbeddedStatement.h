#pragma once
// The database layer's own SQLite statements, for readers that walk a result
// without Qt's values (TextReader): prepared, bound and failed exactly as
// Database prepares, binds and fails its statements.
#include "platform/db/Fwd.h"

#include <QString>

struct sqlite3_stmt;

namespace zeko::db::detail {

// The statement with its values bound; the caller finalizes it.
sqlite3_stmt* prepareEmbedded(Database& db, const QString& sql, const Params& params);
// The failure of the last call on the database's handle, as Database raises it.
[[noreturn]] void failEmbedded(Database& db, const QString& sql);

} // namespace zeko::db::detail
