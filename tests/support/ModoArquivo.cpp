#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zeko::test {
namespace {

bool imutavel(const QByteArray& caminho, bool liga) {
    const int fd = open(caminho.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = liga ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

} // namespace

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
    for (qint64 escrito = 0; escrito + bloco.size() <= livres - sobra; escrito += bloco.size())
        if (f.write(bloco) != bloco.size()) break;
}

void DiscoPequeno::esvazia() { QFile::remove(QDir(QFile::decodeName(pasta_)).filePath(".enchimento")); }

} // namespace zeko::test
