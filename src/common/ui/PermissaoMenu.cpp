#include "common/ui/PermissaoMenu.h"

#include "common/MostraErro.h"
#include "common/Permissao.h"
#include "common/Sessao.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace zeko::ui {
namespace {

// The main window that shows the item. A menu is a window of its own, so the
// walk goes through the menus up to the bar that holds them.
QWidget* janelaDe(QWidget* w) {
    while (qobject_cast<QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
    return w->window();
}

QWidget* janelaDoItem(QAction* item) {
    for (QObject* o : item->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o)) return janelaDe(w);
    if (auto* w = qobject_cast<QWidget*>(item->parent())) return janelaDe(w);
    return nullptr;
}

} // namespace

void AplicaPermissaoMenu(const QString& funcao, QAction* item) {
    const ComAvisos<bool> permitida = FuncaoPermitida(funcao);
    if (!MostraAvisos(permitida.avisos)) {
        if (QWidget* janela = janelaDoItem(item)) janela->close();
        return;
    }
    item->setVisible(permitida.valor);
    item->setEnabled(permitida.valor);
    if (sessao().UsuarioPorFuncao) QCoreApplication::processEvents();
}

} // namespace zeko::ui
