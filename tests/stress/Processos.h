#pragma once
// The children of the stress programs: stations waited for as long as they
// show progress, and a program killed on purpose told from one that crashed.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <vector>

namespace zeko::test {

struct Acompanhado {
    Acompanhado(QProcess* p) : processo(p) {}
    QProcess* processo;
    QByteArray saida;    // everything it printed
    bool parado = false; // printed nothing for too long: killed
};

// Waits until every child ends. A child's output is its sign of life: one that
// prints nothing for semSinalMs is killed and marked, however long the others
// (or it, while printing) take in all.
void EsperaComProgresso(std::vector<Acompanhado>& filhos, int semSinalMs);

enum class FimFilho {
    Morto,     // ended by the SIGKILL the parent sent
    Concluido, // ended by itself before the kill (see the exit code)
    Caiu,      // a signal the parent did not send: a crash of the program
};

// Kills the child if it still runs, waits for it and says how it ended.
FimFilho MataEClassifica(QProcess& p);

// The record locks that process `pid` holds on `arquivo`, as the descriptors
// it has open on that file list them: each as its kind and range ("READ 128 128").
QStringList TravasDe(qint64 pid, const QString& arquivo);

// Whether another process could take a write lock on the whole of `arquivo`.
bool OutroProcessoTrava(const QString& arquivo);

} // namespace zeko::test
