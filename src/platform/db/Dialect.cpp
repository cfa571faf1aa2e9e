#include "platform/db/Dialect.h"

namespace zeko::db {

Dialect dialectOf(const QString& serverKind) {
    const QString& k = serverKind;
    if (k == "ORACLE" || k == EmbeddedServerKind) return Dialect::Oracle;
    if (k == "SQLSERVER" || k == "SYBASESRV") return Dialect::SqlServer;
    if (k == "SYBASEANY") return Dialect::SybaseAny;
    if (k == "SQLBASE") return Dialect::SqlBase;
    if (k == "ACCESS") return Dialect::Access;
    return Dialect::None;
}

bool isEmbedded(const QString& serverKind) {
    return serverKind == QLatin1String(EmbeddedServerKind);
}

} // namespace zeko::db
