#include "support/FrmChamadorCadastros.h"

#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zeko::test {

static const ui::RegisterForm<FrmChamadorCadastros> registerTab("frmTabChamadorCad");
static const ui::RegisterForm<FrmChamadorCadastros> registerMov("frmMovChamadorCad");

namespace {
// Opens a registered picker modally after ticking the caller's boxes.
std::function<void(QWidget*)> marca(std::initializer_list<const char*> caixas) {
    const QList<const char*> lista(caixas);
    return [lista](QWidget* picker) {
        for (const char* caixa : lista)
            if (auto* c = picker->findChild<QCheckBox*>(QString::fromUtf8(caixa))) c->setChecked(true);
    };
}
} // namespace

FrmChamadorCadastros::FrmChamadorCadastros(QWidget* parent) : FrmChamador(parent, "Chamador de cadastros") {
    for (const char* nome : {"txtCódigoEmpresa", "txtCódigoEmpresaInicial", "txtCódigoRep"})
        aoF2(campo(nome), [] { exibe("frmBuscaCFT"); });
    campo("txtTipoEmpresa");
    campo("txtTipoEmpresaInicial");
    for (const char* nome : {"txtCEP", "txtCEPInicial"}) aoF2(campo(nome), [] { exibe("frmBuscaCEP"); });
    aoF2(campo("txtAplicação"), [] { exibe(QString::fromUtf8("frmGridAplicação"), marca({"CheckTipo(3)"})); });
    aoF2(campo("txtCategoria"), [] { exibe("frmGridCategoria", marca({"CheckTipo(1)", "CheckTipo(2)"})); });
    aoF2(campo("txtCódigoDocumento"), [] { exibe("frmGridDocumento", marca({"CheckTipo(1)", "CheckTipo(2)"})); });
    criaComentario();
}

} // namespace zeko::test
