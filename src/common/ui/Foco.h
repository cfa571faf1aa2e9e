#pragma once
// What a window does when one of its fields takes the focus.
#include <functional>

class QWidget;

namespace zeko::ui {

// `entra` runs each time the field takes the focus, while the window lives.
void AoEntrar(QWidget* janela, QWidget* campo, std::function<void()> entra);

} // namespace zeko::ui
