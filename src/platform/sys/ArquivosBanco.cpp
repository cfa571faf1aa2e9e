#include "platform/sys/ArquivosBanco.h"

#include "platform/sys/GuardaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeko::sys {
namespace {

// The name with its folder's links resolved; the file itself's too when it
// exists. Only stat and readlink: nothing is opened.
std::string Resolvido(const QString& caminho) {
    const QFileInfo info(caminho);
    QString nome = info.canonicalFilePath();
    if (nome.isEmpty()) {
        const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
        nome = pasta.isEmpty() ? info.absoluteFilePath() : QDir(pasta).filePath(info.fileName());
    }
    return QFile::encodeName(nome).toStdString();
}

// The first bytes of a database and of the files beside it.
bool CabecalhoDeBanco(const QByteArray& b) {
    if (b.startsWith(QByteArrayView("SQLite format 3\0", 16))) return true;
    const auto u32 = [&b](int i, bool grande) {
        const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + i);
        return grande ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                      : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    };
    // The log: its magic number, big-endian.
    if (b.size() >= 32 && (u32(0, true) == 0x377f0682 || u32(0, true) == 0x377f0683)) return true;
    // An undo journal.
    if (b.startsWith(QByteArrayView("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8))) return true;
    // The shared index: its version in the machine's order, its header twice.
    return b.size() >= 96 && u32(0, false) == 3007000 && std::memcmp(b.constData(), b.constData() + 48, 48) == 0;
}

// The file's first bytes, read by this process (the guard of its own
// database refuses those: they were told before).
bool ComecaComoBanco(const QByteArray& nome) {
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == guarda::ErroDoBanco;
    struct stat st {};
    QByteArray b(100, '\0');
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(fd, b.data(), size_t(b.size()), 0);
    ::close(fd);
    if (n <= 0) return false;
    b.truncate(qsizetype(n));
    return CabecalhoDeBanco(b);
}

} // namespace

QString RegistraBancoAberto(const QString& arquivo) {
    return QString::fromStdString(guarda::Registra(Resolvido(arquivo)));
}

bool EhBancoDeDados(const QString& caminho) {
    if (caminho.isEmpty()) return false;
    const std::string nome = Resolvido(caminho);
    if (ComecaComoBanco(QByteArray::fromStdString(nome))) return true;
    // A log or index not there yet, or emptied, beside its database.
    for (const char* sufixo : guarda::SufixosDoBanco) {
        const size_t n = std::strlen(sufixo);
        if (nome.size() > n && nome.compare(nome.size() - n, n, sufixo) == 0 &&
            ComecaComoBanco(QByteArray::fromStdString(Resolvido(QFile::decodeName(nome.substr(0, nome.size() - n).c_str())))))
            return true;
    }
    return false;
}

void RetiraBancoAberto(const QString& arquivo) { guarda::Retira(Resolvido(arquivo)); }

bool EhArquivoDoBanco(const QString& caminho) {
    return !caminho.isEmpty() && guarda::DoBanco(AT_FDCWD, QFile::encodeName(caminho).constData());
}

QString TextoArquivoDoBanco(const QString& caminho) {
    return QString::fromUtf8("O arquivo %1 é do banco de dados em uso e não pode ser usado aqui: escolha outro nome.")
        .arg(QDir::toNativeSeparators(caminho));
}

QString TextoArquivoDeBanco(const QString& caminho) {
    return QString::fromUtf8("O arquivo %1 é de um banco de dados e não pode ser usado aqui: escolha outro nome.")
        .arg(QDir::toNativeSeparators(caminho));
}

bool AbreLeitura(QFile& arquivo, QString& motivo) {
    if (EhArquivoDoBanco(arquivo.fileName())) {
        motivo = TextoArquivoDoBanco(arquivo.fileName());
        return false;
    }
    errno = 0;
    if (arquivo.open(QIODevice::ReadOnly)) return true;
    motivo = errno == guarda::ErroDoBanco ? TextoArquivoDoBanco(arquivo.fileName()) : arquivo.errorString();
    return false;
}

} // namespace zeko::sys
