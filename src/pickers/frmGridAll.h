#pragma once
// The two-column code picker: code and description of any register, from the
// caller's SELECT (columns "Codigo" and "Nome"); hands back the code.
#include "pickers/PickerCodigo.h"

namespace zeko::pickers {

class frmGridAll : public PickerCodigo {
    Q_OBJECT
public:
    explicit frmGridAll(QWidget* parent = nullptr);
};

} // namespace zeko::pickers
