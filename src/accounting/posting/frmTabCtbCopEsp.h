#pragma once
// "Copiar Informações para outras Empresas": copies the current company's rows
// of the posting-rule table named in `txtCódigo` to the other companies of a
// code range that the user may open. Opened by the table's register, which
// stays disabled until it goes.
#include "common/ui/JanelaCopiaEmpresas.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCtbCopEsp : public ui::JanelaCopiaEmpresas {
    Q_OBJECT
public:
    explicit frmTabCtbCopEsp(QWidget* parent = nullptr);

    void copia() override;

private:
    ui::Satelite* satelite_;
};

} // namespace zeko::accounting
