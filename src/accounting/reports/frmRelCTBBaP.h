#pragma once
// "Balancete de Verificação": the month's trial balance from the entry lines,
// the opening kept ("Efetivo") or calculated ("Calculado").
#include "accounting/reports/frmRelCTBBalComum.h"

namespace zeko::accounting {

class frmRelCTBBaP : public frmRelCTBBalComum {
    Q_OBJECT
public:
    explicit frmRelCTBBaP(QWidget* parent = nullptr);

protected:
    reports::ExecucaoRelatorio::Relatorio relatorio() override;
};

} // namespace zeko::accounting
