#pragma once
// The accounting program's menu tree: every function of the program is an item,
// numbered like a chapter ("7.2.1.1- Cadastro de Lote"). The table fixes each
// item's control name, caption, the window it opens, its function code (matched
// against the user's authorisations) and its help code (its help document).
#include <QString>
#include <vector>

namespace zeko::shell {

struct ItemMenu {
    enum class Tipo {
        Submenu,
        Janela,
        Acao
    };
    int nivel;            // 1: menu bar; 2 and more: below the item above it of one level less
    const char* controle; // control name ("mnuMovCtbLot")
    const char* titulo;   // caption, exactly as shown
    Tipo tipo;
    const char* janela; // window opened (Tipo::Janela)
    const char* funcao; // function code without dots; empty: not filtered
    int ajuda;          // help code; 0: none
    bool somenteVxi;    // opens only for companies of the integrated application
};

// Every item but the separators, in menu order, depth first.
const std::vector<ItemMenu>& menuContabil();

// A program's own items followed by the ones both programs end with: calculator,
// mail, window, help, "&Voltar" and "&Sair".
std::vector<ItemMenu> ComItensComuns(std::vector<ItemMenu> proprios);

} // namespace zeko::shell
