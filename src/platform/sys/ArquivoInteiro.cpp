#include "platform/sys/ArquivoInteiro.h"

#include "platform/sys/ArquivoAbandonado.h"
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
#include <fcntl.h>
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

// What an auxiliary name is for: the working file of a write, an earlier
// file kept for a set, a set's record of its renames.
enum class Auxiliar {
    Trabalho,
    Guardado,
    Registro
};

constexpr char Letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The letters of an auxiliary name after its dot, and how many of them tell
// its final name and what it is for (a digest of both, the same in every
// process): a later run finds the files an earlier one left for that name.
// At most 5, and 2 letters at least stay drawn at random.
qsizetype TamanhoAuxiliar(const QFileInfo& alvo) {
    return std::clamp<qsizetype>(QFile::encodeName(alvo.fileName()).size(), 1, 12);
}
qsizetype TamanhoMarca(qsizetype n) { return n > 1 ? std::clamp<qsizetype>(n - 1 - 2, 0, 5) : 0; }
QString Marca(const QFileInfo& alvo, Auxiliar tipo, qsizetype tamanho) {
    // FNV-1a of the kind and the final name's bytes.
    quint64 h = 14695981039346656037ull;
    const QByteArray bytes = QByteArray::number(int(tipo)) + ':' + QFile::encodeName(alvo.fileName());
    for (const char b : bytes) h = (h ^ quint8(b)) * 1099511628211ull;
    QString m;
    for (qsizetype i = 0; i < tamanho; ++i, h /= sizeof Letras - 1) m += QChar(Letras[h % (sizeof Letras - 1)]);
    return m;
}

// A name beside `alvo` for its working file or a kept earlier file: a dot,
// its mark and letters drawn at random, at most 12 bytes and never longer
// than the final name, so that it fits wherever that does (a final name of
// 249 bytes and more had no room for the six letters the toolkit's working
// file adds).
QString NomeAuxiliar(const QFileInfo& alvo, Auxiliar tipo = Auxiliar::Trabalho) {
    const qsizetype n = TamanhoAuxiliar(alvo);
    QString nome = n > 1 ? "." + Marca(alvo, tipo, TamanhoMarca(n)) : "";
    while (nome.size() < n) nome += QChar(Letras[QRandomGenerator::global()->bounded(int(sizeof Letras) - 1)]);
    return QDir(alvo.path()).filePath(nome);
}

// The files beside `alvo` named as its auxiliaries of `tipo` are, regular and
// this user's (a working file or a record also readable by him only, as they
// are made; a kept file is an earlier file, whatever its permissions); none
// when the mark is too short to tell them from a user's own hidden files.
QStringList Auxiliares(const QFileInfo& alvo, Auxiliar tipo) {
    const qsizetype n = TamanhoAuxiliar(alvo), marca = TamanhoMarca(n);
    if (marca < 3) return {};
    const QString inicio = "." + Marca(alvo, tipo, marca);
    QStringList achados;
    const QDir pasta(alvo.path());
    for (const QString& nome : pasta.entryList({inicio + "*"}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome.size() != n || !nome.startsWith(inicio) ||
            !std::all_of(nome.begin() + marca + 1, nome.end(), [](QChar ch) { return ch.isLetterOrNumber() && ch.unicode() < 128; }))
            continue;
        const QString caminho = pasta.filePath(nome);
        struct stat st {};
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || (tipo != Auxiliar::Guardado && (st.st_mode & 077) != 0))
            continue;
        achados << caminho;
    }
    return achados;
}

// Tries `tenta` on fresh auxiliary names while the name drawn is taken.
template <class F>
int ComNomeLivre(const QFileInfo& alvo, QString& nome, F tenta, Auxiliar tipo = Auxiliar::Trabalho) {
    for (int tentativa = 0;; ++tentativa) {
        nome = NomeAuxiliar(alvo, tipo);
        errno = 0;
        if (tenta(nome)) return 0;
        if (errno != EEXIST || tentativa >= 100) return errno ? errno : EIO;
    }
}

QByteArray c(const QString& caminho) { return QFile::encodeName(caminho); }

// TomaNome's answers (never an errno): a name another file took meanwhile;
// the same, that file left under the working name.
constexpr int NomeTomado = -1;
constexpr int NomePerdido = -2;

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

