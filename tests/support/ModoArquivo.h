#pragma once
// The mode of the files the programs write, under the usual umask (022), which
// leaves a file created without care readable by everyone.
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <sys/stat.h>

namespace zeko::test {

class UmaskComum {
public:
    UmaskComum() : antes_(umask(022)) {}
    ~UmaskComum() { umask(antes_); }
    UmaskComum(const UmaskComum&) = delete;
    UmaskComum& operator=(const UmaskComum&) = delete;

private:
    mode_t antes_;
};

// The file exists and neither its group nor others may read or write it.
inline bool SoDoDono(const QString& caminho) {
    return QFile::exists(caminho) &&
           (QFile::permissions(caminho) &
            (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) == 0;
}

// A file of an earlier run that everyone could read, for a run to write over.
inline void LegivelPorTodos(const QString& caminho) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write("antigo\r\n");
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace zeko::test

namespace zeko::test {

// Runs `f` in a child process, as another program on the machine would: it
// reaches files by the raw system calls (past this process's guard of its
// open database), and a descriptor it closes drops none of this process's
// locks. The child makes system calls only (this process has threads). True
// when it ran and `f` returned true.
bool ComoOutroProcesso(bool (*f)(const char* caminho, void* dados), const char* caminho, void* dados = nullptr);

// Writes `bytes` at `posicao` of an existing file, from another process.
bool EscreveComoOutroProcesso(const QString& caminho, qint64 posicao, const QByteArray& bytes);

// Makes a file or a folder read-only for the tests' user, root included (whom
// modes do not stop; the file system's immutable flag does), until its end.
// ok() false where neither can be done: the test is skipped.
class SomenteLeitura {
public:
    explicit SomenteLeitura(const QString& caminho);
    ~SomenteLeitura();
    SomenteLeitura(const SomenteLeitura&) = delete;
    SomenteLeitura& operator=(const SomenteLeitura&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray caminho_;
    bool imutavel_ = false;
    mode_t modo_ = 0;
    bool ok_ = false;
};

// A small file system of its own (tmpfs) mounted on a temporary folder, to be
// filled: only root may mount one. ok() false elsewhere: the test is skipped.
class DiscoPequeno {
public:
    explicit DiscoPequeno(const QString& pasta, int kb);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    bool ok() const { return ok_; }
    // Fills what is left of it but `kbLivres` with a file of its own.
    void enche(int kbLivres);
    // Frees what enche() took.
    void esvazia();
    // The disk read-only (true) or writable again, what it holds kept; false
    // when the system refused.
    bool somenteLeitura(bool ligado);

private:
    QByteArray pasta_;
    bool ok_ = false;
};

// Runs `grava`, which writes the files `nomes` into the folder it gets, on a
// small disk left with each of `kbLivres` free in turn, an older file of each
// name in place. Expects every run to fail with one text naming the disk and
// one of `nomes` ("O disco está cheio: o arquivo ..."), every older file
// byte for byte as it was, and nothing else left in the folder. False where no
// small disk can be mounted (root only): the test is skipped.
bool ConfereDiscoCheio(const QStringList& nomes, std::initializer_list<int> kbLivres,
                       const std::function<void(const QString& pasta)>& grava);

} // namespace zeko::test
