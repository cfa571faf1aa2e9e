#pragma once
// "Balancete de Verificação - Anual": the monthly trial balance's window over a
// calendar year: the opening at 1 January, the year's debits and credits; no
// divergence warning, and no print or export of an empty result.
#include "accounting/queries/frmConCTBBaP.h"

namespace zeko::accounting {

class frmConCTBBaA : public frmConCTBBaP {
    Q_OBJECT
public:
    explicit frmConCTBBaA(QWidget* parent = nullptr);
};

} // namespace zeko::accounting
