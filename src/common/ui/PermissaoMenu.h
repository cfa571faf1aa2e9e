#pragma once
// A menu item shown to a user by the function permission of its item.
#include <QString>

class QAction;

namespace zeko::ui {

// Shows and enables the item when the function is open to the session's user,
// hides and disables it otherwise. A database failure shows the standard error
// box and closes the main window that holds the item.
void AplicaPermissaoMenu(const QString& funcao, QAction* item);

} // namespace zeko::ui
