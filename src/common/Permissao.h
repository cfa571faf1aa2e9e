#pragma once
// Function permission of a menu item: a user who has authorisation rows for the
// company sees only the items whose function codes are authorised.
#include "common/Avisos.h"
#include "common/MatriculaGuardada.h"
#include "platform/db/Fwd.h"

#include <QString>
#include <QStringList>

namespace zeko {

// Whether the function is open to the session's user: always, unless the user
// has authorisation rows for the company. A database failure answers false with
// the failure, after whose box the window that asked closes (it is no fatal
// failure: the window decides).
ComAvisos<bool> FuncaoPermitida(const QString& funcao);

// The ids under which the user's authorisation rows for the company are kept:
// every casing of the user's id (MatriculaGuardada.h), one set of rights, as
// the authorisations register lists, writes and deletes them. None: the user
// is unrestricted; rows under any casing restrict him.
MatriculasDoUsuario DireitosDoUsuario(db::Database& db, const QString& empresa, const QString& matricula);

// The registered companies of a code range the user may open: his `Permissao`
// rows under every casing of the id, for a user of the users register; in
// code order; every one without a range.
QStringList EmpresasDoUsuario(db::Database& db, const QString& matricula, const QString& inicial = {},
                              const QString& final = {});
// The same, the current one excepted: where the copies to other companies may
// write.
QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula);

} // namespace zeko
