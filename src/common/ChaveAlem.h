#pragma once
// Where key columns, compared in their order as a tuple, come after (or, with
// `anterior`, before) the values: the condition with its bound values,
//   (a > ?) OR (a = ? AND b > ?) OR (a = ? AND b = ? AND c > ?) ...
// The same order on every server kind, whatever it does with joined texts
// (the server drops the blanks that fill a column, and the order changes).
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

namespace zeko {

struct CondicaoChave {
    QString sql;
    db::Params valores;
};
CondicaoChave ChaveAlem(const QStringList& colunas, const QStringList& valores, bool anterior);

} // namespace zeko