QString TextoArquivoTrocado(const QString& caminho) {
    return u("O arquivo %1 foi criado ou trocado por outro programa enquanto era gravado e não foi substituído: "
             "escolha outro nome ou grave de novo.")
        .arg(QDir::toNativeSeparators(caminho));
}

ArquivoInteiro::Identidade ArquivoInteiro::IdentidadeDe(const QString& nome) {
    struct stat st {};
    if (::lstat(c(nome).constData(), &st) != 0) return {};
    return {.existe = true, .pasta = S_ISDIR(st.st_mode), .dispositivo = quint64(st.st_dev), .inode = quint64(st.st_ino)};
}

// `de` takes the name `para` from what stood under it at the last look
// (`visto`), and from nothing else: a file another station put there since (a
// database made under the name) is never replaced. Where nothing stood, the
// rename refuses a name taken meanwhile; where a file stood, the two change
// places in one step and the one moved out must be the file seen (and no
// database), else they change back. What was moved out goes. Only on a file
// system that has neither (nor links) is the name told just before a plain
// rename. 0, errno, NomeTomado or NomePerdido.
int ArquivoInteiro::TomaNome(const QString& de, const QString& para, const Identidade& visto) {
    const QByteArray origem = c(de), destino = c(para);
    const auto semSuporte = [] { return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP; };
    if (!visto.existe) {
        if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0) return 0;
        if (errno == EEXIST) return NomeTomado;
        if (!semSuporte()) return errno;
        // A second name is refused where the name is taken, too.
        if (::link(origem.constData(), destino.constData()) == 0) {
            ::unlink(origem.constData());
            return 0;
        }
        if (errno == EEXIST) return NomeTomado;
        if (!semSuporte() && errno != EPERM) return errno;
        if (IdentidadeDe(para).existe) return NomeTomado;
    } else if (visto.pasta) {
        return EISDIR; // a folder is never moved aside
    } else if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_EXCHANGE) == 0) {
        if (IdentidadeDe(de) == visto && !EhBancoDeDados(de)) {
            ::unlink(origem.constData());
            return 0;
        }
        // Changed back; should even that fail, the other file stays under the
        // working name, which is then never removed.
        return ::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_EXCHANGE) == 0
                   ? NomeTomado
                   : NomePerdido;
    } else if (!semSuporte()) {
        return errno;
    } else if (IdentidadeDe(para) != visto) {
        return NomeTomado;
    }
    return ::rename(origem.constData(), destino.constData()) == 0 ? 0 : errno;
}

void ArquivoInteiro::RemoveGuardados(const QString& caminho) {
    if (Dispositivo(caminho)) return;
    for (const QString& g : Auxiliares(QFileInfo(SemLinks(caminho)), Auxiliar::Guardado)) ::unlink(c(g).constData());
}

QString ArquivoInteiro::NomeRegistro(const QString& caminho) {
    return NomeAuxiliar(QFileInfo(SemLinks(caminho)), Auxiliar::Registro);
}

