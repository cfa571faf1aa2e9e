/*
 * Brings an existing database to the schema version this program knows, from numbered SQL steps
 * held in the program's resources. The found version is compared with the last step's number:
 * equal ends the work, newer is refused, older is upgraded inside one transaction. An embedded
 * database from before the base version is first matched against a base schema built in memory,
 * and then the later steps run on it. The new version is written last, so it stands only beside
 * the changes it describes. UpgradeMode has to be set before the transaction opens and outlive it.
 */
#include "platform/db/SchemaUpgrade.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace zeko::db {
namespace {

const char* Source = "DAO.Database";

// On a server the version is the one row of this table, created with the
// schema by the database's administrator.
const char* const ServerVersionTable = "VERSAOESQUEMA";

DbError noServerVersion() {
    return DbError(ErrOpenFailed,
                   QString::fromUtf8("O banco de dados não informa a versão do esquema (tabela %1, coluna VERSAO): "
                                     "o administrador do banco deve criá-la com a versão em que o banco está.")
                       .arg(QLatin1String(ServerVersionTable)),
                   Source);
}

DbError newerThanProgram(int database, int program) {
    return DbError(ErrOpenFailed,
                   QString::fromUtf8("O banco de dados está na versão %1 do esquema, mais nova que a deste programa "
                                     "(%2): use um programa da versão do banco.")
                       .arg(database)
                       .arg(program),
                   Source);
}

// Versions must run without gap or repeat from the one after the base. If the base were 5, files
// 0006 and 0008 would stop at the second, reported as the one that should be 0007. An empty list
// passes.
void checkNumbering(const std::vector<SchemaStep>& steps) {
    int expected = BaseSchemaVersion + 1;
    for (const SchemaStep& s : steps) {
        if (s.version != expected)
            throw DbError(ErrOpenFailed,
                          QString::fromUtf8("Passos do esquema mal numerados: %1 deveria ser o passo %2.")
                              .arg(s.name)
                              .arg(expected, 4, 10, QChar('0')),
                          Source);
        ++expected;
    }
}

// The steps in name order, with their texts or with their names alone.
std::vector<SchemaStep> readSteps(bool texts = true) {
    // Four digits with leading zeros make name order and number order the same, which the
    // numbering check relies on.
    static const QRegularExpression name(R"(^(\d{4})-.+\.sql$)");
    QDir dir(":/schema/passos");
    std::vector<SchemaStep> steps;
    for (const QString& file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        const auto m = name.match(file);
        QFile f(dir.filePath(file));
        // Without texts the file is never opened, as the && stops before open(). A badly named
        // .sql file is an error rather than skipped, so that a step cannot go missing unnoticed.
        if (!m.hasMatch() || (texts && !f.open(QIODevice::ReadOnly)))
            throw DbError(ErrOpenFailed, QString::fromUtf8("Passo do esquema ilegível: ") + file, Source);
        steps.push_back({m.captured(1).toInt(), file, texts ? QString::fromUtf8(f.readAll()) : QString()});
    }
    checkNumbering(steps);
    return steps;
}

// A statement's text as the database keeps it, without comments, case or
// layout, so that only a real difference of definition counts.
QString normalized(const QString& sql) {
    // Blanks survive only between two word characters: "create table T ( a int )" and "CREATE
    // TABLE T(A INT)" both come out as the latter.
    auto word = [](QChar c) { return c.isLetterOrNumber() || c == '_'; };
    QString out;
    bool blank = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == '-' && next == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            // The skip stops on the newline, which the loop's own ++i then passes over; the flag
            // stands in for it, so words on both sides of a comment stay apart.
            blank = true;
        } else if (c == '/' && next == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            // Left on the closing slash, for ++i to step past. An unclosed comment takes the rest
            // of the text.
            i = end < 0 ? sql.size() : end + 1;
            blank = true;
        } else if (c.isSpace()) {
            blank = true;
        } else {
            if (blank && !out.isEmpty() && word(out.back()) && word(c)) out += ' ';
            blank = false;
            // Case and blanks inside a literal are part of the definition. A doubled quote needs
            // no special case: 'it''s' is read as two literals side by side and comes out
            // unchanged.
            if (c == '\'') {
                // A literal as written.
                qsizetype end = sql.indexOf('\'', i + 1);
                if (end < 0) end = sql.size() - 1;
                out += sql.mid(i, end - i + 1);
                i = end;
            } else {
                out += c.toUpper();
            }
        }
    }
    return out;
}

