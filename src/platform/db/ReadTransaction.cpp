#include "platform/db/ReadTransaction.h"

#include "platform/db/Database.h"

namespace zeko::db {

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
    if (db_.dialect() != Dialect::Oracle) return;
    // Before the transaction's first statement. A server of the dialect that
    // does not know the level (Oracle's own) reads statement by statement, as
    // without this transaction.
    try {
        db_.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    } catch (const DbError&) {
        db_.rollback();
        db_.beginTrans();
    }
}

ReadTransaction::~ReadTransaction() {
    try {
        if (propria_) db_.execute("ROLLBACK");
        else db_.rollback();
    } catch (...) {
    }
}

} // namespace zeko::db
