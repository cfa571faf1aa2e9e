#pragma once
// "&Copiar": the cross-company copier opened as a satellite with the copy key
// and title in its key and name fields; nothing happens while it is not there.
#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"

#include <QLineEdit>

namespace zeko::registers {

inline void AbreCopiador(ui::FormBase* janela, const char* chave, const char* titulo) {
    QWidget* w = ui::Satelite::abre("frmTabTabCop", janela);
    if (!w) return;
    if (auto* k = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) k->setText(QString::fromUtf8(chave));
    if (auto* n = w->findChild<QLineEdit*>("txtNome")) n->setText(QString::fromUtf8(titulo));
}

} // namespace zeko::registers
