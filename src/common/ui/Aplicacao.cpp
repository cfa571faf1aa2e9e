#include "common/ui/Aplicacao.h"

#include "common/MostraErro.h"

#include <stdexcept>

namespace zeko::ui {

bool EntregaProtegida(const std::function<bool()>& entrega) {
    try {
        return entrega();
    } catch (const std::exception& e) {
        MostraErro(e);
    } catch (...) {
        MostraErro(std::runtime_error("Erro inesperado"));
    }
    return false;
}

bool Aplicacao::notify(QObject* alvo, QEvent* evento) {
    return EntregaProtegida([&] { return QApplication::notify(alvo, evento); });
}

} // namespace zeko::ui
