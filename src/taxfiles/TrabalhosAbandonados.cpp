#include "taxfiles/TrabalhosAbandonados.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeko::taxfiles {

void MarcaTrabalho(int fd) {
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
}

int RemoveTrabalhosAbandonados() {
    int removidos = 0;
    const QDir pasta(QDir::tempPath());
    for (const QString& nome :
         pasta.entryList({QString::fromLatin1(PrefixoTrabalho) + "*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
        const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // Its process holds it while it lives; another user's file is not ours to remove.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(caminho.constData()) == 0)
            ++removidos;
        ::close(fd);
    }
    return removidos;
}

} // namespace zeko::taxfiles
