#include "accounting/chart/PlanoFerramenta.h"

namespace zeko::accounting {

bool PlanoFerramentaAceito(CampoPlano plano, bool& invalido, const std::function<void(const QString&)>& falha) {
    plano.naoCadastrado = MsgPlanoFerramenta;
    return ConferePlano(plano, invalido, falha) == PlanoConferido::Aceito;
}

} // namespace zeko::accounting
