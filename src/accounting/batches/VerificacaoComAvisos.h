#pragma once
// A line check of the batch windows that may show boxes: `validando` stays set
// while it runs (the fields' own checks then keep the focus where it is), a
// database failure ends the program with the standard box, and a window a box
// closed meanwhile is not touched again.
#include "common/Consultas.h"
#include "common/MostraErro.h"

#include <functional>

namespace zeko::accounting::lote {

// True when the check ran whole and the window is still open; `validando` is
// cleared then and on a failure.
bool VerificaComAvisos(QObject* janela, bool& validando, const std::function<void(const GuardaJanela&)>& verifica);

} // namespace zeko::accounting::lote
