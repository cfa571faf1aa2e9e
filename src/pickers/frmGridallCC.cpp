/*
 * Registers a three-column form of the shared code picker that hands back column 1, counted from
 * zero: the code, not the unit before it.
 */
#include "pickers/frmGridallCC.h"

#include "common/Erro.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Value.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::pickers {

static const ui::RegisterForm<frmGridallCC> registerFrmGridallCC("frmGridallCC");

frmGridallCC::frmGridallCC(QWidget* parent)
    : PickerCodigo(parent, "frmGridallCC", {"Unidade", "Codigo", "Nome"}, QString()) {
    colunaValor_ = 1;
    valorAparado_ = true;
}

} // namespace zeko::pickers
