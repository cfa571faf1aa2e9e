#include "pickers/frmGridAll.h"

#include "common/Erro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Value.h"
#include "platform/ui/FormRegistry.h"

#include <QLabel>
#include <QLayout>

namespace zeko::pickers {

static const ui::RegisterForm<frmGridAll> registerFrmGridAll("frmGridAll");

frmGridAll::frmGridAll(QWidget* parent)
    : PickerCodigo(parent, "frmGridAll", {"Codigo", "Nome"}, QString::fromUtf8("<Código|<Descricão")) {
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    layout()->addWidget(lblComentario);
    // A missing description shows blank; a code of blanks is a code, only an empty cell is none.
    colunaOpcional_ = 1;
}

} // namespace zeko::pickers
