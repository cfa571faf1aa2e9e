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
// `antes`: a program and its arguments that run the child (another user's).
QProcess* iniciaFilho(const QStringList& argumentos, QObject* dono = nullptr, const QStringList& antes = {});
// Waits until a started child prints a line starting with `marca`; false when
// it ends or falls silent for `limiteMs` first. The lines read go to `lido`.
bool EsperaSaida(QProcess& p, const QByteArray& marca, QByteArray* lido = nullptr, int limiteMs = 60000);
// Waits for a started child and collects what it did.
Filho esperaFilho(QProcess& p, int limiteMs = 60000);
// Both at once.
Filho executaFilho(const QStringList& argumentos, int limiteMs = 60000, const QStringList& antes = {});

} // namespace zeko::test
