#pragma once
// A callback on one kind of event a control receives, before the control
// handles it: for what no signal tells (a field left while its mask is not
// filled, a double click on a line edit).
#include <QEvent>

#include <functional>

class QObject;

namespace zeko::ui {

// `f` on each event of `tipo` that `alvo` receives; true from `f` consumes the
// event. It ends with `alvo`.
void AoEvento(QObject* alvo, QEvent::Type tipo, std::function<bool()> f);

} // namespace zeko::ui
