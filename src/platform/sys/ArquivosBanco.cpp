#include "platform/sys/ArquivosBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <sys/stat.h>

namespace zeko::sys {
namespace {

QMutex trava;
QStringList abertos; // canonical names, once per open

const char* const Sufixos[] = {"", "-wal", "-shm", "-journal"};

// The name with its folder's links resolved; the file itself's too when it
// exists. Only stat and readlink: nothing is opened.
QString Resolvido(const QString& caminho) {
    const QFileInfo info(caminho);
    if (const QString c = info.canonicalFilePath(); !c.isEmpty()) return c;
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? info.absoluteFilePath() : QDir(pasta).filePath(info.fileName());
}

bool MesmoArquivo(const struct stat& a, const QString& outro) {
    struct stat b {};
    return stat(QFile::encodeName(outro).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void RegistraBancoAberto(const QString& arquivo) {
    QMutexLocker l(&trava);
    abertos << Resolvido(arquivo);
}

void RetiraBancoAberto(const QString& arquivo) {
    QMutexLocker l(&trava);
    abertos.removeOne(Resolvido(arquivo));
}

bool EhArquivoDoBanco(const QString& caminho) {
    if (caminho.isEmpty()) return false;
    const QString nome = Resolvido(caminho);
    struct stat st {};
    // A hard link has a name of its own: the file is told by its identity.
    const bool existe = stat(QFile::encodeName(caminho).constData(), &st) == 0;
    QMutexLocker l(&trava);
    for (const QString& banco : std::as_const(abertos))
        for (const char* sufixo : Sufixos) {
            const QString arquivo = banco + QLatin1String(sufixo);
            if (nome == arquivo || (existe && MesmoArquivo(st, arquivo))) return true;
        }
    return false;
}

QString TextoArquivoDoBanco(const QString& caminho) {
    return QString::fromUtf8("O arquivo %1 é do banco de dados em uso e não pode ser usado aqui: escolha outro nome.")
        .arg(QDir::toNativeSeparators(caminho));
}

bool AbreLeitura(QFile& arquivo, QString& motivo) {
    if (EhArquivoDoBanco(arquivo.fileName())) {
        motivo = TextoArquivoDoBanco(arquivo.fileName());
        return false;
    }
    if (arquivo.open(QIODevice::ReadOnly)) return true;
    motivo = arquivo.errorString();
    return false;
}

} // namespace zeko::sys