// Makes a name usable as an SQL identifier whatever it contains: a"b becomes "a""b".
QString quoted(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// One row of sqlite_schema. For an index or trigger, table is the one it belongs to; for a table
// it is its own name.
struct SchemaObject {
    QString type, name, table, sql;
};

// Indexes SQLite makes itself for PRIMARY KEY and UNIQUE have no sql and are left out, as they
// come with their table. The escape makes the underscore literal instead of a wildcard. Rowid
// order lets matchBase replay the definitions in the order the base stored them.
const char* const ObjectsSql = "SELECT type, name, tbl_name, sql FROM sqlite_schema "
                               "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite~_%' ESCAPE '~' ORDER BY rowid";

// The base schema in a database of its own, in memory, to compare with.
class Reference {
public:
    Reference() {
        if (sqlite3_open(":memory:", &h_) != SQLITE_OK) fail("memória");
        forEachSchemaFile([this](const QString& sql) { exec(sql); });
    }
    ~Reference() { sqlite3_close(h_); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    std::vector<std::vector<QString>> rows(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) fail(sql);
        std::vector<std::vector<QString>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<QString> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The pointer is good only until the next step, so the text is copied at once.
                // NULL becomes a null QString.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                row.push_back(t ? QString::fromUtf8(t) : QString());
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    void exec(const QString& sql) {
        char* err = nullptr;
        if (sqlite3_exec(h_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString text = QString::fromUtf8(err ? err : "erro");
            // Freed before fail(), which throws and never comes back here; the message has been
            // copied by then.
            sqlite3_free(err);
            fail(text);
        }
    }
    [[noreturn]] void fail(const QString& what) {
        throw DbError(ErrOdbcCallFailed, QString::fromUtf8("Esquema base: ") + what, Source);
    }
    sqlite3* h_ = nullptr;
};

// Both overloads give the same shape, so the reference and the real database can be compared name
// by name.
std::vector<SchemaObject> objectsOf(Reference& ref) {
    std::vector<SchemaObject> out;
    for (const auto& r : ref.rows(ObjectsSql)) out.push_back({r[0], r[1], r[2], r[3]});
    return out;
}

std::vector<SchemaObject> objectsOf(Database& db) {
    std::vector<SchemaObject> out;
    for (Recordset rs = db.snapshot(ObjectsSql); !rs.eof(); rs.moveNext())
        out.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                       rs.field(3).toString()});
    return out;
}

QStringList columnsOf(const std::vector<std::vector<QString>>& tableInfo) {
    QStringList out;
    for (const auto& r : tableInfo) out << r[1];
    return out;
}

// A table whose definition differs is made anew with today's definition and
// its rows copied column by column; a column today's schema no longer has
// would lose data, and the upgrade is refused instead.
void rebuild(Database& db, Reference& ref, const SchemaObject& today) {
    QStringList old;
    for (Recordset rs = db.snapshot("PRAGMA table_info(" + quoted(today.name) + ")"); !rs.eof(); rs.moveNext())
        old << rs.field(1).toString();
    const QStringList current = columnsOf(ref.rows("PRAGMA table_info(" + quoted(today.name) + ")"));
    QStringList common;
    for (const QString& c : old) {
        // SQLite ignores case in column names. The check runs before the rename, so a refusal
        // leaves this table untouched.
        if (!current.contains(c, Qt::CaseInsensitive))
            throw DbError(ErrOdbcCallFailed,
                          QString::fromUtf8("a tabela %1 tem a coluna %2, que o esquema atual não tem")
                              .arg(today.name, c),
                          Source);
        // Only columns found on both sides are listed. With old (A, B) and today's (A, B, C), A
        // and B are copied and C takes its default; if C is NOT NULL without a default, the copy
        // fails and the upgrade with it.
        common << quoted(c);
    }
    const QString kept = quoted("zeko_antiga_" + today.name);
    // The rename frees the name for today's definition. It relies on the legacy_alter_table
    // setting of UpgradeMode: without it, references in other tables would follow the old table to
    // its temporary name and be lost at the drop.
    db.execute("ALTER TABLE " + quoted(today.name) + " RENAME TO " + kept);
    db.executeScript(today.sql);
    const QString list = common.join(", ");
    db.execute("INSERT INTO " + quoted(today.name) + " (" + list + ") SELECT " + list + " FROM " + kept);
    // The indexes moved with the renamed table and go with it here, which is why matchBase lists
    // the indexes only after the tables are done. With foreign keys on, this drop would first
    // delete the rows and act on those that refer to them.
    db.execute("DROP TABLE " + kept);
}

// A database made before versions were kept (by any earlier build) gets the
// base's tables, columns, keys, indexes, views, triggers and planner figures;
// what the base does not name (tables of the suite's other modules) stays.
void matchBase(Database& db) {
    Reference ref;
    const std::vector<SchemaObject> wanted = objectsOf(ref);
    QHash<QString, const SchemaObject*> byName;
    QSet<QString> tables;
    for (const SchemaObject& o : wanted) {
        // Keys are in upper case because SQLite names ignore case. The pointers lead into wanted,
        // which must stay unchanged while byName is in use.
        byName.insert(o.name.toUpper(), &o);
        if (o.type == "table") tables.insert(o.name.toUpper());
    }
    // Views and triggers hold no data: ours are made again at the end.
    for (const SchemaObject& o : objectsOf(db)) {
        // A trigger on one of the base's tables goes even when the base does not know its name,
        // while a view goes only by name.
        const bool ours = byName.contains(o.name.toUpper()) || tables.contains(o.table.toUpper());
        if (o.type == "trigger" && ours) db.execute("DROP TRIGGER " + quoted(o.name));
        else if (o.type == "view" && byName.contains(o.name.toUpper())) db.execute("DROP VIEW " + quoted(o.name));
    }
    QHash<QString, SchemaObject> present;
    for (const SchemaObject& o : objectsOf(db)) present.insert(o.name.toUpper(), o);
    for (const SchemaObject& o : wanted) {
        if (o.type != "table") continue;
        try {
            const auto it = present.constFind(o.name.toUpper());
            // A missing table is created, a differing one rebuilt, and one with the same
            // normalized text left alone.
            if (it == present.constEnd()) db.executeScript(o.sql);
            else if (normalized(it->sql) != normalized(o.sql)) rebuild(db, ref, o);
        } catch (const DbError& e) {
            throw DbError(e.number(), QString::fromUtf8("tabela %1: %2").arg(o.name, e.description()), Source,
                          e.sql());
        }
    }
    // Indexes of our tables as the base has them, and only those.
    present.clear();
    // From here present holds only the indexes that already match. One with a changed definition
    // is dropped, stays out of present and is therefore created again below.
    for (const SchemaObject& o : objectsOf(db)) {
        if (o.type != "index" || !tables.contains(o.table.toUpper())) continue;
        const SchemaObject* w = byName.value(o.name.toUpper());
        if (w && w->type == "index" && normalized(w->sql) == normalized(o.sql)) present.insert(o.name.toUpper(), o);
        else db.execute("DROP INDEX " + quoted(o.name));
    }
    for (const SchemaObject& o : wanted)
        if ((o.type == "index" && !present.contains(o.name.toUpper())) || o.type == "view" || o.type == "trigger")
            db.executeScript(o.sql);
    // The planner's figures for a large company, where the database has none of
    // its own for that index.
    const auto figures = ref.rows("SELECT tbl, idx, stat FROM sqlite_stat1");
    if (!figures.empty()) {
        // The name sqlite_stat1 is reserved, so CREATE TABLE cannot make it; ANALYZE does, and
        // naming the schema table spares reading the data tables.
        if (db.snapshot("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'").eof())
            db.execute("ANALYZE sqlite_schema");
        // IS also matches a NULL idx, the entry of a table without an index, where = would never
        // be true and the row would be added again.
        for (const auto& f : figures)
            db.execute("INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT ?, ?, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE tbl = ? AND idx IS ?)",
                       {f[0], f[1], f[2], f[0], f[1]});
    }
}

} // namespace

