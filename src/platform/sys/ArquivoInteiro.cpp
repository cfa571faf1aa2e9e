#include "platform/sys/ArquivoInteiro.h"

#include "platform/sys/ArquivoDono.h"
#include "platform/sys/ArquivosBanco.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zeko::sys {
namespace {

// Bytes held before they go to the disk: the writers hand over lines.
constexpr qsizetype Bloco = 1 << 20;

QString u(const char* s) { return QString::fromUtf8(s); }

QString Causa(int codigo) {
    switch (codigo) {
    case EACCES:
    case EPERM: return u("sem permissão de gravação na pasta ou no arquivo");
    case EROFS: return u("o disco está somente para leitura");
    case EIO: return u("erro de leitura ou gravação no disco");
    case ENOENT:
    case ENOTDIR: return u("a pasta não existe");
    case EISDIR: return u("o nome é de uma pasta");
    case EFBIG: return u("o arquivo excede o tamanho que o disco admite");
    case ENAMETOOLONG: return u("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE: return u("há arquivos abertos demais no sistema");
    default: return u("falha do sistema número %1").arg(codigo);
    }
}

bool Cheio(int codigo) { return codigo == ENOSPC || codigo == EDQUOT; }

QString Cheio(const QString& caminho) {
    return u("O disco está cheio: o arquivo %1 não pôde ser gravado; um arquivo anterior de mesmo nome ficou como "
             "estava. Libere espaço no disco e tente de novo.")
        .arg(QDir::toNativeSeparators(caminho));
}

// A character or block device, or a pipe: the system's, written straight.
bool Dispositivo(const QString& caminho) {
    struct stat st {};
    return stat(QFile::encodeName(caminho).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

} // namespace

QString TextoFalhaCriacao(const QString& caminho, int codigo) {
    if (Cheio(codigo)) return Cheio(caminho);
    return u("Não foi possível criar o arquivo %1: %2.").arg(QDir::toNativeSeparators(caminho), Causa(codigo));
}

QString TextoFalhaGravacao(const QString& caminho, int codigo) {
    if (Cheio(codigo)) return Cheio(caminho);
    return u("Erro gravando o arquivo %1: %2.").arg(QDir::toNativeSeparators(caminho), Causa(codigo));
}

ArquivoInteiro::ArquivoInteiro(const QString& caminho) : caminho_(caminho) {
    // Its working file would take the database's name from under SQLite.
    if (EhArquivoDoBanco(caminho)) throw ErroGravacao(TextoArquivoDoBanco(caminho));
    if (Dispositivo(caminho)) arquivo_ = std::make_unique<QFile>(caminho);
    else arquivo_ = std::make_unique<QSaveFile>(caminho);
    errno = 0;
    if (!AbreSoDono(*arquivo_, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The toolkit refuses an existing file it may not write without a
        // system error of its own.
        const int codigo = errno;
        arquivo_.reset();
        throw ErroGravacao(TextoFalhaCriacao(caminho, codigo ? codigo : EACCES));
    }
    retido_.reserve(Bloco);
}

ArquivoInteiro::~ArquivoInteiro() { descarta(); }

void ArquivoInteiro::escreve(QByteArrayView bytes) {
    if (!arquivo_) throw ErroGravacao(TextoFalhaGravacao(caminho_, EIO));
    if (retido_.size() + bytes.size() > Bloco) descarrega();
    tamanho_ += bytes.size();
    if (bytes.size() >= Bloco) grava(bytes);
    else retido_.append(bytes.data(), bytes.size());
}

void ArquivoInteiro::descarrega() {
    grava(retido_);
    retido_.clear();
}

void ArquivoInteiro::grava(QByteArrayView bytes) {
    // Straight to the descriptor: a short write is never taken as done, and
    // the system's reason is read where it happened.
    const char* p = bytes.data();
    qsizetype falta = bytes.size();
    while (falta > 0) {
        const ssize_t n = ::write(arquivo_->handle(), p, size_t(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) falha(TextoFalhaGravacao(caminho_, n < 0 ? errno : ENOSPC));
        p += n;
        falta -= n;
    }
}

void ArquivoInteiro::sincroniza() {
    if (!arquivo_) throw ErroGravacao(TextoFalhaGravacao(caminho_, EIO));
    descarrega();
    // A disk that takes the bytes and fails them later says so here.
    if (qobject_cast<QSaveFile*>(arquivo_.get()) && fsync(arquivo_->handle()) != 0)
        falha(TextoFalhaGravacao(caminho_, errno));
}

void ArquivoInteiro::conclui() {
    sincroniza();
    auto* salvo = qobject_cast<QSaveFile*>(arquivo_.get());
    errno = 0;
    const bool ok = salvo ? salvo->commit() : (arquivo_->close(), true);
    const int codigo = errno;
    arquivo_.reset();
    if (!ok) throw ErroGravacao(TextoFalhaGravacao(caminho_, codigo ? codigo : EIO));
}

void ArquivoInteiro::descarta() {
    retido_.clear();
    if (auto* salvo = qobject_cast<QSaveFile*>(arquivo_.get())) salvo->cancelWriting();
    arquivo_.reset(); // an uncommitted working file is removed with it
}

void ArquivoInteiro::falha(const QString& texto) {
    descarta();
    throw ErroGravacao(texto);
}

} // namespace zeko::sys
