/*
 * Base for test windows that open pickers. Fields and hint line go into one grid, each on the next
 * free row, and a field's Enter handler reports through the confirmation label. `exibe` creates a
 * picker by name, gives it the request, shows it modally and delivers the choice to the field.
 */
#include "support/FrmChamador.h"

#include "common/ui/Picker.h"
#include "common/ui/Campos.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::test {

FrmChamador::FrmChamador(QWidget* parent, const QString& titulo) : ui::FormBase(parent) {
    setWindowTitle(titulo);
    auto* lay = new QGridLayout(this);
    lblConfirmado = new QLabel(this);
    lblConfirmado->setObjectName("lblConfirmado");
    lay->addWidget(lblConfirmado, 0, 0);
}

QGridLayout* FrmChamador::grade() const { return static_cast<QGridLayout*>(layout()); }

QLineEdit* FrmChamador::campo(const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(nome));
    // Row 0 holds the confirmation label, so the first field lands on row 1.
    const int linha = grade()->rowCount();
    grade()->addWidget(new QLabel(QString::fromUtf8(nome), this), linha, 0);
    grade()->addWidget(e, linha, 1);
    aoEnter(e, [this, e] {
        lblConfirmado->setText(e->objectName());
        return true;
    });
    return e;
}

void FrmChamador::criaComentario() {
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    grade()->addWidget(lblComentario, grade()->rowCount(), 0, 1, 2);
}

void FrmChamador::exibe(QWidget* campo, const QString& nome, ui::PedidoPicker pedido,
                        const std::function<void(QWidget*)>& prepara) {
    QWidget* w = ui::FormRegistry::create(nome);
    auto* janela = qobject_cast<ui::FormBase*>(w);
    auto* picker = dynamic_cast<ui::Picker*>(w);
    // The window must be both a form and a picker; an unknown or unsuitable name shows nothing.
    if (!janela || !picker) {
        delete w;
        return;
    }
    pedido.janela = objectName();
    pedido.campo = campo->objectName();
    picker->definePedido(pedido);
    prepara(w);
    // The choice is read after the window closes, so closing must not delete it; `deleteLater`
    // does that afterwards.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->exibeModal();
    const std::optional<ui::Escolha> escolha = picker->escolha();
    janela->deleteLater();
    if (escolha) ui::EntregaEscolha(campo, *escolha);
}

} // namespace zeko::test
