#pragma once
// The open database of a running program: the embedded SQLite file or any ODBC
// server, behind one interface. Reads are snapshots; writes report the rows they
// changed; every outside value travels as a bound "?" parameter.
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QSqlDatabase>
#include <atomic>
#include <memory>
#include <utility>

class QSqlQuery;

namespace zeko::db {

class Database;
namespace detail {
class CacheSentencas;
class Sentenca;
struct AcessoBanco;
} // namespace detail

// The rows of a SELECT read as they are walked, never all at once: the readers
// of long results (ledgers, journal) hand them on a page at a time. It holds a
// read of the embedded database open until its last row or its end. Through
// ODBC the rows are fetched at once, as a snapshot's: a server connection may
// not run other statements while one still has rows to give.
class Cursor {
public:
    Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // The next row; false after the last. Database errors propagate.
    bool next();
    // A field of the current row by position.
    Value field(int column) const;
    int fieldCount() const { return int(names_.size()); }
    // The position of a field (any case), -1 when absent.
    int indexOf(const QString& name) const;

    // Walked as a snapshot is: on the first row once asked, then row by row.
    bool eof();
    void moveNext();
    Value field(const QString& name) const;
    Value operator[](const QString& name) const { return field(name); }

private:
    friend class Database;
    Database* db_ = nullptr;
    std::unique_ptr<detail::Sentenca> st_; // embedded: its statement, out of the cache
    bool pendente_ = false;                // its first row, stepped when it opened, not yet handed
    std::unique_ptr<Recordset> todas_;     // ODBC: every row, fetched at once
    QString sql_;
    QStringList names_;
    QHash<QString, int> index_;
    bool linha_ = false;
    bool iniciado_ = false;
};

struct OpenOptions {
    // How long a write waits for a row another station holds before it fails
    // as "record locked".
    int busyTimeoutMs = 5000;
    // An empty embedded file is accepted only when it is being created (its
    // schema is loaded next); otherwise a file must be a database of this system.
    bool creating = false;
};

class Database {
public:
    // serverKind and connectString as read from the connection file; a relative
    // embedded database file is taken from programDir.
    static std::unique_ptr<Database> open(const QString& serverKind, const QString& connectString,
                                          const QString& programDir, OpenOptions options = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& serverKind() const { return serverKind_; }
    Dialect dialect() const { return dialectOf(serverKind_); }
    bool embedded() const { return embedded_; }

    Recordset snapshot(const QString& sql, const Params& params = {});
    // The same rows read as they are walked.
    Cursor cursor(const QString& sql, const Params& params = {});
    // The rows of a SELECT on plain tables read to be changed in the current
    // transaction: no other station writes them until it ends. A server locks
    // them (FOR UPDATE), waiting for a station that changed them and reading
    // what it committed; the embedded database already holds its one writer's
    // lock from the transaction's start.
    Recordset snapshotForUpdate(const QString& sql, const Params& params = {});
    // Runs one statement; returns the number of rows it changed.
    long execute(const QString& sql, const Params& params = {});
    // Runs a script of several statements separated by ";" (schema files).
    void executeScript(const QString& script);

    void beginTrans();
    // A transaction that takes no writer's lock until it writes the shared
    // database: BEGIN DEFERRED on the embedded database (a level inside an
    // open transaction, like beginTrans()); elsewhere as beginTrans().
    void beginDeferred();
    void commitTrans();
    void rollback();
    int transactionDepth() const { return depth_; }

    void close();
    // The server connection broke (the server stopped, the network fell): every
    // later statement fails at once with ErrConnectionLost.
    bool connectionLost() const { return lost_; }
    // True the first time it is asked after the loss: the user is told once.
    bool noticeLoss() { return lost_ && !std::exchange(lossTold_, true); }
    // Whether the database's catalogue holds a table or view of that name
    // (case ignored): a count of a table a module never installed is no error.
    bool hasTable(const QString& name);
    // The SQLite handle of the embedded database (nullptr on ODBC).
    void* sqliteHandle() const;

private:
    friend class Cursor;
    friend struct detail::AcessoBanco;
    friend class OdbcBlockReader;
    friend class GatilhosDesligados;
    Database() = default;
    QSqlQuery run(const QString& sql, const Params& params);
    // A server statement's text as the server takes it, once the connection is
    // found usable and the amounts fit their columns; failures are raised.
    QString serverSql(const QString& sql, const Params& params);
    // The embedded statement of that text out of the cache, its values bound.
    detail::Sentenca prepara(const QString& sql, const Params& params, bool duravel);
    // Its next step: true on a row, false after the last; a failure is raised.
    bool passo(detail::Sentenca& st, const QString& sql);
    [[noreturn]] void fail(const QSqlError& e, const QString& sql);
    // A statement's failure, told apart when it is the connection's.
    [[noreturn]] void failStatement(const QSqlError& e, const QString& sql, const QString& state);
    QVariant bindValue(const Param& p) const;
    void prepareServer(const OpenOptions& options);

    QString connectionName_;
    QString serverKind_;
    bool embedded_ = false;
    bool postgres_ = false;
    bool lost_ = false;
    bool lossTold_ = false;
    int depth_ = 0;
    int gatilhosDesligados_ = 0;
    QSqlDatabase db_;
    std::shared_ptr<detail::CacheSentencas> sentencas_; // embedded
    // The connection met a disk fault; the user was told of it.
    mutable std::atomic<bool> falhaDisco_{false};
    mutable std::atomic<bool> falhaDiscoContada_{false};
};

// Commits only when told; leaving the scope early rolls the work back.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTrans(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        db_.commitTrans();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// A bulk write's statements run within it without the triggers it turns off,
// and the writer does once, after it, what they would have done for each row.
// On the embedded database that is every trigger of the connection (SQLite runs
// a trigger for each row, and has no way to leave one out of a statement); on a
// server, the triggers whose WHEN reads the setting `zeko.gatilhos`. It stands
// inside a transaction: on a server the setting ends with it at the latest.
class GatilhosDesligados {
public:
    explicit GatilhosDesligados(Database& db);
    ~GatilhosDesligados();
    GatilhosDesligados(const GatilhosDesligados&) = delete;
    GatilhosDesligados& operator=(const GatilhosDesligados&) = delete;

private:
    Database& db_;
};

// The message for a server connection that failed, from the driver's answer:
// no driver or data source, a refused login, no such database, a server that
// does not answer; the driver's own text follows.
QString connectionFailure(const QString& driverText);
// The message of a server connection lost while the program runs.
QString connectionLostMessage(const QString& driverText);

// "DATABASE=zeko.db;UID=ctb;" -> the value of one key (any case), empty when absent.
QString connectStringValue(const QString& connectString, const QString& key);

// The connect string handed to the ODBC driver: the user's, with the
// connection's communication and debug logs off unless it names them itself.
QString odbcConnectString(const QString& connectString);

// Driver settings (odbcinst.ini) with every CommLog and Debug switch at 0:
// the driver's global logs, which apply while no connection is open, are read
// by the program from such a private copy of the system's settings.
QString odbcSettingsWithoutLogs(const QString& settings);

// Writes `content` to `file` whole or not at all, readable by its user only; a
// file that already holds it, this user's and for him only, is left as it is.
bool writeOwnerOnlyFile(const QString& file, const QByteArray& content);

} // namespace zeko::db
