#pragma once
// A calling window for the register pickers' scenarios: party, postal-code,
// application, category and document fields, each opening its picker on F2 as
// the programs' windows do, and a label telling which field's Enter check ran.
// Registered as "frmTabChamadorCad" and "frmMovChamadorCad": the party
// picker chooses its target fields by the caller's name.
#include "support/FrmChamador.h"

namespace zeko::test {

class FrmChamadorCadastros : public FrmChamador {
    Q_OBJECT
public:
    explicit FrmChamadorCadastros(QWidget* parent = nullptr);
};

} // namespace zeko::test
