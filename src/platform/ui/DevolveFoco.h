#pragma once
// A box or dialog that ends gives the keyboard back to the window it stood
// over. A window manager does that itself; without one (a bare X display, a
// kiosk) the keyboard went nowhere until a click. Held around the box's own
// event loop.
#include <QPointer>
#include <QWidget>

namespace zeko::ui {

class DevolveFoco {
public:
    DevolveFoco();
    ~DevolveFoco();
    DevolveFoco(const DevolveFoco&) = delete;
    DevolveFoco& operator=(const DevolveFoco&) = delete;

private:
    QPointer<QWidget> janela_; // the active window when the box opened
    QPointer<QWidget> campo_;  // its control with the focus
};

} // namespace zeko::ui
