#pragma once
// The failure of a statement, cursor or reader used after its database closed.
#include "platform/db/DbError.h"

namespace zeko::db {

inline DbError objetoFechado(const QString& sql) {
    return DbError(3420, QString::fromUtf8("Objeto inválido ou não mais definido."), "DAO.Database", sql);
}

} // namespace zeko::db
