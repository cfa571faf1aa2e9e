#include "platform/db/TextReader.h"

#include "platform/db/Database.h"
#include "platform/db/EmbeddedStatement.h"
#include "platform/db/OdbcBlockReader.h"

#include <sqlite3.h>

#include <algorithm>

namespace zeko::db {

namespace {

// The column's text as SQLite gives it, its length read after it (a text may
// hold a NUL). Read through the column's value: the statement's calls lock and
// check the connection on each call, twice a cell on a large read, and a
// reader's connection is used by its own thread only.
QByteArrayView TextoDaColuna(sqlite3_stmt* st, int column) {
    sqlite3_value* v = sqlite3_column_value(st, column);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}

} // namespace

TextReader::TextReader(Database& db, const QString& sql, const Params& params) : db_(db), sql_(sql) {
    if (db.embedded()) {
        st_ = std::make_unique<detail::Sentenca>(detail::prepareEmbedded(db, sql, params, true));
        columns_ = st_->get() ? sqlite3_column_count(st_->get()) : 0;
        return;
    }
    bloco_ = OdbcBlockReader::open(db, sql, params);
    if (bloco_) {
        columns_ = bloco_->columnCount();
        return;
    }
    cursor_ = std::make_unique<Cursor>(db.cursor(sql, params));
    columns_ = cursor_->fieldCount();
    texts_.resize(size_t(columns_));
    nulls_.resize(size_t(columns_));
}

TextReader::~TextReader() = default;

sqlite3_stmt* TextReader::statement() const { return st_ ? st_->get() : nullptr; }

bool TextReader::next() {
    if (bloco_) return bloco_->next();
    if (cursor_) {
        if (!cursor_->next()) return false;
        for (int c = 0; c < columns_; ++c) {
            const Value v = cursor_->field(c);
            nulls_[size_t(c)] = v.isNull();
            texts_[size_t(c)] = v.isNull() ? QByteArray() : v.toString().toUtf8();
        }
        return true;
    }
    if (!st_) return false;
    bool linha = false;
    try {
        linha = detail::stepEmbedded(db_, *st_, sql_);
    } catch (...) {
        st_.reset();
        throw;
    }
    // The read ends with its last row (or its failure): the database is not held further.
    if (!linha) st_.reset();
    return linha;
}

QByteArrayView TextReader::text(int column) const {
    if (column < 0 || column >= columns_) return {};
    if (bloco_) return bloco_->text(column);
    if (cursor_) return texts_[size_t(column)];
    sqlite3_stmt* st = statement();
    if (!st) return {};
    return TextoDaColuna(st, column);
}

void TextReader::texts(QByteArrayView* out) const { texts(out, columns_); }

void TextReader::texts(QByteArrayView* out, int n) const {
    n = std::min(n, columns_);
    sqlite3_stmt* st = statement();
    if (bloco_ || cursor_ || !st) {
        for (int c = 0; c < n; ++c) out[c] = text(c);
        return;
    }
    for (int c = 0; c < n; ++c) out[c] = TextoDaColuna(st, c);
}

bool TextReader::real(int column, double& valor) const {
    sqlite3_stmt* st = bloco_ || cursor_ || column < 0 || column >= columns_ ? nullptr : statement();
    sqlite3_value* v = st ? sqlite3_column_value(st, column) : nullptr;
    if (!v || sqlite3_value_type(v) != SQLITE_FLOAT) return false;
    valor = sqlite3_value_double(v);
    return true;
}

bool TextReader::isNull(int column) const {
    if (column < 0 || column >= columns_) return true;
    if (bloco_) return bloco_->isNull(column);
    if (cursor_) return nulls_[size_t(column)];
    sqlite3_stmt* st = statement();
    return !st || sqlite3_column_type(st, column) == SQLITE_NULL;
}

} // namespace zeko::db
