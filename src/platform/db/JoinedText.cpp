#include "platform/db/JoinedText.h"

#include "platform/db/Database.h"

namespace zeko::db {

QString orderedJoinSql(const Database& db, const QString& expression, const QString& separator, const QString& from,
                       const QString& order) {
    QString sep = separator;
    sep.replace('\'', "''");
    if (db.embedded())
        return "(SELECT GROUP_CONCAT(ZK_JUNTA, '" + sep + "') FROM (SELECT " + expression + " AS ZK_JUNTA " + from +
               " ORDER BY " + order + ") ZK_JUNTAS)";
    return "(SELECT STRING_AGG(CAST(" + expression + " AS VARCHAR), '" + sep + "' ORDER BY " + order + ") " + from +
           ")";
}

} // namespace zeko::db
