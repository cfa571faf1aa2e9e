#pragma once
// The run of a process window's button: the navigation buttons off, the
// window's check, the process, the buttons on again. A failure inside may show
// the standard box and close the main window, taking this window with it: the
// run then stops at once and nothing more touches the window.
#include <functional>
#include "common/ui/Controles.h"
#include "common/MostraErro.h"

namespace zeko {
class GuardaJanela;
}

namespace zeko::ui {

// `processo` runs only when `valida` passes; it may end early itself when the
// guard it gets says the window is gone, and answers false when it leaves the
// buttons off.
void ExecutaProcesso(QWidget* janela, const std::function<bool()>& valida,
                     const std::function<bool(const GuardaJanela& guarda)>& processo);

} // namespace zeko::ui
