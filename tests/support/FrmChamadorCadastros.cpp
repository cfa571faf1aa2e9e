#include "support/FrmChamadorCadastros.h"

#include "common/ui/Campos.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::test {

static const ui::RegisterForm<FrmChamadorCadastros> registerTab("frmTabChamadorCad");
static const ui::RegisterForm<FrmChamadorCadastros> registerMov("frmMovChamadorCad");

namespace {
// Opens a registered picker modally after ticking the caller's boxes.
void exibe(const char* nome, std::initializer_list<const char*> marcadas = {}) {
    auto* picker = qobject_cast<ui::FormBase*>(ui::FormRegistry::create(QString::fromUtf8(nome)));
    if (!picker) return;
    for (const char* caixa : marcadas)
        if (auto* c = picker->findChild<QCheckBox*>(QString::fromUtf8(caixa))) c->setChecked(true);
    picker->exibeModal();
}
} // namespace

QLineEdit* FrmChamadorCadastros::campo(const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(nome));
    auto* lay = static_cast<QGridLayout*>(layout());
    const int linha = lay->rowCount();
    lay->addWidget(new QLabel(QString::fromUtf8(nome), this), linha, 0);
    lay->addWidget(e, linha, 1);
    aoEnter(e, [this, e] {
        lblConfirmado->setText(e->objectName());
        return true;
    });
    return e;
}

FrmChamadorCadastros::FrmChamadorCadastros(QWidget* parent) : ui::FormBase(parent) {
    setWindowTitle("Chamador de cadastros");
    auto* lay = new QGridLayout(this);
    lblConfirmado = new QLabel(this);
    lblConfirmado->setObjectName("lblConfirmado");
    lay->addWidget(lblConfirmado, 0, 0);
    for (const char* nome : {"txtCódigoEmpresa", "txtCódigoEmpresaInicial", "txtCódigoRep"})
        aoF2(campo(nome), [] { exibe("frmBuscaCFT"); });
    campo("txtTipoEmpresa");
    campo("txtTipoEmpresaInicial");
    for (const char* nome : {"txtCEP", "txtCEPInicial"}) aoF2(campo(nome), [] { exibe("frmBuscaCEP"); });
    aoF2(campo("txtAplicação"), [] { exibe("frmGridAplicação", {"CheckTipo(3)"}); });
    aoF2(campo("txtCategoria"), [] { exibe("frmGridCategoria", {"CheckTipo(1)", "CheckTipo(2)"}); });
    aoF2(campo("txtCódigoDocumento"), [] { exibe("frmGridDocumento", {"CheckTipo(1)", "CheckTipo(2)"}); });
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, lay->rowCount(), 0, 1, 2);
}

} // namespace zeko::test
