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
}

QString frmGridAll::textoCampo(int coluna, const QVariant& valor, bool& ajusta) const {
    const db::Value v(valor);
    if (coluna == 1 && v.isNull()) {
        ajusta = false;
        return " ";
    }
    if (v.isNull()) throw ErroExecucao(94, objectName());
    return v.toString();
}

// A code of blanks is a code; only an empty cell is none.
QString frmGridAll::valorEscolhido(int linha) const { return grdconsulta->textMatrix(linha, 0); }

} // namespace zeko::pickers
