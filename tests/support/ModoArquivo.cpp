/*
 * Makes files and disks refuse writes for a test, and reaches a file from outside this process. A
 * forked child runs the function it is given and its answer comes back as the exit status; the
 * byte writer and the immutable flag both go through it. The two guard classes change the file
 * system in their constructor and undo it in their destructor where that worked. The disk-full
 * check mounts a small disk, places old files, then fills, writes, empties and compares for each
 * amount of free space.
 */
#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <exception>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

namespace zeko::test {
namespace {

// The file system's flag set from another process: the file may be a
// database this process has open.
bool imutavel(const QByteArray& caminho, bool liga) {
    // A lambda passed as a plain function pointer can capture nothing, so the wanted state travels
    // in a static. It must be set before the fork, which gives the child its copy.
    static bool ligar;
    ligar = liga;
    return ComoOutroProcesso(
        [](const char* nome, void*) {
            const int fd = int(syscall(SYS_openat, AT_FDCWD, nome, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            if (fd < 0) return false;
            int flags = 0;
            bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
            if (ok) {
                // The call below replaces the whole set of flags, so the others are read first and
                // written back unchanged.
                flags = ligar ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
                ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            return ok;
        },
        caminho.constData());
}

} // namespace

bool ComoOutroProcesso(bool (*f)(const char* caminho, void* dados), const char* caminho, void* dados) {
    const pid_t filho = fork();
    if (filho < 0) return false;
    // _exit skips the exit handlers and the stdio flush, so output buffered before the fork is not
    // printed twice.
    if (filho == 0) _exit(f(caminho, dados) ? 0 : 1);
    int estado = 0;
    while (waitpid(filho, &estado, 0) < 0)
        if (errno != EINTR) return false;
    // A child ended by a signal has no exit status and counts as false.
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

bool EscreveComoOutroProcesso(const QString& caminho, qint64 posicao, const QByteArray& bytes) {
    struct Escrita {
        qint64 posicao;
        const QByteArray* bytes;
    } escrita{posicao, &bytes};
    return ComoOutroProcesso(
        [](const char* nome, void* dados) {
            const auto* e = static_cast<const Escrita*>(dados);
            const int fd = int(syscall(SYS_openat, AT_FDCWD, nome, O_WRONLY | O_CLOEXEC));
            if (fd < 0) return false;
            // The file was opened without O_TRUNC, so the bytes around the range stay; a short
            // write counts as a failure.
            const bool ok = pwrite(fd, e->bytes->constData(), size_t(e->bytes->size()), off_t(e->posicao)) ==
                                ssize_t(e->bytes->size()) &&
                            fsync(fd) == 0;
            return ok;
        },
        QFile::encodeName(caminho).constData(), &escrita);
}

// Root sets the immutable flag; other users drop the write bits, so 0644 becomes 0444 until the
// destructor puts it back. If stat fails, ok_ stays false and nothing is undone.
SomenteLeitura::SomenteLeitura(const QString& caminho) : caminho_(QFile::encodeName(caminho)) {
    if (geteuid() == 0) {
        ok_ = imutavel_ = imutavel(caminho_, true);
        return;
    }
    struct stat st {};
    if (stat(caminho_.constData(), &st) != 0) return;
    modo_ = st.st_mode & 07777;
    ok_ = chmod(caminho_.constData(), modo_ & ~mode_t(0222)) == 0;
}

SomenteLeitura::~SomenteLeitura() {
    if (!ok_) return;
    if (imutavel_) imutavel(caminho_, false);
    else chmod(caminho_.constData(), modo_);
}

DiscoPequeno::DiscoPequeno(const QString& pasta, int kb) : pasta_(QFile::encodeName(pasta)) {
    const QByteArray opcoes = "size=" + QByteArray::number(kb) + "k,mode=0700";
    ok_ = geteuid() == 0 && mount("zeko-teste", pasta_.constData(), "tmpfs", 0, opcoes.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno() {
    if (ok_) umount2(pasta_.constData(), MNT_DETACH);
}

void DiscoPequeno::enche(int kbLivres) {
    struct statvfs s {};
    if (statvfs(pasta_.constData(), &s) != 0) return;
    const qint64 livres = qint64(s.f_bavail) * qint64(s.f_frsize);
    const qint64 sobra = qint64(kbLivres) * 1024;
    QFile f(QDir(QFile::decodeName(pasta_)).filePath(".enchimento"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QByteArray bloco(4096, 'x');
    // Only whole blocks are written, so the space left is rounded up: with 1000 KB available and
    // 10 to leave, 247 blocks (988 KB) go in and 12 KB remain.
    for (qint64 escrito = 0; escrito + bloco.size() <= livres - sobra; escrito += bloco.size())
        if (f.write(bloco) != bloco.size()) break;
}

void DiscoPequeno::esvazia() { QFile::remove(QDir(QFile::decodeName(pasta_)).filePath(".enchimento")); }

bool DiscoPequeno::somenteLeitura(bool ligado) {
    // A remount ignores the source and the type, hence the nulls below; going read-only is refused
    // while a file there is open for writing.
    const unsigned long flags = MS_REMOUNT | (ligado ? MS_RDONLY : 0);
    return ok_ && mount(nullptr, pasta_.constData(), nullptr, flags, nullptr) == 0;
}

bool ConfereDiscoCheio(const QStringList& nomes, std::initializer_list<int> kbLivres,
                       const std::function<void(const QString& pasta)>& grava) {
    QTemporaryDir dir;
    // Declared after `dir`, so it is unmounted before the temporary folder is removed.
    DiscoPequeno disco(dir.path(), 1024);
    if (!disco.ok()) return false;
    const QDir pasta(dir.path());
    auto antigo = [](const QString& nome) { return "antigo " + nome.toUtf8() + "\r\n"; };
    for (const QString& nome : nomes) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antigo(nome)) > 0) << nome.toStdString();
    }
    const QStringList antes = pasta.entryList(QDir::Files | QDir::Hidden);
    for (int kb : kbLivres) {
        SCOPED_TRACE(kb);
        disco.enche(kb);
        QString falha;
        try {
            grava(dir.path());
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        disco.esvazia();
        // The blank after the path keeps a name from matching a longer one that begins with it. A
        // `grava` that throws nothing leaves `falha` empty and fails the check.
        const bool nomeia = std::any_of(nomes.begin(), nomes.end(), [&](const QString& nome) {
            return falha.startsWith(QString::fromUtf8("O disco está cheio: o arquivo ") +
                                    QDir::toNativeSeparators(pasta.filePath(nome)) + " ");
        });
        EXPECT_TRUE(nomeia) << falha.toStdString();
        for (const QString& nome : nomes) {
            QFile f(pasta.filePath(nome));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == antigo(nome)) << nome.toStdString();
        }
        QStringList depois = pasta.entryList(QDir::Files | QDir::Hidden);
        depois.removeAll(".enchimento");
        EXPECT_EQ(depois.join(", ").toStdString(), antes.join(", ").toStdString());
    }
    return true;
}

} // namespace zeko::test
