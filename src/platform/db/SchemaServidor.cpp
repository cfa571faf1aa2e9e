// The schema files as a database server runs them. The files are written for the
// embedded database; what only it needs is written here as the server's
// equivalent: fixed-width columns keep their own type (the server compares CHAR
// without trailing blanks and refuses a longer value by itself), DATETIME is the
// server's DATE (date and time), the refusing triggers become trigger functions,
// the month texts of the views use TO_CHAR, and the embedded planner's figures
// and a table's WITHOUT ROWID are left out.
#include "platform/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaUpgrade.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zeko::db {
namespace {

const char* Source = "zeko-banco";

// Statements of a script without its comments, split at ";" outside quotes; a
// trigger's body (which holds its own ";") stays with its CREATE TRIGGER.
QStringList statementsOf(const QString& script) {
    QStringList out;
    QString cur;
    bool inString = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!inString && c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            cur += '\n';
            continue;
        }
        // A function's body between dollar quotes ("$zeko$ ... $zeko$") stays whole.
        if (!inString && c == '$') {
            static const QRegularExpression tag(R"(\G\$\w*\$)");
            if (const auto m = tag.match(script, i); m.hasMatch()) {
                const qsizetype end = script.indexOf(m.captured(), i + m.capturedLength());
                const qsizetype stop = end < 0 ? script.size() : end + m.capturedLength();
                cur += script.mid(i, stop - i);
                i = stop - 1;
                continue;
            }
        }
        if (c == '\'') inString = !inString;
        if (!inString && c == ';') {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    QStringList merged;
    static const QRegularExpression trigger(R"(^CREATE\s+TRIGGER\b)", QRegularExpression::CaseInsensitiveOption);
    // A server's own trigger (a server-only step) names its function and has no body.
    static const QRegularExpression body(R"(\bBEGIN\b)", QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < out.size(); ++i) {
        QString s = out[i];
        if (trigger.match(s).hasMatch() && body.match(s).hasMatch()) {
            while (i + 1 < out.size() && out[i + 1].compare("END", Qt::CaseInsensitive) != 0) s += ";\n" + out[++i];
            if (i + 1 < out.size()) ++i; // the END
        }
        if (!s.isEmpty()) merged << s;
    }
    return merged;
}

QString triggerFunction(const QString& trigger) { return trigger + "_F"; }

// The text of the schema's refusing triggers, which the embedded database
// reports as a foreign-key refusal.
const char* const ForeignKeyRefusal = "FOREIGN KEY constraint failed";

// A statement of a trigger's body as PL/pgSQL: SQLite's RAISE(ABORT, ...) is an
// exception; the refusals of the schema keep the foreign-key state, so that
// both kinds report them alike.
QString triggerBodyStatement(const QString& stmt) {
    static const QRegularExpression raise(R"(^SELECT\s+RAISE\s*\(\s*ABORT\s*,\s*'([^']*)'\s*\)$)",
                                          QRegularExpression::CaseInsensitiveOption);
    if (const auto m = raise.match(stmt.trimmed()); m.hasMatch()) {
        const QString state = m.captured(1) == ForeignKeyRefusal ? "23503" : "P0001";
        return QString("RAISE EXCEPTION '%1' USING ERRCODE = '%2';").arg(m.captured(1), state);
    }
    return stmt.trimmed() + ";";
}

QString translated(const QString& stmt) {
    // A trigger: BEFORE or AFTER a change, with or without a condition; its body
    // (statements split at ";") runs in a function of its own.
    static const QRegularExpression trigger(
        R"(^CREATE\s+TRIGGER\s+(\w+)\s+(BEFORE|AFTER)\s+(DELETE|INSERT|UPDATE(?:\s+OF\s+[\w\s,]+?)?)\s+ON\s+(\w+)\s+)"
        R"((?:FOR\s+EACH\s+ROW\s+)?(?:WHEN\s+(.*?)\s+)?BEGIN\s+(.*?)\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = trigger.match(stmt); m.hasMatch()) {
        const QString name = m.captured(1), when = m.captured(2).toUpper(), event = m.captured(3).simplified(),
                      table = m.captured(4), condition = m.captured(5).trimmed();
        const QString indent = condition.isEmpty() ? "  " : "    ";
        QString body;
        for (const QString& part : m.captured(6).split(';', Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty()) body += indent + triggerBodyStatement(part) + "\n";
        if (!condition.isEmpty()) body = "  IF " + condition + " THEN\n" + body + "  END IF;\n";
        const QString row = when == "AFTER" ? "NULL" : event.startsWith("DELETE", Qt::CaseInsensitive) ? "OLD"
                                                                                                       : "NEW";
        return QString("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $zeko$\nBEGIN\n%2  RETURN %3;\nEND\n"
                       "$zeko$;\nCREATE TRIGGER %4 %5 %6 ON %7 FOR EACH ROW EXECUTE FUNCTION %1()")
            .arg(triggerFunction(name), body, row, name, when, event, table);
    }
    static const QRegularExpression dropTrigger(R"(^DROP\s+TRIGGER\s+(IF\s+EXISTS\s+)?(\w+)\s*$)",
                                                QRegularExpression::CaseInsensitiveOption);
    if (const auto m = dropTrigger.match(stmt); m.hasMatch())
        return QString("DROP FUNCTION IF EXISTS %1() CASCADE").arg(triggerFunction(m.captured(2)));
    QString s = stmt;
    static const QRegularExpression nextMonth(R"(strftime\s*\(\s*'%Y%m'\s*,\s*([\w.]+)\s*,\s*'\+1 month'\s*\))",
                                              QRegularExpression::CaseInsensitiveOption);
    s.replace(nextMonth, "TO_CHAR(ADD_MONTHS(\\1, 1), 'YYYYMM')");
    static const QRegularExpression month(R"(strftime\s*\(\s*'%Y%m'\s*,\s*([\w.]+)\s*\))",
                                          QRegularExpression::CaseInsensitiveOption);
    s.replace(month, "TO_CHAR(\\1, 'YYYYMM')");
    // A subquery in FROM needs a name on the server.
    static const QRegularExpression unnamed(R"(^(CREATE\s+VIEW\b.*\bFROM\s*\(.*\))(\s*GROUP\s+BY\s+[^()]*)$)",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    s.replace(unnamed, "\\1 ZK_SUB\\2");
    static const QRegularExpression datetime(R"(\bDATETIME\b)", QRegularExpression::CaseInsensitiveOption);
    s.replace(datetime, "DATE");
    // How the embedded database lays a table's rows out; the server has no such choice.
    static const QRegularExpression withoutRowid(R"(\)\s*WITHOUT\s+ROWID\s*$)", QRegularExpression::CaseInsensitiveOption);
    s.replace(withoutRowid, ")");
    return s;
}

} // namespace

QStringList schemaStatements(const QString& script) { return statementsOf(script); }

QStringList serverSchemaStatements(const QString& script) {
    QStringList out;
    for (const QString& stmt : statementsOf(script)) {
        // The embedded planner's own tables.
        if (stmt.contains("sqlite_", Qt::CaseInsensitive)) continue;
        const QString t = translated(stmt);
        // A trigger gives its function and the trigger itself.
        if (t.startsWith("CREATE FUNCTION") && !stmt.startsWith("CREATE FUNCTION", Qt::CaseInsensitive)) {
            const qsizetype at = t.indexOf("$zeko$;\n");
            out << t.left(at + 6) << t.mid(at + 8);
        } else {
            out << t;
        }
    }
    return out;
}

QStringList serverTables(Database& db) {
    QStringList out;
    for (Recordset rs = db.snapshot("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES "
                                    "WHERE TABLE_SCHEMA = CURRENT_SCHEMA() ORDER BY 1");
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toString().trimmed().toUpper();
    return out;
}

void createServerDatabase(Database& db, const std::vector<SchemaStep>& steps) {
    if (db.embedded()) throw std::logic_error("createServerDatabase on the embedded database");
    // Only an empty database: a second creation must not mix with existing data.
    if (const QStringList tables = serverTables(db); !tables.isEmpty())
        throw DbError(ErrOpenFailed,
                      QString::fromUtf8("O banco de dados já tem tabelas (%1): crie o sistema num banco vazio.")
                          .arg(tables.mid(0, 10).join(", ") + (tables.size() > 10 ? ", ..." : "")),
                      Source);
    Transaction t(db);
    for (const QString& path : schemaFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(ErrOpenFailed, "Esquema ilegível: " + path, Source);
        try {
            db.executeScript(QString::fromUtf8(f.readAll()));
        } catch (const DbError& e) {
            throw DbError(e.number(), QFileInfo(path).fileName() + ": " + e.description(), e.source(), e.sql());
        }
    }
    db.execute("CREATE TABLE VERSAOESQUEMA (VERSAO INTEGER NOT NULL)");
    applySchemaSteps(db, BaseSchemaVersion, steps);
    t.commit();
}

} // namespace zeko::db
