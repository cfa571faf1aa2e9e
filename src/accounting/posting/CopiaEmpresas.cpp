/*
 * Passes the table name and its description to the copy window through its two named line edits,
 * skipping a field that window does not have.
 */
#include "accounting/posting/CopiaEmpresas.h"

#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"

#include <QLineEdit>

namespace zeko::accounting {

void AbreCopiaEmpresas(ui::FormBase* janela, const QString& tabela, const QString& descricao) {
    QWidget* w = ui::Satelite::abre("frmTabCtbCopEsp", janela);
    if (!w) return;
    if (auto* t = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) t->setText(tabela);
    if (auto* t = w->findChild<QLineEdit*>("txtNome")) t->setText(descricao);
}

} // namespace zeko::accounting
