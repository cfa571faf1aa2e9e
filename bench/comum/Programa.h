#pragma once
// The start every window bench with a command line of its own shares: the
// application (offscreen unless told otherwise), its "--nome valor" pairs,
// boxes scripted, and the folder of its data (--pasta, else a temporary one
// removed at the end).
#include "comum/Opcoes.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QTemporaryDir>

namespace zeko::bench {

class Programa {
public:
    Programa(int& argc, char** argv);
    ~Programa();
    Opcoes opcoes;
    ui::ScriptedMessages msgs;
    QString pasta;

private:
    static int& semTela(int& argc);
    QApplication app_;
    QTemporaryDir temporaria_;
};

} // namespace zeko::bench
