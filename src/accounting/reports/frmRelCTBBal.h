#pragma once
// "Balancete": the month's trial balance from the stored monthly balances.
#include "accounting/reports/frmRelCTBBalComum.h"

namespace zeko::accounting {

class frmRelCTBBal : public frmRelCTBBalComum {
    Q_OBJECT
public:
    explicit frmRelCTBBal(QWidget* parent = nullptr);

protected:
    reports::ExecucaoRelatorio::Relatorio relatorio() override;
};

} // namespace zeko::accounting
