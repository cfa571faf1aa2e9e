#pragma once
// What the running program is: its module code ("ZEKOCTB", "ZEKOTAB"), the
// folder holding its connection files and zeko.conf, and whether the launcher
// started it with a command line. Set by the start, read by the login and the
// password routines.
#include <QString>

namespace zeko::shell {

struct ContextoPrograma {
    QString modulo;
    QString pasta; // empty: the running program's folder
    bool linhaComando = false;
};

ContextoPrograma& contextoPrograma();

} // namespace zeko::shell
