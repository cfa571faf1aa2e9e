/*
 * Runs a caller's check behind a window guard and a busy flag, turning the three outcomes, done,
 * failed or window closed, into one answer.
 */
#include "accounting/batches/VerificacaoComAvisos.h"

#include "accounting/batches/JanelaLote.h"
#include "common/MostraErro.h"

namespace zeko::accounting::lote {

bool VerificaComAvisos(QObject* janela, bool& validando, const std::function<void(const GuardaJanela&)>& verifica) {
    GuardaJanela guarda(janela);
    validando = true;
    try {
        verifica(guarda);
    } catch (const std::exception& e) {
        validando = false;
        falhaFatal(e);
        return false;
    }
    // Tested before the flag is written, as `validando` may have gone with the window.
    if (guarda.fechada()) return false;
    validando = false;
    return true;
}

} // namespace zeko::accounting::lote
