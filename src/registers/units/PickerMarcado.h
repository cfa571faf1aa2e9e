#pragma once
// A picker opened with some of its option boxes ticked ("CheckTipo(1)", ...):
// the category picker with both classes, the application picker with payables.
#include "common/ui/Picker.h"

#include <initializer_list>

namespace zeko::registers {

// With a `titulo`, the picker shows it as its caption.
inline void AbrePickerMarcado(QWidget* campo, const QString& nome, std::initializer_list<const char*> caixas,
                              const QString& titulo = {}) {
    ui::PedidoPicker pedido{.titulo = titulo};
    for (const char* n : caixas) pedido.marcadas << QString::fromUtf8(n);
    ui::AbrePicker(campo, nome, pedido);
}

} // namespace zeko::registers
