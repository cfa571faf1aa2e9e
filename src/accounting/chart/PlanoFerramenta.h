#pragma once
// The plan field of the chart tools that work from one plan (equivalences,
// attributes copied from a synthetic account).
#include "accounting/common/CampoPlano.h"
#include "common/Codigos.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zeko::accounting {

// Their refusal of an unknown plan, without the process windows' full stop.
inline const QString MsgPlanoFerramenta = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija");

// ConferePlano with that refusal; true when the plan was accepted.
bool PlanoFerramentaAceito(CampoPlano plano, bool& invalido, const std::function<void(const QString&)>& falha);

// The account code typed in a tool: a number above zero (typed after blanks,
// the number), shown back in the field as its code; nothing for any other text.
std::optional<codigo::Conta> ContaNumericaDigitada(QLineEdit* campo);
inline const QString MsgContaNumerica =
    QString::fromUtf8("Código inválido, não pode estar em branco e deve ser numérico.");

// The tool's button (`ui::ExecutaProcesso`): `valida` with the window's
// `silencio` set (its checks move no focus), then `obra` with `botao` off under
// the hourglass; a lock changed nothing and the window goes on, anything else
// ends the program. After the work the focus goes to `foco` and the button
// stays off.
void ExecutaFerramenta(QWidget* janela, QPushButton* botao, QWidget* foco, bool& silencio,
                       const std::function<bool()>& valida, const std::function<void()>& obra);

} // namespace zeko::accounting
