#pragma once
// The life of ZekoCtb and ZekoTab as processes: the application object, the
// start from the command line, the event loop, and the end.
#include <QString>
#include <functional>

namespace zeko::shell {

// Runs a program to its end and answers its exit status (0 after the main
// window or the login closed, 1 when the start ended the program). The database
// is closed while the application object still exists: Qt's connections must
// not outlive it. `prepara` runs once the application exists, before the start,
// and may name another program folder (tests run a copy in a folder of theirs).
int ExecutaPrograma(int argc, char** argv, const QString& nome, const QString& modulo,
                    const std::function<void(QString& pastaPrograma)>& prepara = {});

} // namespace zeko::shell
