#pragma once
// The embedded database's tables come from the schema/*.sql files compiled into
// the program, loaded in the order of their names: the base, version 1 of the
// schema. Each later change is a step, schema/passos/NNNN-what.sql, which brings
// a database of version NNNN-1 to NNNN. The version is kept in the database
// (PRAGMA user_version on the embedded file, the row of VERSAOESQUEMA on a
// server); opening an older database applies the steps it lacks.
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::db {

class Database;

// Every fixed-width text column becomes blank-insensitive in comparisons and
// refuses a value longer than its width, as on the servers.
QString prepareSchemaSql(const QString& ddl);
QStringList schemaFiles();
void loadSchema(Database& db);

// A script's statements without comments (a trigger with its body), as written.
QStringList schemaStatements(const QString& script);
// A schema script as PostgreSQL runs it: one statement each, with what only the
// embedded database needs written as the server's equivalent.
QStringList serverSchemaStatements(const QString& script);
// The tables of the connection's own schema on a server, in upper case.
QStringList serverTables(Database& db);

inline constexpr int BaseSchemaVersion = 1;

struct SchemaStep {
    int version = 0;
    QString name; // the file name, for messages
    QString sql;
    // "NNNN-what.servidor.sql": run on a server only (a server-side function);
    // the embedded database takes the version and nothing else.
    bool serverOnly() const { return name.endsWith(QLatin1String(".servidor.sql")); }
    // "NNNN-what.embutido.sql": run on the embedded database only (its own
    // triggers, where a server has statement triggers of its own in another step);
    // a server takes the version and nothing else.
    bool embeddedOnly() const { return name.endsWith(QLatin1String(".embutido.sql")); }
};

// The decimals of a NUMERIC/DECIMAL column of the schema with its steps (names
// in any case); -1 for a column of another type or not in the schema.
int columnScale(const QString& table, const QString& column);

// The steps compiled into the program, in order; numbers that do not follow
// each other from 2 (two steps given the same number by two changes) fail.
const std::vector<SchemaStep>& schemaSteps();
// The version a database has once every step is applied.
int programSchemaVersion(const std::vector<SchemaStep>& steps = schemaSteps());

// Creates a new database file with every table; fails if the file exists. With
// fewer steps it is the schema as it stood at the last one (the upgrade's tests).
void createEmbeddedDatabase(const QString& path, const std::vector<SchemaStep>& steps = schemaSteps());
// Loads the schema, its steps and the version row into an empty server
// database; one that holds tables already is refused, naming them. Fewer steps
// as above.
void createServerDatabase(Database& db, const std::vector<SchemaStep>& steps = schemaSteps());

// 0 for an embedded database made before versions were kept.
int schemaVersion(Database& db);
void setSchemaVersion(Database& db, int version);

// Brings an older database to the program's version: every step it lacks in one
// transaction (a database made before versions is first made equal to the base
// by comparison). A failure leaves the database as it was, with a message naming
// the step; a database newer than the program is refused. Called by
// Database::open; another station upgrading at the same time is waited for.
void upgradeSchema(Database& db, const std::vector<SchemaStep>& steps = schemaSteps());

} // namespace zeko::db
