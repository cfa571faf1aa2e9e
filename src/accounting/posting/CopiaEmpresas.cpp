#include "accounting/posting/CopiaEmpresas.h"

#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QLineEdit>

namespace zeko::accounting {

void AbreCopiaEmpresas(ui::FormBase* janela, const QString& tabela, const QString& descricao) {
    ui::Ampulheta a;
    QWidget* w = ui::FormRegistry::create("frmTabCtbCopEsp", janela->parentWidget());
    if (!w) return;
    janela->setEnabled(false);
    if (auto* t = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) t->setText(tabela);
    if (auto* t = w->findChild<QLineEdit*>("txtNome")) t->setText(descricao);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QObject::destroyed, janela, [janela] { janela->setEnabled(true); });
    w->show();
    const QPoint origem = (QApplication::activeWindow() ? QApplication::activeWindow() : janela)->pos();
    w->move(origem + QPoint(200 / 15, 300 / 15));
}

} // namespace zeko::accounting
