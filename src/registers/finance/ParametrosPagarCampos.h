#pragma once
// The field checks the payables parameter windows share: the unit, the
// application permitted in payables for that unit and still open, and the
// category registered and active. Each blank-pads the typed code (apostrophes
// made blanks) and writes it back, shows the description beside it, and on a
// refusal shows the message and puts the focus back (false); a failed read
// shows the standard box and answers false too.
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

namespace zeko::registers {

bool ConfereUnidadePagar(QLineEdit* campo, QLabel* nome, const QString& msgNaoCadastrada);
bool ConfereAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& unidade);
// The category's situation (inactive flag, then group) once it is registered
// and active; no value after a refusal.
std::optional<QString> ConfereCategoriaPagar(QLineEdit* campo, QLabel* nome);

} // namespace zeko::registers
