#pragma once
// Runs zeko_programa_filho (beside the test program) as a child process.
#include <QProcess>
#include <QStringList>

namespace zeko::test {

struct Filho {
    bool terminou = false; // ended within the time allowed
    bool normal = false;   // ended by itself, not by a signal (a crash)
    int codigo = -1;       // its exit status
    QStringList caixas;    // the texts of the boxes it showed ("\r" as "|")
    QString saida;         // everything it printed
};

// Starts the child with the arguments; returns the process, already started.
QProcess* iniciaFilho(const QStringList& argumentos, QObject* dono = nullptr);
// Waits for a started child and collects what it did.
Filho esperaFilho(QProcess& p, int limiteMs = 60000);
// Both at once.
Filho executaFilho(const QStringList& argumentos, int limiteMs = 60000);

} // namespace zeko::test
