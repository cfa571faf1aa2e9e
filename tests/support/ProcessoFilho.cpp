#include "support/ProcessoFilho.h"

#include <QCoreApplication>
#include <QDir>

namespace zeko::test {

QProcess* iniciaFilho(const QStringList& argumentos, QObject* dono) {
    auto* p = new QProcess(dono);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QDir(QCoreApplication::applicationDirPath()).filePath("zeko_programa_filho"), argumentos);
    return p;
}

Filho esperaFilho(QProcess& p, int limiteMs) {
    Filho f;
    f.terminou = p.waitForFinished(limiteMs);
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

Filho executaFilho(const QStringList& argumentos, int limiteMs) {
    QProcess* p = iniciaFilho(argumentos);
    Filho f = esperaFilho(*p, limiteMs);
    delete p;
    return f;
}

} // namespace zeko::test
