#pragma once
// The bank code typed in the small windows kept per bank (web-service data,
// the bank's party, a document's species): made three digits, looked up among
// the company's banks, its name shown; and the pickers of its field. Also the
// ledger account a bank's account or wallet posts to.
#include <QString>

#include <optional>
#include "common/ui/Controles.h"

class QWidget;

namespace zeko::registers {

// "1" is "001"; a longer code stays whole (and is not found), never cut.
QString CodigoBancoDigitado(const QString& texto);

// The bank field's check: blank refused with `msgBranco`, the code written back
// as stored, a bank the company lacks refused, its name into `nome`. False
// after a refusal or a failed read (the standard box shown). The company is
// the current one unless another is named.
bool VerificaBancoDigitado(QLineEdit* campo, QLabel* nome, const QString& msgBranco, const QString& empresa = {});

// The ledger account typed for a bank's row: blank refused with `msgBranco`;
// blank-padded to 10 (apostrophes made blanks); an active account of grade 5
// of `plano`, else refused with `msgAusente`; its name into `nome`. Its group,
// or nothing after a refusal or a failed read (the standard box shown).
std::optional<QString> ConfereContaContabil(QLineEdit* campo, QLabel* nome, const QString& empresa,
                                            const QString& plano, const QString& msgBranco,
                                            const QString& msgAusente);

// The bank picker under `titulo`: every bank of the company, or with
// `tabela` those that have a row in that table (columns `CodigoEmp`,
// `CodigoBanco`).
void ConsultaBancos(QWidget* campo, const QString& titulo, const QString& tabela = {});

} // namespace zeko::registers
