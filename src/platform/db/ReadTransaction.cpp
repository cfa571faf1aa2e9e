#include "platform/db/ReadTransaction.h"

#include "platform/db/Database.h"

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

SnapshotTransaction::SnapshotTransaction(Database& db) : db_(db) {
    const bool aberta = db_.transactionDepth() > 0;
    db_.beginTrans(); // the embedded database: BEGIN IMMEDIATE, its writer's lock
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
