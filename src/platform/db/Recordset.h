#pragma once
// A read-only snapshot: every row of a SELECT fetched at once, walked with a
// cursor. An empty result is no error; reading a field past the end is 3021.
#include "platform/db/Value.h"
#include <QHash>
#include <QStringList>
#include <vector>

namespace zeko::db {

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList names, std::vector<std::vector<QVariant>> rows);

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return rows_.empty(); }
    void moveNext() {
        if (pos_ < rows_.size()) ++pos_;
    }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    int recordCount() const { return int(rows_.size()); }
    int fieldCount() const { return int(names_.size()); }
    const QStringList& fieldNames() const { return names_; }
    bool hasField(const QString& name) const { return index_.contains(name.toUpper()); }

    // Field of the current row by name (any case) or position.
    Value field(const QString& name) const;
    Value field(int column) const;
    Value operator[](const QString& name) const { return field(name); }
    Value at(int row, int column) const;

private:
    QStringList names_;
    QHash<QString, int> index_;
    std::vector<std::vector<QVariant>> rows_;
    size_t pos_ = 0;
};

} // namespace zeko::db
