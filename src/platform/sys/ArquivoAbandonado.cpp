#include "platform/sys/ArquivoAbandonado.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeko::sys {
namespace {

// Whether the file open as `fd` is still the one named `nome` (a link there is not it).
bool MesmoArquivo(int fd, const QString& nome) {
    struct stat aberto = {};
    struct stat nomeado = {};
    return ::fstat(fd, &aberto) == 0 && ::lstat(QFile::encodeName(nome).constData(), &nomeado) == 0 &&
           aberto.st_ino == nomeado.st_ino && aberto.st_dev == nomeado.st_dev;
}

} // namespace

bool TrancaNovo(int fd, const QString& nome) {
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return MesmoArquivo(fd, nome);
    return errno != EWOULDBLOCK && errno != EINTR;
}

ArquivoAbandonado::ArquivoAbandonado(const QString& caminho, bool soDoUsuario) : caminho_(caminho) {
    // Not blocking on a pipe that took the name; a link is never followed.
    const int fd = ::open(QFile::encodeName(caminho_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    const bool candidato = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!soDoUsuario || st.st_uid == ::geteuid());
    if (candidato && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (aposTrancar) aposTrancar(caminho_);
        // The lock is of the file opened: another may have the name by now.
        if (MesmoArquivo(fd, caminho_)) {
            fd_ = fd;
            return;
        }
    }
    ::close(fd);
}

ArquivoAbandonado::~ArquivoAbandonado() {
    if (fd_ >= 0) ::close(fd_);
}

bool ArquivoAbandonado::remove() {
    return fd_ >= 0 && MesmoArquivo(fd_, caminho_) && ::unlink(QFile::encodeName(caminho_).constData()) == 0;
}

bool RemoveSeAbandonado(const QString& caminho, bool soDoUsuario) {
    ArquivoAbandonado a(caminho, soDoUsuario);
    return a.remove();
}

} // namespace zeko::sys