QStringList ArquivoInteiro::Registros(const QString& caminho) {
    return Dispositivo(caminho) ? QStringList() : Auxiliares(QFileInfo(SemLinks(caminho)), Auxiliar::Registro);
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
        // Its working file would take the database's name from under SQLite.
        confereAlvo();
        const QFileInfo existente(final_);
        if (existente.isDir()) throw ErroCriacao(caminho, EISDIR);
        // An earlier file its user may not write is not replaced; the system
        // tells a read-only disk from a file without permission.
        if (existente.exists() && ::access(c(final_).constData(), W_OK) != 0 && errno != ENOENT)
            throw ErroCriacao(caminho, errno);
        // The working files an earlier run of this name left when it was killed.
        for (const QString& velho : Auxiliares(existente, Auxiliar::Trabalho)) RemoveSeAbandonado(velho, false);
        std::unique_ptr<QFile> f;
        const int codigo = ComNomeLivre(existente, trabalho_, [&](const QString& nome) {
            f = std::make_unique<QFile>(nome);
            if (AbreSoDono(*f, QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::NewOnly)) {
                // Locked while it is written: a later run tells a working file
                // whose writer is gone by its free lock. One a later run took
                // away meanwhile is given up for another name.
                if (TrancaNovo(f->handle(), nome)) return true;
                f->close();
                errno = EEXIST;
                return false;
            }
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
    // Looked at first: the name is taken only from this file (TomaNome).
    visto_ = IdentidadeDe(final_);
    QString texto;
    if (EhArquivoDoBanco(final_)) texto = TextoArquivoDoBanco(caminho_);
    else if (EhBancoDeDados(final_)) texto = TextoArquivoDeBanco(caminho_);
    if (texto.isEmpty()) return;
    descarta();
    throw ErroGravacao(texto);
}

void ArquivoInteiro::conclui() {
    sincroniza();
    if (trabalho_.isEmpty()) { // a device
        fecha();
        return;
    }
    confereAlvo();
    if (antesDeTomarNome) antesDeTomarNome(final_);
    // The earlier file of the name is replaced in one step, the working file
    // still open: its lock keeps a later run's sweep off it until then.
    if (const int codigo = TomaNome(trabalho_, final_, visto_)) recusaNome(codigo);
    fecha();
    trabalho_.clear();
}

void ArquivoInteiro::recusaNome(int codigo) {
    if (codigo != NomeTomado && codigo != NomePerdido) falha(codigo);
    if (codigo == NomePerdido) trabalho_.clear();
    descarta();
    throw ErroGravacao(EhBancoDeDados(final_) ? TextoArquivoDeBanco(caminho_) : TextoArquivoTrocado(caminho_));
}

void ArquivoInteiro::concluiGuardando() {
    if (trabalho_.isEmpty()) return conclui(); // a device: nothing to keep
    sincroniza();
    confereAlvo();
    if (antesDeTomarNome) antesDeTomarNome(final_);
    // A folder made meanwhile under the name is never moved aside.
    if (QFileInfo(final_).isDir()) falha(EISDIR);
    Identidade resta = visto_; // what stands under the name when it is taken
    if (visto_.existe) {
        // A second name for the earlier file; where the file system has no
        // links, the earlier file moves to it.
        const QFileInfo existente(final_);
        bool movido = false;
        int codigo = ComNomeLivre(
            existente, guardado_,
            [&](const QString& nome) { return ::link(c(final_).constData(), c(nome).constData()) == 0; },
            Auxiliar::Guardado);
        if (codigo && codigo != EEXIST) {
            movido = true;
            codigo = ComNomeLivre(
                existente, guardado_,
                [&](const QString& nome) {
                    if (::renameat2(AT_FDCWD, c(final_).constData(), AT_FDCWD, c(nome).constData(),
                                    RENAME_NOREPLACE) == 0)
                        return true;
                    if (errno != EINVAL && errno != ENOSYS) return false;
                    if (QFileInfo::exists(nome)) {
                        errno = EEXIST;
                        return false;
                    }
                    return ::rename(c(final_).constData(), c(nome).constData()) == 0;
                },
                Auxiliar::Guardado);
        }
        if (codigo) {
            guardado_.clear();
            falha(codigo);
        }
        // The file kept is the one looked at, or nothing is kept nor written.
        if (IdentidadeDe(guardado_) != visto_) {
            if (!movido) ::unlink(c(guardado_).constData());
            else ::renameat2(AT_FDCWD, c(guardado_).constData(), AT_FDCWD, c(final_).constData(), RENAME_NOREPLACE);
            guardado_.clear();
            recusaNome(NomeTomado);
        }
        if (movido) resta = {};
    }
    struct stat st {};
    const bool lido = ::fstat(arquivo_->handle(), &st) == 0;
    if (const int codigo = TomaNome(trabalho_, final_, resta)) {
        if (!guardado_.isEmpty()) {
            if (QFileInfo::exists(final_)) ::unlink(c(guardado_).constData());
            else ::rename(c(guardado_).constData(), c(final_).constData());
        }
        guardado_.clear();
        recusaNome(codigo);
    }
    escrito_ = lido ? Identidade{.existe = true, .pasta = false, .dispositivo = quint64(st.st_dev), .inode = quint64(st.st_ino)}
                    : Identidade{};
    fecha();
    trabalho_.clear();
    tomou_ = true;
}

// The file written goes only while it is still the one under the name.
void ArquivoInteiro::desfaz() {
    if (!tomou_) return;
    if (guardado_.isEmpty()) {
        if (escrito_.existe && IdentidadeDe(final_) == escrito_) ::unlink(c(final_).constData());
    } else if (const int r = escrito_.existe ? TomaNome(guardado_, final_, escrito_) : NomeTomado;
               r != 0 && r != NomePerdido) {
        // Another file took the name since: the earlier one is not put back.
        ::unlink(c(guardado_).constData());
    }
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
