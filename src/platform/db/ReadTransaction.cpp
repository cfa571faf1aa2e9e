#include "platform/db/ReadTransaction.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <utility>

namespace zeko::db {
namespace {

// A server transaction just begun reads at one moment where its dialect knows
// how. A server of the dialect that does not know the level (Oracle's own)
// reads statement by statement, as without it.
void UmMomento(Database& db) {
    if (db.dialect() != Dialect::Oracle) return;
    try {
        db.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    } catch (const DbError&) {
        db.rollback();
        db.beginTrans();
    }
}

} // namespace

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    if (db_.transactionDepth() > 0) {
        db_.beginTrans();
        return;
    }
    if (db_.embedded()) {
        // BEGIN IMMEDIATE would take the writer's lock for the whole read: a
        // deferred transaction keeps the moment of its first read instead.
        db_.execute("BEGIN DEFERRED");
        propria_ = true;
        return;
    }
    db_.beginTrans();
    UmMomento(db_); // before the transaction's first statement
}

ReadTransaction::~ReadTransaction() {
    try {
        if (propria_) db_.execute("ROLLBACK");
        else db_.rollback();
    } catch (...) {
    }
}

TabelasTrabalho::TabelasTrabalho(Database& db, const QStringList& tabelas) : db_(db) {
    if (!db_.embedded()) return;
    static const QRegularExpression tabela("^\\s*CREATE\\s+TABLE\\s+", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indice("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?",
                                           QRegularExpression::CaseInsensitiveOption);
    try {
        for (const QString& t : tabelas) {
            // The table before its indexes.
            Recordset r = db_.snapshot("SELECT type, sql FROM main.sqlite_master WHERE type IN ('table', 'index') AND "
                                       "tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY type DESC ",
                                       {t});
            for (; !r.eof(); r.moveNext()) {
                QString sql = r.field(1).toString();
                if (r.field(0).toString() == "table") {
                    db_.execute(sql.replace(tabela, "CREATE TEMP TABLE "));
                    criadas_ << t;
                } else {
                    const QRegularExpressionMatch m = indice.match(sql);
                    if (m.hasMatch()) db_.execute("CREATE " + m.captured(1) + "INDEX temp." + sql.mid(m.capturedEnd()));
                }
            }
        }
    } catch (...) {
        apaga();
        throw;
    }
}

TabelasTrabalho::~TabelasTrabalho() { apaga(); }

void TabelasTrabalho::apaga() {
    if (criadas_.isEmpty()) return;
    // Dropping them journals every page they hold (the staged ledger's size
    // in memory): the connection's own tables, no one reads them again.
    QString modo;
    try {
        modo = db_.snapshot("PRAGMA temp.journal_mode").field(0).toString();
        db_.snapshot("PRAGMA temp.journal_mode = OFF");
    } catch (...) {
    }
    for (const QString& t : std::exchange(criadas_, {})) try {
            db_.execute("DROP TABLE temp." + t);
        } catch (...) {
        }
    try {
        if (!modo.isEmpty()) db_.snapshot("PRAGMA temp.journal_mode = " + modo);
    } catch (...) {
    }
}

SnapshotTransaction::SnapshotTransaction(Database& db, const TabelasTrabalho&) : db_(db) {
    const bool aberta = db_.transactionDepth() > 0;
    db_.beginDeferred();
    if (!aberta && !db_.embedded()) UmMomento(db_);
}

SnapshotTransaction::~SnapshotTransaction() {
    if (done_) return;
    try {
        db_.rollback();
    } catch (...) {
    }
}

void SnapshotTransaction::commit() {
    db_.commitTrans();
    done_ = true;
}

} // namespace zeko::db
