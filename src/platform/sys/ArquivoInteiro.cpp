#include "platform/sys/ArquivoInteiro.h"

#include "platform/sys/ArquivoDono.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/sys/GuardaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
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
    case guarda::ErroDoBanco: return u("o arquivo é do banco de dados em uso");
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

// A link is followed to the file it names, which is replaced; the link stays.
QString SemLinks(const QString& caminho) {
    QFileInfo f(caminho);
    for (int i = 0; i < 128 && f.isSymLink(); ++i) f.setFile(f.symLinkTarget());
    return f.isSymLink() ? caminho : f.filePath();
}

// A name beside `alvo` for its working file or a kept earlier file: a dot and
// letters drawn at random, at most 12 bytes and never longer than the final
// name, so that it fits wherever that does (a final name of 249 bytes and
// more had no room for the six letters the toolkit's working file adds).
QString NomeAuxiliar(const QFileInfo& alvo) {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const qsizetype n = std::clamp<qsizetype>(QFile::encodeName(alvo.fileName()).size(), 1, 12);
    QString nome = n > 1 ? "." : "";
    while (nome.size() < n) nome += QChar(letras[QRandomGenerator::global()->bounded(int(sizeof letras) - 1)]);
    return QDir(alvo.path()).filePath(nome);
}

// Tries `tenta` on fresh auxiliary names while the name drawn is taken.
template <class F>
int ComNomeLivre(const QFileInfo& alvo, QString& nome, F tenta) {
    for (int tentativa = 0;; ++tentativa) {
        nome = NomeAuxiliar(alvo);
        errno = 0;
        if (tenta(nome)) return 0;
        if (errno != EEXIST || tentativa >= 100) return errno ? errno : EIO;
    }
}

QByteArray c(const QString& caminho) { return QFile::encodeName(caminho); }

