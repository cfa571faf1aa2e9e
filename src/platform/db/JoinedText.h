#pragma once
// Texts of several rows joined into one inside a statement. The embedded
// database's GROUP_CONCAT takes no order of its own (its rows come in the order
// of an ordered subquery); the servers' STRING_AGG takes it in the call.
#include <QString>

namespace zeko::db {

class Database;

// A scalar subquery: `expression` over the rows of `from` ("FROM ... WHERE ...",
// which may name the outer query's columns), joined by `separator` in the order
// `order`; NULL when no row has a value. A fixed-width text loses its filling
// blanks on the servers, as every value read from them does.
QString orderedJoinSql(const Database& db, const QString& expression, const QString& separator, const QString& from,
                       const QString& order);

} // namespace zeko::db
