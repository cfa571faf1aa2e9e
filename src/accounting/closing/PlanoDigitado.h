#pragma once
// The plan code typed in a process window (effectuation, annual batch,
// apportionment batch, journal-book register): the description and currency
// shown are cleared, a blank code is refused, the code loses its quotes and is
// padded to three, then read. Answers the refusal text, empty when the plan
// exists (description and currency then shown); a failed read is thrown to the
// window, which handles it its own way.
#include <QString>
#include "common/ui/Controles.h"

namespace zeko::accounting {

QString ConferePlanoDigitado(QLineEdit* codigo, QLabel* descricao, QLabel* moeda);

inline const QString MsgPlanoNaoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija.");

} // namespace zeko::accounting
