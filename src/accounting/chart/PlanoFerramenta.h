#pragma once
// The plan field of the chart tools that work from one plan (equivalences,
// attributes copied from a synthetic account).
#include "accounting/chart/CampoPlano.h"

namespace zeko::accounting {

// Their refusal of an unknown plan, without the process windows' full stop.
inline const QString MsgPlanoFerramenta = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija");

// ConferePlano with that refusal; true when the plan was accepted.
bool PlanoFerramentaAceito(CampoPlano plano, bool& invalido, const std::function<void(const QString&)>& falha);

} // namespace zeko::accounting
