#include "platform/sys/ArquivoDono.h"

#include <QFile>
#include <sys/stat.h>

namespace zeko::sys {

bool AbreSoDono(QFileDevice& arquivo, QIODevice::OpenMode modo) {
    // A new QFile is created with the mode itself: never visible to others,
    // not even empty. A QSaveFile's working file is narrowed before it holds
    // anything, as is a file written over.
    auto* f = qobject_cast<QFile*>(&arquivo);
    if (!(f ? f->open(modo, PermissoesDono) : arquivo.open(modo))) return false;
    // A device (/dev/null, a printer's port) is the system's: its mode is left alone.
    struct stat st {};
    if (arquivo.handle() >= 0 && fstat(arquivo.handle(), &st) == 0 && !S_ISREG(st.st_mode)) return true;
    return arquivo.setPermissions(PermissoesDono);
}

} // namespace zeko::sys
