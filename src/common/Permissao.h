#pragma once
// Function permission of a menu item: a user who has authorisation rows for the
// company sees only the items whose function codes are authorised.
#include "common/Avisos.h"
#include "platform/db/Fwd.h"

#include <QString>
#include <QStringList>

namespace zeko {

// Whether the function is open to the session's user: always, unless the user
// has authorisation rows for the company. A database failure answers false with
// the failure, after whose box the window that asked closes (it is no fatal
// failure: the window decides).
ComAvisos<bool> FuncaoPermitida(const QString& funcao);

// The ids under which the user's authorisation rows for the company are kept,
// found as the users register finds an id (MatriculaGuardada.h): as it stands,
// else upper-cased, else the one stored id equal to it but for case. None: the
// user is unrestricted. Several equal but for case and neither of the first two:
// only a function authorised under each is open, so no lookup widens the rights.
QStringList MatriculasDasFuncoes(db::Database& db, const QString& empresa, const QString& matricula);

// The companies of a code range, the current one excepted, that the user may
// open (a `Permissao` row of a registered user), in code order: where the
// copies to other companies may write.
QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula);

} // namespace zeko
