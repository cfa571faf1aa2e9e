/*
 * Turns the schema scripts compiled into the program into a working embedded database, and answers
 * from the same scripts how many decimals a column has. createEmbeddedDatabase creates the file,
 * opens it and, in one transaction, loads the scripts through forEachSchemaFile, which rewrites
 * each with prepareSchemaSql, and then applies the later steps. columnScale runs no SQL: it
 * replays the text of scripts and steps once and keeps the result for the process.
 */
#include "platform/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Value.h"
#include "platform/sys/ArquivoDono.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zeko::db {

QString prepareSchemaSql(const QString& ddl) {
    static const QRegularExpression column(
        R"(^(\s*)([A-Za-z_][A-Za-z0-9_]*)\s+(NCHAR|CHAR|NVARCHAR|VARCHAR2|VARCHAR)\s*\(\s*(\d+)\s*\)(.*)$)",
        QRegularExpression::CaseInsensitiveOption);
    // A number wider than its column is refused, as on the servers.
    static const QRegularExpression numeric(
        R"(^(\s*)([A-Za-z_][A-Za-z0-9_]*)\s+((?:NUMERIC|DECIMAL)\s*\(\s*(\d+)\s*,\s*(\d+)\s*\))(.*)$)",
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    // Works on one line at a time, so a column definition is rewritten only when it starts its own
    // line; other lines pass through unchanged.
    for (const QString& line : ddl.split('\n')) {
        if (const auto n = numeric.match(line); n.hasMatch()) {
            // Digits left of the decimal point: NUMERIC(15,2) gives 13, so the check below becomes
            // abs(column) < 1e13.
            const int inteiros = n.captured(4).toInt() - n.captured(5).toInt();
            // Wider than a double keeps: no numeric affinity, so the exact decimal
            // bound as text stays as it was written (and numbers stay numbers).
            const QString tipo = n.captured(4).toInt() > MaxExactDigits ? QStringLiteral("BLOB") : n.captured(3);
            out << QString("%1%2 %3 CHECK (abs(%2) < 1e%4)%5")
                       .arg(n.captured(1), n.captured(2), tipo, QString::number(inteiros), n.captured(6));
            continue;
        }
        const auto m = column.match(line);
        if (!m.hasMatch()) {
            out << line;
            continue;
        }
        const QString name = m.captured(2);
        // For example, NOME CHAR(40) NOT NULL becomes NOME CHAR(40) COLLATE RTRIM CHECK
        // (length(NOME) <= 40) NOT NULL. SQLite does not enforce the width in the type, so the
        // check has to.
        out << QString("%1%2 %3(%4) COLLATE RTRIM CHECK (length(%2) <= %4)%5")
                   .arg(m.captured(1), name, m.captured(3).toUpper(), m.captured(4), m.captured(5));
    }
    return out.join('\n');
}

QStringList schemaFiles() {
    QDir dir(":/schema");
    // Not recursive, so scripts in subfolders are left out; the sort by name sets the load order.
    QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString& f : files) f = dir.filePath(f);
    return files;
}

void forEachSchemaFile(const std::function<void(const QString& sql)>& run) {
    for (const QString& path : schemaFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(ErrOpenFailed, "Esquema ilegível: " + path, "zeko-banco");
        try {
            run(prepareSchemaSql(QString::fromUtf8(f.readAll())));
        } catch (const DbError& e) {
            // Number, source and statement are kept and only the description gains the file name,
            // so callers can still tell errors apart by number.
            throw DbError(e.number(), QFileInfo(path).fileName() + ": " + e.description(), e.source(), e.sql());
        }
    }
}

int columnScale(const QString& table, const QString& column) {
    // Built on the first call and then reused. The text is read in load order, so a later
    // definition of a column replaces an earlier one.
    static const QHash<QString, int> escalas = [] {
        static const QRegularExpression cria(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))",
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression altera(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN)",
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression renomeia(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+RENAME\s+TO\s+(\w+))",
                                                 QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression numero(R"(^\s*(\w+)\s+(?:NUMERIC|DECIMAL)\s*\(\s*\d+\s*,\s*(\d+)\s*\))",
                                               QRegularExpression::CaseInsensitiveOption);
        QHash<QString, int> m;
        QString tabela;
        auto le = [&](const QString& sql) {
            for (const QString& linha : sql.split('\n')) {
                if (const auto c = cria.match(linha); c.hasMatch()) {
                    tabela = c.captured(1).toUpper();
                    // The table is being defined afresh, so what was known of it goes; the dot in
                    // the prefix keeps ITEM from clearing ITEMS.
                    for (auto it = m.begin(); it != m.end();)
                        it = it.key().startsWith(tabela + '.') ? m.erase(it) : std::next(it);
                } else if (const auto a = altera.match(linha); a.hasMatch()) {
                    tabela = a.captured(1).toUpper();
                } else if (const auto r = renomeia.match(linha); r.hasMatch()) {
                    const QString de = r.captured(1).toUpper() + '.', para = r.captured(2).toUpper() + '.';
                    QHash<QString, int> novo;
                    // With ITEM_N renamed to ITEM, the old ITEM entries are dropped and
                    // ITEM_N.VALOR is kept as ITEM.VALOR.
                    for (auto it = m.cbegin(); it != m.cend(); ++it)
                        if (!it.key().startsWith(para))
                            novo.insert(it.key().startsWith(de) ? para + it.key().mid(de.size()) : it.key(), it.value());
                    m = novo;
                } else if (const auto n = numero.match(linha); n.hasMatch() && !tabela.isEmpty()) {
                    m.insert(tabela + '.' + n.captured(1).toUpper(), n.captured(2).toInt());
                }
            }
        };
        for (const QString& path : schemaFiles()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) le(QString::fromUtf8(f.readAll()));
        }
        for (const SchemaStep& passo : schemaSteps())
            if (!passo.serverOnly()) le(passo.sql);
        return m;
    }();
    return escalas.value(table.toUpper() + '.' + column.toUpper(), -1);
}

void loadSchema(Database& db) {
    forEachSchemaFile([&db](const QString& sql) { db.executeScript(sql); });
}

void createEmbeddedDatabase(const QString& path, const std::vector<SchemaStep>& steps) {
    if (QFileInfo::exists(path))
        throw DbError(ErrOpenFailed, "O arquivo já existe: " + path, "zeko-banco");
    {
        // Its user's alone: SQLite gives its log and shared-memory files the
        // database file's mode.
        QFile f(path);
        if (!sys::AbreSoDono(f, QIODevice::WriteOnly))
            throw DbError(ErrOpenFailed, "Não foi possível criar " + path + ": " + f.errorString(), "zeko-banco");
    }
    // The try starts only after the file has been created, so the cleanup does not delete a
    // database that the existence check found.
    try {
        OpenOptions criacao;
        criacao.creating = true;
        auto db = Database::open(EmbeddedServerKind, "DATABASE=" + QFileInfo(path).absoluteFilePath() + ";",
                                 QString(), criacao);
        UpgradeMode mode(*db);
        Transaction t(*db);
        loadSchema(*db);
        applySchemaSteps(*db, BaseSchemaVersion, steps);
        t.commit();
    } catch (...) {
        // Unwinding has already destroyed the transaction and then the connection, so the
        // half-made file and its WAL companions can go; left behind, the file would make the next
        // attempt stop at the existence check.
        QFile::remove(path);
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        throw;
    }
}

} // namespace zeko::db
