#pragma once
// The files a run keeps locked while it lives (a whole file's working file, a
// file writer's working file in the temporary folder, a set's record of its
// names): a later run removes those whose run has ended, never a live one's,
// and never another file that took the name meanwhile.
#include <QString>

namespace zeko::sys {

// Locks the file just created and open at `fd` as `nome` for this run: false
// when a later run's sweep holds it or took it away meanwhile (the caller
// gives it up). A file system without locks leaves it unlocked, and there no
// sweep takes a file either.
bool TrancaNovo(int fd, const QString& nome);

// A file opened and locked when its run has ended: abandonado() when no
// process holds its lock, it is a regular file and the name still leads to it.
class ArquivoAbandonado {
public:
    // `soDoUsuario`: only a file of this user (a folder others write to).
    ArquivoAbandonado(const QString& caminho, bool soDoUsuario);
    ~ArquivoAbandonado();
    ArquivoAbandonado(const ArquivoAbandonado&) = delete;
    ArquivoAbandonado& operator=(const ArquivoAbandonado&) = delete;

    bool abandonado() const { return fd_ >= 0; }
    // The open file, locked (-1 when not abandoned).
    int fd() const { return fd_; }
    // Removes it while the name still leads to it; true when removed.
    bool remove();

    // For the tests: run once the lock is taken, before the name is checked
    // (another program acting in between).
    inline static void (*aposTrancar)(const QString& caminho) = nullptr;

private:
    QString caminho_;
    int fd_ = -1;
};

// Removes `caminho` when it is abandoned; true when removed.
bool RemoveSeAbandonado(const QString& caminho, bool soDoUsuario);

} // namespace zeko::sys
