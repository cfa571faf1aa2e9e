#pragma once
// "Balanço Patrimonial": the accounts of groups 1 and 2 with their balances of
// the month, "Verificação" with the four amounts or "Mensal" with the balance.
#include "accounting/reports/frmRelCTBBalComum.h"

namespace zeko::accounting {

class frmRelCTBBalPa : public frmRelCTBBalComum {
    Q_OBJECT
public:
    explicit frmRelCTBBalPa(QWidget* parent = nullptr);

protected:
    reports::ExecucaoRelatorio::Relatorio relatorio() override;
    void verificaDivergencia() override;
};

} // namespace zeko::accounting
