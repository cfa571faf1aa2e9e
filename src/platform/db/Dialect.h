#pragma once
// The one place that reads the server-kind text of the connection file.
// The embedded kind "SQLITE" speaks the Oracle dialect: the functions the
// Oracle statements use are registered on each embedded connection.
#include <QString>

namespace zeko::db {

enum class Dialect {
    Oracle,
    SqlServer,
    SybaseAny,
    SqlBase,
    Access,
    None
};

Dialect dialectOf(const QString& serverKind);
// True for the embedded database ("SQLITE"); every other kind goes through ODBC.
bool isEmbedded(const QString& serverKind);

inline constexpr const char* EmbeddedServerKind = "SQLITE";

} // namespace zeko::db
