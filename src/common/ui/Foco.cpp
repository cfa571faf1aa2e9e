/*
 * Watches the application-wide focus change to run a callback for one field.
 */
#include "common/ui/Foco.h"

#include <QApplication>
#include <QWidget>

namespace zeko::ui {

void AoEntrar(QWidget* janela, QWidget* campo, std::function<void()> entra) {
    QObject::connect(qApp, &QApplication::focusChanged, janela,
                     [campo, entra = std::move(entra)](QWidget*, QWidget* agora) {
                         // Only the pointer is compared: focus on a child of campo does not count.
                         if (agora == campo) entra();
                     });
}

} // namespace zeko::ui
