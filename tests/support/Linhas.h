#pragma once
// The rows of a SELECT as texts, for comparing what a routine wrote: each row's
// fields joined with "|", in the order the rows come.
#include "platform/db/Database.h"

#include <QStringList>

namespace zeko::test {

enum class Brancos {
    Mantidos,  // each field as the database gives it back
    SemFinais, // trailing blanks dropped: fixed-width values read alike on both databases
    SemBordas, // leading and trailing blanks dropped
};

// A NULL field reads as `nulo`.
QStringList Linhas(db::Database& db, const QString& sql, const db::Params& valores = {},
                   Brancos brancos = Brancos::Mantidos, const QString& nulo = {});

// The same rows joined with newlines.
inline QString Tabela(db::Database& db, const QString& sql, const db::Params& valores = {},
                      Brancos brancos = Brancos::Mantidos) {
    return Linhas(db, sql, valores, brancos).join('\n');
}

} // namespace zeko::test
