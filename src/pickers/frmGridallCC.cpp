#include "pickers/frmGridallCC.h"

#include "common/Erro.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Value.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::pickers {

static const ui::RegisterForm<frmGridallCC> registerFrmGridallCC("frmGridallCC");

frmGridallCC::frmGridallCC(QWidget* parent)
    : PickerCodigo(parent, "frmGridallCC", {"Unidade", "Codigo", "Nome"}, QString()) {}

QString frmGridallCC::textoCampo(int, const QVariant& valor, bool&) const {
    const db::Value v(valor);
    if (v.isNull()) throw ErroExecucao(94, objectName());
    return v.toString();
}

QString frmGridallCC::valorEscolhido(int linha) const {
    const QString codigo = grdconsulta->textMatrix(linha, 1);
    return codigo.trimmed().isEmpty() ? QString() : codigo;
}

} // namespace zeko::pickers
