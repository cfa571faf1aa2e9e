#include "Processos.h"

#include <QElapsedTimer>
#include <csignal>

namespace zeko::test {

void EsperaComProgresso(std::vector<Acompanhado>& filhos, int semSinalMs) {
    std::vector<QElapsedTimer> ultimoSinal(filhos.size());
    for (QElapsedTimer& t : ultimoSinal) t.start();
    for (bool algumVivo = true; algumVivo;) {
        algumVivo = false;
        for (size_t i = 0; i < filhos.size(); ++i) {
            QProcess& p = *filhos[i].processo;
            if (p.state() == QProcess::NotRunning) {
                filhos[i].saida += p.readAllStandardOutput();
                continue;
            }
            // Waiting reads what the child printed meanwhile.
            p.waitForFinished(50);
            const QByteArray novo = p.readAllStandardOutput();
            if (!novo.isEmpty()) {
                filhos[i].saida += novo;
                ultimoSinal[i].restart();
            }
            if (p.state() == QProcess::NotRunning) continue;
            if (ultimoSinal[i].elapsed() > semSinalMs) {
                filhos[i].parado = true;
                p.kill();
                p.waitForFinished(30000);
                filhos[i].saida += p.readAllStandardOutput();
                continue;
            }
            algumVivo = true;
        }
    }
}

FimFilho MataEClassifica(QProcess& p) {
    const bool enviado = p.state() != QProcess::NotRunning;
    if (enviado) p.kill();
    p.waitForFinished(30000);
    if (p.exitStatus() == QProcess::NormalExit) return FimFilho::Concluido;
    // A child that had already ended by a signal of its own keeps that signal:
    // a kill sent to it changes nothing.
    return enviado && p.exitCode() == SIGKILL ? FimFilho::Morto : FimFilho::Caiu;
}

} // namespace zeko::test
