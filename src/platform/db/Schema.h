#pragma once
// The embedded database's tables come from the schema/*.sql files compiled into
// the program, loaded in the order of their names.
#include <QString>
#include <QStringList>

namespace zeko::db {

class Database;

// Every fixed-width text column becomes blank-insensitive in comparisons and
// refuses a value longer than its width, as on the servers.
QString prepareSchemaSql(const QString& ddl);
QStringList schemaFiles();
void loadSchema(Database& db);
// Creates a new database file with every table; fails if the file exists.
void createEmbeddedDatabase(const QString& path);

} // namespace zeko::db
