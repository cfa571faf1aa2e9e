#pragma once
// Function permission of a menu item: a user who has authorisation rows for the
// company sees only the items whose function codes are authorised.
#include <QString>
#include <QStringList>

class QAction;

namespace zeko {

// Shows and enables the item when the function is open to the session's user,
// hides and disables it otherwise. A database failure shows the standard error
// box and closes the main window that holds the item.
void AplicaPermissaoMenu(const QString& funcao, QAction* item);

// The companies of a code range, the current one excepted, that the user may
// open (a `Permissao` row of a registered user), in code order: where the
// copies to other companies may write.
QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula);

} // namespace zeko
