#pragma once
// The rows of a SELECT handed over as their columns' texts, row by row, with no
// value object per column: for fills of thousands of rows whose cells are texts
// (pickers, the chart tree). The caller makes its own strings straight from them.
//
// On the embedded database the texts are the statement's own (UTF-8 as SQLite
// gives them, an INTEGER as its digits, a REAL as SQLite writes it), valid until
// the next row; the read holds the database as a Cursor does. On PostgreSQL the
// rows come a block at a time (OdbcBlockReader), each value as Value::toString
// gives it (fixed-width texts without their filling blanks), valid until the next
// row; another server, or a column of another kind (binary, time of day), is read
// through a Cursor into buffers reused from row to row.
#include "platform/db/Fwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace zeko::db {

class Cursor;
class OdbcBlockReader;
namespace detail {
class Sentenca;
}

class TextReader {
public:
    TextReader(Database& db, const QString& sql, const Params& params);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The next row; false after the last. Database errors propagate.
    bool next();
    int columnCount() const { return columns_; }
    // The column's text in the current row: empty for NULL.
    QByteArrayView text(int column) const;
    // The current row's texts, every column in order into `out` (columnCount() of them).
    void texts(QByteArrayView* out) const;
    // The same for the first `n` columns only (a REAL further on is not made a text).
    void texts(QByteArrayView* out, int n) const;
    bool isNull(int column) const;
    // The column's value when the embedded database holds it as a REAL, read as
    // the double it is (no text written for it); false otherwise.
    bool real(int column, double& valor) const;
    QString string(int column) const { return QString::fromUtf8(text(column)); }

private:
    sqlite3_stmt* statement() const;

    Database& db_;
    QString sql_;
    std::unique_ptr<detail::Sentenca> st_;   // embedded: out of the connection's cache
    std::unique_ptr<OdbcBlockReader> bloco_; // ODBC
    std::unique_ptr<Cursor> cursor_;         // ODBC, what the block reader does not read
    std::vector<QByteArray> texts_;
    std::vector<bool> nulls_;
    int columns_ = 0;
};

} // namespace zeko::db
