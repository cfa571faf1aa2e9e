/*
 * Sets up the platform, options, boxes and folder in that order; semTela runs inside app_'s
 * initializer because QApplication reads the platform variable while it is constructed.
 */
#include "comum/Programa.h"

namespace zeko::bench {

int& Programa::semTela(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

Programa::Programa(int& argc, char** argv) : app_(semTela(argc), argv) {
    opcoes = *LeOpcoes(app_.arguments(), {}, "");
    ui::setMessageService(&msgs);
    pasta = opcoes.value("pasta", temporaria_.path());
}

Programa::~Programa() { ui::setMessageService(nullptr); }

} // namespace zeko::bench
