#pragma once
// The monthly summary of the pending entries, to import, imported or both:
// debits and credits per account, origin or document, month by month.
#include "accounting/queries/ResumoMensalJanela.h"

namespace zeko::accounting {

class frmConCTBGai : public JanelaResumoLancamentos {
    Q_OBJECT
public:
    explicit frmConCTBGai(QWidget* parent = nullptr);
};

} // namespace zeko::accounting