const std::vector<SchemaStep>& schemaSteps() {
    // Read with their texts on the first call and kept, so the returned reference stays valid.
    static const std::vector<SchemaStep> steps = readSteps();
    return steps;
}

int programSchemaVersion(const std::vector<SchemaStep>& steps) {
    checkNumbering(steps);
    // The numbering was just checked, so the last step has the highest version.
    return steps.empty() ? BaseSchemaVersion : steps.back().version;
}

int schemaVersion(Database& db) {
    // SQLite keeps this number in the database file, and it is 0 until something sets it.
    if (db.embedded()) return db.snapshot("PRAGMA user_version").field(0).toInt();
    // Asked with no table of its own in the outer statement: PostgreSQL's driver
    // would follow a row of one table with a question on that table's columns.
    try {
        Recordset rs = db.snapshot(QString("SELECT (SELECT VERSAO FROM %1 LIMIT 1), (SELECT 1 FROM %1 LIMIT 1)")
                                       .arg(QLatin1String(ServerVersionTable)));
        // The second column tells an empty table, where it is NULL, from one that has its row. An
        // empty table and a failed query both end in the error below.
        if (!rs.eof() && !rs.field(1).isNull()) return rs.field(0).toInt();
    } catch (const DbError&) {
    }
    throw noServerVersion();
}

