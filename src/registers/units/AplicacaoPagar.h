#pragma once
// The application typed where payables will use it: not blank, blank-padded to
// 15, with a unit row of the company (of `unidade` when one is given) that
// permits payables (or the module named), and open. Its full
// description goes to `descricao`. False after a refusal (the message shown,
// the focus back in the field) or a failed read (the standard box shown).
#include <QString>
#include "common/Verificacoes.h"
#include "common/ui/Controles.h"

namespace zeko::registers {

bool VerificaAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& empresa,
                            const QString& unidade = QString(), UsoAplicacao uso = UsoAplicacao::Pagar);

} // namespace zeko::registers