ErroGravacao ErroCriacao(const QString& caminho, int codigo) {
    return ErroGravacao(TextoFalhaCriacao(caminho, codigo), codigo);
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

void ArquivoInteiro::ConfereNome(const QString& caminho) {
    if (Dispositivo(caminho)) return;
    const QFileInfo alvo(SemLinks(caminho));
    errno = 0;
    const long maximo = pathconf(c(alvo.absolutePath()).constData(), _PC_NAME_MAX);
    if (maximo < 0 && errno) throw ErroCriacao(caminho, errno);
    if ((maximo >= 0 && c(alvo.fileName()).size() > maximo) || c(alvo.absoluteFilePath()).size() >= PATH_MAX)
        throw ErroCriacao(caminho, ENAMETOOLONG);
}

void ArquivoInteiro::Grava(const QString& caminho, QByteArrayView bytes) {
    ArquivoInteiro f(caminho);
    f.escreve(bytes);
    f.conclui();
}

ArquivoInteiro::ArquivoInteiro(const QString& caminho) : caminho_(caminho) {
    // Its working file would take the database's name from under SQLite.
    if (EhArquivoDoBanco(caminho)) throw ErroGravacao(TextoArquivoDoBanco(caminho));
    if (Dispositivo(caminho)) {
        arquivo_ = std::make_unique<QFile>(caminho);
        errno = 0;
        if (!AbreSoDono(*arquivo_, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const int codigo = errno;
            arquivo_.reset();
            throw ErroCriacao(caminho, codigo ? codigo : EACCES);
        }
    } else {
        ConfereNome(caminho);
        final_ = SemLinks(caminho);
        confereAlvo();
        const QFileInfo existente(final_);
        if (existente.isDir()) throw ErroCriacao(caminho, EISDIR);
        // An earlier file its user may not write is not replaced; the system
        // tells a read-only disk from a file without permission.
        if (existente.exists() && ::access(c(final_).constData(), W_OK) != 0 && errno != ENOENT)
            throw ErroCriacao(caminho, errno);
        std::unique_ptr<QFile> f;
        const int codigo = ComNomeLivre(existente, trabalho_, [&](const QString& nome) {
            f = std::make_unique<QFile>(nome);
            if (AbreSoDono(*f, QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::NewOnly)) return true;
            const int erro = errno;
            // Created but not narrowed: it goes.
            if (f->isOpen()) {
                f->close();
                QFile::remove(nome);
            }
            errno = erro;
            return false;
        });
        if (codigo) {
            trabalho_.clear();
            throw ErroCriacao(caminho, codigo);
        }
        arquivo_ = std::move(f);
    }
    retido_.reserve(Bloco);
}

ArquivoInteiro::~ArquivoInteiro() {
    descarta();
    aceita(); // a file that took its name keeps it
}

void ArquivoInteiro::escreve(QByteArrayView bytes) {
    if (!arquivo_) throw ErroGravacao(TextoFalhaGravacao(caminho_, EIO), EIO);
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
        if (n <= 0) falha(n < 0 ? errno : ENOSPC);
        p += n;
        falta -= n;
    }
}

void ArquivoInteiro::sincroniza() {
    if (!arquivo_) throw ErroGravacao(TextoFalhaGravacao(caminho_, EIO), EIO);
    descarrega();
    // A disk that takes the bytes and fails them later says so here.
    if (!trabalho_.isEmpty() && fsync(arquivo_->handle()) != 0) falha(errno);
}

void ArquivoInteiro::fecha() {
    if (arquivo_) arquivo_->close();
    arquivo_.reset();
}

// A database (this process's or another's, open or not) or a file beside it
// is never replaced: told again just before the name is taken, as a database
// may have been made under the name meanwhile.
void ArquivoInteiro::confereAlvo() {
    QString texto;
    if (EhArquivoDoBanco(final_)) texto = TextoArquivoDoBanco(caminho_);
    else if (EhBancoDeDados(final_)) texto = TextoArquivoDeBanco(caminho_);
    if (texto.isEmpty()) return;
    descarta();
    throw ErroGravacao(texto);
}

void ArquivoInteiro::conclui() {
    sincroniza();
    fecha();
    if (trabalho_.isEmpty()) return; // a device
    confereAlvo();
    // The earlier file of the name is replaced in one step.
    if (::rename(c(trabalho_).constData(), c(final_).constData()) != 0) falha(errno);
    trabalho_.clear();
}

void ArquivoInteiro::concluiGuardando() {
    if (trabalho_.isEmpty()) return conclui(); // a device: nothing to keep
    sincroniza();
    fecha();
    confereAlvo();
    const QFileInfo existente(final_);
    // A folder made meanwhile under the name is never moved aside.
    if (existente.isDir()) falha(EISDIR);
    if (existente.exists()) {
        // A second name for the earlier file; where the file system has no
        // links, the earlier file moves to it.
        int codigo = ComNomeLivre(existente, guardado_, [&](const QString& nome) {
            return ::link(c(final_).constData(), c(nome).constData()) == 0;
        });
        if (codigo && codigo != EEXIST)
            codigo = ComNomeLivre(existente, guardado_, [&](const QString& nome) {
                if (QFileInfo::exists(nome)) {
                    errno = EEXIST;
                    return false;
                }
                return ::rename(c(final_).constData(), c(nome).constData()) == 0;
            });
        if (codigo) {
            guardado_.clear();
            falha(codigo);
        }
    }
    if (::rename(c(trabalho_).constData(), c(final_).constData()) != 0) {
        const int codigo = errno;
        if (!guardado_.isEmpty()) {
            if (QFileInfo::exists(final_)) ::unlink(c(guardado_).constData());
            else ::rename(c(guardado_).constData(), c(final_).constData());
        }
        guardado_.clear();
        falha(codigo);
    }
    trabalho_.clear();
    tomou_ = true;
}

void ArquivoInteiro::desfaz() {
    if (!tomou_) return;
    if (guardado_.isEmpty()) ::unlink(c(final_).constData());
    else ::rename(c(guardado_).constData(), c(final_).constData());
    guardado_.clear();
    tomou_ = false;
}

void ArquivoInteiro::aceita() {
    if (!guardado_.isEmpty()) ::unlink(c(guardado_).constData());
    guardado_.clear();
    tomou_ = false;
}

void ArquivoInteiro::descarta() {
    retido_.clear();
    fecha();
    if (!trabalho_.isEmpty()) QFile::remove(trabalho_);
    trabalho_.clear();
}

void ArquivoInteiro::falha(int codigo) {
    descarta();
    throw ErroGravacao(TextoFalhaGravacao(caminho_, codigo), codigo);
}

} // namespace zeko::sys
