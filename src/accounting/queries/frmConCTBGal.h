#pragma once
// The monthly summary of the posted entry lines: debits and credits per account
// (and document) or per company and account, month by month.
#include "accounting/queries/ResumoMensalJanela.h"

namespace zeko::accounting {

class frmConCTBGal : public JanelaResumoLancamentos {
    Q_OBJECT
public:
    explicit frmConCTBGal(QWidget* parent = nullptr);
};

} // namespace zeko::accounting
