#pragma once
// The check that opens a process window's action ("&Importar", "&Gravar"):
// the navigation buttons off while it runs, back on when it refuses.
#include <QString>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::ui {

enum class Verificacao {
    Passou,  // the navigation stays off: the action goes on
    Recusou, // the navigation is back on
    Fechada  // a failure the check met closed the window: touch nothing more
};

// `padrao` is the flag of Desabilita/HabilitaBotoesNavegacao ("S", "N").
Verificacao VerificaAcao(QWidget* janela, const QString& padrao, const std::function<bool()>& verifica);

} // namespace zeko::ui
