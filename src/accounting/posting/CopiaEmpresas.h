#pragma once
// Opens the copy of a posting-rule table to the user's other companies
// ("frmTabCtbCopEsp") for the register `janela`, which stays disabled until the
// copy window goes. Nothing happens when the copy window is not registered.
#include <QString>

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

void AbreCopiaEmpresas(ui::FormBase* janela, const QString& tabela, const QString& descricao);

} // namespace zeko::accounting
