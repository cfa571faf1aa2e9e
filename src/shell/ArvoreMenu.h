#pragma once
// A program's menu tree on a menu bar: one action per item of its table, named
// by its control name and carrying its help code, with the separators the tree
// has (one at the end of every submenu of the numbered menus, and the program's
// extra ones). It also applies the user's function codes.
#include "shell/Programas.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace zeko::shell {

class ArvoreMenu {
public:
    explicit ArvoreMenu(const DefinicaoPrograma& programa) : programa_(programa) {}

    // Builds every item on the bar; menus are owned by the bar.
    void constroi(QMenuBar* barra);

    QAction* item(const QString& controle) const;
    // The item's table row (nullptr for an action not in the tree).
    const ItemMenu* linha(const QAction* acao) const;
    // Every action in table order.
    const QList<QAction*>& acoes() const { return acoes_; }
    QMenu* submenu(const QString& controle) const;

    // Hides and disables the numbered items, then shows those allowed, walking
    // from the top: an item under a hidden menu stays hidden. Without a set
    // (user not restricted by function) every numbered item is shown. An item
    // whose window is not registered stays disabled.
    void aplicaPermissoes(const std::optional<QSet<QString>>& funcoes);

private:
    const std::vector<ItemMenu>& itens() const { return programa_.itens(); }

    const DefinicaoPrograma& programa_;
    QList<QAction*> acoes_;
    QList<QMenu*> menus_; // parallel to acoes_: the submenu of a Submenu row
};

// True when a stored function code (right-trimmed) authorises the item's code,
// as the 8-character key would: a longer code matches nothing.
bool FuncaoPermitida(const QSet<QString>& funcoes, const QString& codigo);

} // namespace zeko::shell

namespace zeko::shell {
// The function codes the session's user holds for the company (right-trimmed),
// read in one query; nullopt when the user is not restricted by function.
// Database errors are thrown.
std::optional<QSet<QString>> FuncoesDoUsuario();
} // namespace zeko::shell
