#include "taxfiles/TrabalhosAbandonados.h"

#include "platform/sys/ArquivoAbandonado.h"

#include <QDir>

namespace zeko::taxfiles {

bool MarcaTrabalho(int fd, const QString& nome) { return sys::TrancaNovo(fd, nome); }

int RemoveTrabalhosAbandonados() {
    int removidos = 0;
    const QDir pasta(QDir::tempPath());
    for (const QString& nome :
         pasta.entryList({QString::fromLatin1(PrefixoTrabalho) + "*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        // The folder is every user's: another user's file is not ours to remove.
        if (sys::RemoveSeAbandonado(pasta.filePath(nome), true)) ++removidos;
    return removidos;
}

} // namespace zeko::taxfiles
