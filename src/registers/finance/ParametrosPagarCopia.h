#pragma once
// "&Copiar" of the payables parameter windows: the cross-company copier with
// the table's copy key and title; the window stays disabled while it is open.
// Nothing happens while the copier is not registered.
#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"

#include <QLineEdit>

namespace zeko::registers {

inline void AbreCopiaParametros(ui::FormBase* janela, const QString& chave, const QString& titulo) {
    QWidget* w = ui::Satelite::abre("frmTabTabCop", janela);
    if (!w) return;
    if (auto* k = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) k->setText(chave);
    if (auto* n = w->findChild<QLineEdit*>("txtNome")) n->setText(titulo);
}

} // namespace zeko::registers
