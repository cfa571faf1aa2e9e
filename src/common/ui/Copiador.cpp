#include "common/ui/Copiador.h"

#include "common/ui/Satelite.h"

#include <QApplication>
#include <QLineEdit>

namespace zeko::ui {

QWidget* AbreCopiador(FormBase* chamador, const QString& chave, const QString& titulo) {
    const QString nome = "frmTabTabCop";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) {
            w->raise();
            w->activateWindow();
            QApplication::setActiveWindow(w);
            return w;
        }
    QWidget* w = Satelite::abre(nome, chamador);
    if (!w) return nullptr;
    if (auto* k = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) k->setText(chave);
    if (auto* n = w->findChild<QLineEdit*>("txtNome")) n->setText(titulo);
    return w;
}

} // namespace zeko::ui
