#pragma once
// How a user id meets the rows that name it. Earlier builds and the suite's
// other modules kept ids in lower case; this one writes them upper case. A
// typed id is found the same way in every table: the id as it stands, else
// upper-cased, else the one stored id equal to it but for case. A stored
// user's rows in any table are those under every casing of its id
// (`MatriculasDoUsuario`): one set, however it came to be written.
#include "platform/db/Fwd.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <span>

namespace zeko {

struct MatriculaAchada {
    QString id;         // the stored id, blank-padded to 15; empty when none or several
    QStringList iguais; // every stored id equal to the text but for case, blank-padded
    bool achada() const { return !id.isEmpty(); }
};

// Among the stored ids (compared blank-padded to 15), the one the text names.
// Letters are compared here, not by the database's UPPER, which leaves
// accented ones alone.
MatriculaAchada EscolheMatricula(const QString& texto, const QStringList& guardadas);

// The same among the ids a fixed one-column SELECT answers with its bound values.
MatriculaAchada ProcuraMatricula(db::Database& db, const QString& sqlIds, const db::Params& valores,
                                 const QString& texto);

// The user `matricula` names among `usuarios` (the users register's ids),
// found as a typed id is; the text itself, blank-padded, when none is.
QString DonoDaMatricula(const QString& matricula, const QStringList& usuarios);
// Among the stored ids (blank-padded to 15), those of that user: every one
// equal to its id but for case, except the own id of another user, whose rows
// are that user's.
QStringList IdsDoUsuario(const QString& matricula, const QStringList& guardadas, const QStringList& usuarios);
// The same rule read from the rows' side: the users (blank-padded) whose rows
// a stored id holds. A user's own id is his alone; any other id is every
// user's equal to it but for case; none when no user's is.
QStringList DonosDaMatricula(const QString& guardada, const QStringList& usuarios);

// The one list of the tables that keep rows per user, each with its id
// column (the users register itself aside): a user's deletion takes his rows
// from each, its test checks each, the docs point here. A module that keeps
// rows per user adds its table here.
struct TabelaDoUsuario {
    const char* tabela;
    const char* coluna;
};
std::span<const TabelaDoUsuario> TabelasDoUsuario();

// The users register's ids, blank-padded, in the order read.
QStringList MatriculasCadastradas(db::Database& db);
// The users (ids as the users register holds them, in order) who own a row
// among the ids a fixed one-column SELECT answers with its bound values.
QStringList UsuariosComLinhas(db::Database& db, const QString& sqlIds, const db::Params& valores);
// "coluna IN (?, ...)" over the texts, their values appended to `valores`; a
// condition no row meets when there is none.
QString CondicaoEm(const QString& coluna, const QStringList& textos, db::Params& valores);

// The ids under which a table keeps the rows of one user, read by a fixed
// one-column SELECT with its bound values; the statements on those rows take
// them as bound values through `condicao`.
class MatriculasDoUsuario {
public:
    MatriculasDoUsuario(db::Database& db, const QString& sqlIds, const db::Params& valores, const QString& matricula);

    // The user's id as the users register holds it: the one casing its rows
    // are written under.
    const QString& usuario() const { return usuario_; }
    const QStringList& ids() const { return ids_; }
    bool vazio() const { return ids_.isEmpty(); }
    // "coluna IN (?, ...)" over the ids, their values appended to `valores`;
    // a condition no row meets when there is none.
    QString condicao(const QString& coluna, db::Params& valores) const;

private:
    QString usuario_;
    QStringList ids_;
};

// The user's rows of a per-user table, for every statement on them: " WHERE "
// the filter (when given) AND the id column under every casing of the id, and
// the values (the filter's first). Table, column and filter are the program's
// own texts; the ids are bound.
struct LinhasDoUsuario {
    QString onde;
    db::Params valores;
    QString dono; // the id as the users register holds it, for a row to write
};
LinhasDoUsuario DoUsuario(db::Database& db, const QString& tabela, const QString& coluna, const QString& matricula,
                          const QString& filtro = {}, const db::Params& valoresFiltro = {});

} // namespace zeko
