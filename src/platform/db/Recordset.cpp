/*
 * Holds a query's rows in memory and reads values out of them: a name is resolved to a position
 * through an upper-cased index, and a position is checked against the column names before the row
 * is indexed.
 */
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"

namespace zeko::db {

Recordset::Recordset(QStringList names, std::vector<std::vector<QVariant>> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {
    for (int i = 0; i < names_.size(); ++i) {
        const QString key = names_[i].toUpper();
        // With duplicate column names the first one wins; later ones can be reached by position
        // only.
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

Value Recordset::field(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    if (it == index_.constEnd())
        throw DbError(3265, QString::fromUtf8("Item não encontrado nesta coleção: ") + name, "DAO.Fields");
    return field(*it);
}

Value Recordset::field(int column) const {
    if (eof()) throw DbError(ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    if (column < 0 || column >= int(names_.size()))
        throw DbError(3265, QString::fromUtf8("Item não encontrado nesta coleção."), "DAO.Fields");
    return Value(rows_[pos_][size_t(column)]);
}

// Neither reads nor moves the cursor, so it also works past the end.
Value Recordset::at(int row, int column) const {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(names_.size()))
        throw DbError(ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    return Value(rows_[size_t(row)][size_t(column)]);
}

} // namespace zeko::db
