#pragma once
// The rows of a server SELECT fetched a block at a time into arrays bound to
// its columns (one driver call per block instead of one per value), each value
// handed over as the UTF-8 text Value::toString gives for it through the
// Cursor: fixed-width texts without their filling blanks, amounts as the
// embedded database gives them, dates as "YYYY-MM-DD HH:MM:SS", NULL apart.
// The statement is prepared, bound, run and failed as Database runs every
// statement, on a statement handle of the reader's own whose columns are not
// looked up in the server's catalogue (values of a kind it does not bind go
// through Database's own run); a text longer than its column's buffer is read
// whole from the row.
#include "platform/db/Fwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace zeko::db {

class OdbcBlockReader {
public:
    // The statement run on the PostgreSQL connection of `db`; nullptr (and nothing
    // left open) on another server, or when a column is of a kind only the Cursor
    // reads (binary, time of day, bit...). Database errors propagate.
    static std::unique_ptr<OdbcBlockReader> open(Database& db, const QString& sql, const Params& params);
    // A statement that hands no rows (a write) run on PostgreSQL's connection as the
    // reader runs its own: its values bound and the statement run at once, one exchange
    // with the server. The rows it changed; nothing (and nothing run) on another server
    // or when a value is of a kind only Qt's driver binds. Database errors propagate.
    static std::optional<long> execute(Database& db, const QString& sql, const Params& params);
    ~OdbcBlockReader();
    OdbcBlockReader(const OdbcBlockReader&) = delete;
    OdbcBlockReader& operator=(const OdbcBlockReader&) = delete;

    // The next row; false after the last. A failed fetch fails as Database's statements do.
    bool next();
    int columnCount() const;
    // The column's text in the current row, valid until the next row: empty for NULL.
    QByteArrayView text(int column) const;
    bool isNull(int column) const;

    // How many rows a block holds, and how many characters of a text a column keeps in it.
    static constexpr int BlockRows = 256;
    static constexpr int TextChars = 512;

    struct Column; // per column: its kind, its block buffer, the current row's text
    struct Valor;  // a value bound to the statement

private:
    OdbcBlockReader(Database& db, const QString& sql, std::unique_ptr<QSqlQuery> q);
    static std::unique_ptr<OdbcBlockReader> run(Database& db, const QString& sql, const Params& params,
                                                std::vector<Valor>& valores);
    // A statement handle of the connection's own, or nullptr.
    static void* handle(Database& db);
    // The values bound to `stmt` and `texto` run at once; the driver's answer.
    static short bindAndRun(void* stmt, const QString& texto, std::vector<Valor>& valores);
    static std::unique_ptr<OdbcBlockReader> viaQt(Database& db, const QString& sql, const Params& params);
    // Each column's ODBC type and size.
    bool bind(const std::vector<std::pair<int, int>>& colunas);
    bool fetchBlock();
    void readRow();
    void whole(int column, Column& c);
    void release();
    [[noreturn]] void fail(const char* step);

    Database& db_;
    QString sql_;
    std::unique_ptr<QSqlQuery> q_;
    void* stmt_ = nullptr;
    bool proprio_ = false; // the handle is the reader's own, not Qt's query's
    std::vector<Column> columns_;
    unsigned long fetched_ = 0; // rows in the block
    unsigned long row_ = 0;     // the current row's place in it, +1
    bool done_ = false;
};

} // namespace zeko::db
