#include "common/ui/ExecucaoProcesso.h"

#include "common/Consultas.h"
#include "common/ui/Campos.h"
#include "common/ui/Digitacao.h"
#include "common/ui/VerificacaoAcao.h"
#include "common/MostraErro.h"

#include <QWidget>

namespace zeko::ui {

void ExecutaProcesso(QWidget* janela, const std::function<bool()>& valida,
                     const std::function<bool(const GuardaJanela& guarda)>& processo) {
    GuardaJanela guarda(janela);
    // A refusal has the buttons back on already; a closed window is left alone.
    if (VerificaAcao(janela, "N", valida) != Verificacao::Passou) return;
    if (!processo(guarda) || guarda.fechada()) return;
    // What was typed for the run has served its purpose.
    EsqueceDigitacao(janela);
    HabilitaBotoesNavegacao(janela, "N");
}

} // namespace zeko::ui
