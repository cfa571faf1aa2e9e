#include "common/ui/VerificacaoAcao.h"

#include "common/Consultas.h"
#include "common/ui/Campos.h"
#include "common/MostraErro.h"

#include <QWidget>

namespace zeko::ui {

Verificacao VerificaAcao(QWidget* janela, const QString& padrao, const std::function<bool()>& verifica) {
    GuardaJanela guarda(janela);
    DesabilitaBotoesNavegacao(janela, padrao);
    const bool passou = verifica();
    if (guarda.fechada()) return Verificacao::Fechada;
    if (passou) return Verificacao::Passou;
    HabilitaBotoesNavegacao(janela, padrao);
    return Verificacao::Recusou;
}

} // namespace zeko::ui
