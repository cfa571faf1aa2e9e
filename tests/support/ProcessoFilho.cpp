/*
 * Starts the helper program, reads its merged output and turns its end into a result. Reading
 * consumes: the lines EsperaSaida takes are gone from what esperaFilho later collects, boxes
 * included. A process started without an owner must be deleted by the caller, as executaFilho
 * does.
 */
#include "support/ProcessoFilho.h"

#include <QCoreApplication>
#include <QDir>

namespace zeko::test {

QProcess* iniciaFilho(const QStringList& argumentos, QObject* dono, const QStringList& antes) {
    auto* p = new QProcess(dono);
    p->setProcessChannelMode(QProcess::MergedChannels);
    const QString filho = QDir(QCoreApplication::applicationDirPath()).filePath("zeko_programa_filho");
    if (antes.isEmpty()) p->start(filho, argumentos);
    else p->start(antes.first(), antes.mid(1) + QStringList{filho} + argumentos);
    return p;
}

// `limiteMs` bounds each wait, not the whole call, so a child that keeps printing can run longer.
// An unfinished line is not matched.
bool EsperaSaida(QProcess& p, const QByteArray& marca, QByteArray* lido, int limiteMs) {
    p.waitForStarted(limiteMs);
    for (;;) {
        // A line at a time: what follows stays for esperaFilho.
        while (p.canReadLine()) {
            const QByteArray linha = p.readLine();
            if (lido) *lido += linha;
            if (linha.startsWith(marca)) return true;
        }
        if (p.state() == QProcess::NotRunning || !p.waitForReadyRead(limiteMs)) break;
    }
    if (lido) *lido += p.readAll();
    return false;
}

Filho esperaFilho(QProcess& p, int limiteMs) {
    Filho f;
    f.terminou = p.waitForFinished(limiteMs);
    // A child killed here keeps `terminou` false; the second wait lets its end and last output be
    // collected.
    if (!f.terminou) {
        p.kill();
        p.waitForFinished(5000);
    }
    f.normal = f.terminou && p.exitStatus() == QProcess::NormalExit;
    f.codigo = p.exitCode();
    f.saida = QString::fromUtf8(p.readAll());
    for (const QString& linha : f.saida.split('\n'))
        if (linha.startsWith("CAIXA ")) f.caixas << linha.mid(6);
    return f;
}

Filho executaFilho(const QStringList& argumentos, int limiteMs, const QStringList& antes) {
    QProcess* p = iniciaFilho(argumentos, nullptr, antes);
    Filho f = esperaFilho(*p, limiteMs);
    delete p;
    return f;
}

} // namespace zeko::test
