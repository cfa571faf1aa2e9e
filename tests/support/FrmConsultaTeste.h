#pragma once
// A query window for the tests of the grid export: a result grid filled from
// a table and the "&Gera Arq." button of every query window.
#include "common/ui/FormBase.h"

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::test {

class FrmConsultaTeste : public ui::FormBase {
    Q_OBJECT
public:
    explicit FrmConsultaTeste(QWidget* parent = nullptr);

private:
    void consultar();
    ui::FlexGrid* grdconsulta;
};

} // namespace zeko::test
