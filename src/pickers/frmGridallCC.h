#pragma once
// The three-column code picker: a qualifying code ("Unidade"), the code and
// its description ("Nome"), e.g. cost centres with their unit; hands back the
// code. The caller sets the headings on the grid before showing it.
#include "pickers/PickerCodigo.h"

namespace zeko::pickers {

class frmGridallCC : public PickerCodigo {
    Q_OBJECT
public:
    explicit frmGridallCC(QWidget* parent = nullptr);
};

} // namespace zeko::pickers
