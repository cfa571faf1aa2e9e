#pragma once
// The start of both programs. The suite's launcher passes one fixed-width
// command line: columns 1-20 the connection file, 21-22 the company, 23-30 the
// launcher-call marker, 31-45 the user id, e.g.
//   "ZEKO.INI            01        ADMIN          "
// The command line trusts whoever starts the program: it names a user and no
// password, and only the user's access to the company is checked.
#include <QString>
#include "common/ui/Controles.h"

namespace zeko::shell {

struct LinhaComando {
    QString arquivo; // as it stands, blanks included
    QString empresa;
    QString marca;
    QString usuario; // blank-padded to 15
    static LinhaComando corta(const QString& linha);
};

// How the start ended: the main window is shown, the login is shown, or the
// program must end (its message was shown). The caller ends the process, so a
// test can run the start without losing itself.
enum class Desfecho {
    JanelaPrincipal,
    Login,
    Fim
};

// Runs the start for the module ("ZEKOCTB", "ZEKOTAB") with the program folder
// holding the connection files. The window shown is returned in janela.
Desfecho Main(const QString& modulo, const QString& linhaComando, const QString& pastaPrograma,
              QWidget** janela = nullptr);

} // namespace zeko::shell
