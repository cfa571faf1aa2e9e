#include "platform/ui/DevolveFoco.h"

#include <QApplication>

namespace zeko::ui {

DevolveFoco::DevolveFoco() : janela_(QApplication::activeWindow()), campo_(QApplication::focusWidget()) {}

DevolveFoco::~DevolveFoco() {
    QWidget* janela = janela_;
    if (!janela || !janela->isVisible()) return;
    // A window opened meanwhile keeps what it has, and so does one that
    // stands modal over the window; the box itself, hidden, is no such one.
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != janela && ativa->isVisible()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != janela && modal->isVisible()) return;
    // The platform is asked, not only the toolkit: the system's keyboard
    // focus goes back to the window.
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
    if (campo_ && campo_->window() == janela && campo_->isVisible() && !campo_->hasFocus())
        campo_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace zeko::ui