void setSchemaVersion(Database& db, int version) {
    if (db.embedded()) {
        db.execute(QString("PRAGMA user_version = %1").arg(version));
        return;
    }
    const QString table = QLatin1String(ServerVersionTable);
    // No row changed means the table is empty, and the row is inserted.
    if (db.execute("UPDATE " + table + " SET VERSAO = ?", {version}) == 0)
        db.execute("INSERT INTO " + table + " (VERSAO) VALUES (?)", {version});
}

UpgradeMode::UpgradeMode(Database& db) : db_(db) {
    // Inside a transaction the foreign keys could not be turned off.
    if (db_.transactionDepth() != 0) throw std::logic_error("UpgradeMode inside a transaction");
    if (!db_.embedded()) return;
    // Remembered so that the destructor turns the keys on again only where they were on.
    foreignKeys_ = db_.snapshot("PRAGMA foreign_keys").field(0).toInt() != 0;
    db_.execute("PRAGMA foreign_keys = OFF");
    db_.execute("PRAGMA legacy_alter_table = ON");
}

UpgradeMode::~UpgradeMode() {
    if (!db_.embedded()) return;
    // An exception leaving a destructor would end the program, so a failure to restore is
    // swallowed.
    try {
        db_.execute("PRAGMA legacy_alter_table = OFF");
        if (foreignKeys_) db_.execute("PRAGMA foreign_keys = ON");
    } catch (...) {
    }
}

void applySchemaSteps(Database& db, int from, const std::vector<SchemaStep>& steps) {
    for (const SchemaStep& s : steps) {
        // With from at 7, steps 6 and 7 are passed over and 8 runs. A step meant for the other
        // kind of database is skipped too, yet the version recorded at the end still counts it.
        if (s.version <= from || (s.serverOnly() && db.embedded()) || (s.embeddedOnly() && !db.embedded())) continue;
        try {
            db.executeScript(db.embedded() ? prepareSchemaSql(s.sql) : s.sql);
        } catch (const DbError& e) {
            throw DbError(e.number(), s.name + ": " + e.description(), Source, e.sql());
        }
    }
    // Enforcement was off while the steps ran, so broken references show up only here. The check
    // covers the whole database: rows orphaned before the upgrade stop it as well. Only the first
    // one is named.
    if (db.embedded()) {
        if (Recordset rs = db.snapshot("PRAGMA foreign_key_check"); !rs.eof())
            throw DbError(ErrReferential,
                          QString::fromUtf8("linhas de %1 sem a linha de %2 a que se referem")
                              .arg(rs.field(0).toString(), rs.field(2).toString()),
                          Source);
    }
    setSchemaVersion(db, programSchemaVersion(steps));
}

void upgradeSchemaWhenOlder(Database& db) {
    static const int program = programSchemaVersion(readSteps(false));
    // Compared with != so that a newer database also reaches upgradeSchema, which refuses it.
    if (schemaVersion(db) != program) upgradeSchema(db);
}

void upgradeSchema(Database& db, const std::vector<SchemaStep>& steps) {
    const int program = programSchemaVersion(steps);
    // A first look without a transaction, so that a database already up to date takes no write
    // lock.
    if (const int found = schemaVersion(db); found == program) return;
    else if (found > program) throw newerThanProgram(found, program);
    // Declared before the transaction and so destroyed after it: SQLite ignores a change of
    // foreign_keys while a transaction is open, and restoring it earlier would have no effect.
    UpgradeMode mode(db);
    Transaction t(db);
    // Read again under the write lock: another station may have upgraded it.
    const int found = schemaVersion(db);
    if (found > program) throw newerThanProgram(found, program);
    if (found < program) {
        try {
            if (found < BaseSchemaVersion) {
                // Only the embedded database can be compared with the base.
                if (!db.embedded()) throw noServerVersion();
                matchBase(db);
            }
            // A database below the base has just been matched to it, so it continues from the
            // base: found at 0 with a base of 5, the first step to run is 6.
            applySchemaSteps(db, std::max(found, BaseSchemaVersion), steps);
        } catch (const DbError& e) {
            // The throw skips the commit. The inner error's number gives way to ErrOpenFailed,
            // while its description and SQL are carried along.
            throw DbError(ErrOpenFailed,
                          QString::fromUtf8("O banco de dados não pôde ser atualizado da versão %1 para a versão %2 "
                                            "do esquema (%3). O banco não foi alterado.")
                              .arg(found)
                              .arg(program)
                              .arg(e.description()),
                          Source, e.sql());
        }
    }
    t.commit();
}

} // namespace zeko::db
