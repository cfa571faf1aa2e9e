#pragma once
// "Copiar Informações para outras Empresas": copies the cost centres of the
// current company's default unit to the other companies of a code range that
// the user may open. Opened by the cost-centre register, which it enables again
// when it closes.
#include "common/ui/JanelaCopiaEmpresas.h"

namespace zeko::company {

class frmTabCtbCop : public ui::JanelaCopiaEmpresas {
    Q_OBJECT
public:
    explicit frmTabCtbCop(QWidget* parent = nullptr);

    void copia() override;
};

} // namespace zeko::company
