#include "common/ui/ExecucaoProcesso.h"

#include "common/Consultas.h"
#include "common/ui/Campos.h"

#include <QWidget>

namespace zeko::ui {

void ExecutaProcesso(QWidget* janela, const std::function<bool()>& valida,
                     const std::function<bool(const GuardaJanela& guarda)>& processo) {
    GuardaJanela guarda(janela);
    DesabilitaBotoesNavegacao(janela, "N");
    const bool aceito = valida();
    if (guarda.fechada()) return;
    if (aceito && (!processo(guarda) || guarda.fechada())) return;
    HabilitaBotoesNavegacao(janela, "N");
}

} // namespace zeko::ui
