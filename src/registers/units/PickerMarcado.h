#pragma once
// A picker opened with some of its option boxes ticked ("CheckTipo(1)", ...):
// the category picker with both classes, the application picker with payables.
#include "common/ui/FormBase.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <initializer_list>

namespace zeko::registers {

// With a `titulo`, the picker shows it as its caption.
inline void AbrePickerMarcado(const QString& nome, std::initializer_list<const char*> caixas,
                              const QString& titulo = {}) {
    auto* p = qobject_cast<ui::FormBase*>(ui::FormRegistry::create(nome));
    if (!p) return;
    if (!titulo.isEmpty()) p->setWindowTitle(titulo);
    for (const char* n : caixas)
        if (auto* c = p->findChild<QCheckBox*>(QString::fromUtf8(n))) c->setChecked(true);
    p->exibeModal();
}

} // namespace zeko::registers
