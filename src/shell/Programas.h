#pragma once
// What tells the two programs apart in the shell: the module code, the name
// (its help document), the title, the menu tree with its layout and the extra
// line of the main window's activation error box. One main window serves both.
#include "shell/MenuContabil.h"

#include <QString>
#include <QStringList>

namespace zeko::shell {

struct DefinicaoPrograma {
    QString modulo; // "ZEKOCTB", "ZEKOTAB"
    QString nome;   // "ZekoCtb": the help document of "Ajuda"
    QString titulo; // "Zeko Contabilidade"
    const std::vector<ItemMenu>& (*itens)();
    QStringList separadorAntes; // items with a separator before them besides the submenus' last one
    QStringList ocultos;        // pop-up menus that are never on the bar
    QString linhaErroAtivacao;  // extra line of the box of a failed activation
};

// The program of that module code; any other code gives the accounting program.
const DefinicaoPrograma& DefinicaoDoPrograma(const QString& modulo);

} // namespace zeko::shell
