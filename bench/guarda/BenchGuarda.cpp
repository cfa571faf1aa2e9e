// The cost of the guard of the open database's files to the rest of the
// process: an open and close, and a create and remove, of ordinary files in a
// tight loop, by the raw system calls (no guard), through the process's own
// functions with no database open, and with one database open. Each round
// times the three side by side; the figures are the medians in microseconds
// per call and of the ratios to the raw calls.
#include "comum/Medicao.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

using namespace zeko;
using namespace zeko::bench;

namespace {

constexpr int Chamadas = 20000;

// One round of `Chamadas` calls; microseconds per call.
template <class F>
double Rodada(F f) {
    Cronometro c;
    for (int i = 0; i < Chamadas; ++i) f(i);
    return c.ms() * 1000.0 / Chamadas;
}

struct Nomes {
    explicit Nomes(const QString& pasta) {
        for (int i = 0; i < 16; ++i)
            nomes.push_back(QFile::encodeName(QDir(pasta).filePath(QString("arquivo%1.txt").arg(i))));
        for (const QByteArray& n : nomes) QFile(QString::fromUtf8(n)).open(QIODevice::WriteOnly);
    }
    const char* operator[](int i) const { return nomes[size_t(i % 16)].constData(); }
    std::vector<QByteArray> nomes;
};

int AbreCru(const char* n) { return int(syscall(SYS_openat, AT_FDCWD, n, O_RDONLY | O_CLOEXEC)); }
int CriaCru(const char* n) { return int(syscall(SYS_openat, AT_FDCWD, n, O_WRONLY | O_CREAT | O_CLOEXEC, 0600)); }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rodadas = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rodadas") == 0) rodadas = std::atoi(argv[i + 1]);
    QTemporaryDir pasta, pastaBanco;
    const Nomes arquivos(pasta.path());
    QDir(pasta.path()).mkdir("novos");
    const Nomes novos(QDir(pasta.path()).filePath("novos"));

    const auto abreCru = [&](int i) { ::close(AbreCru(arquivos[i])); };
    const auto abre = [&](int i) { ::close(::open(arquivos[i], O_RDONLY | O_CLOEXEC)); };
    const auto apagaCru = [&](int i) {
        ::close(CriaCru(novos[i]));
        syscall(SYS_unlinkat, AT_FDCWD, novos[i], 0);
    };
    const auto apaga = [&](int i) {
        ::close(CriaCru(novos[i]));
        ::unlink(novos[i]);
    };

    std::vector<double> aCru, aSem, aCom, dCru, dSem, dCom;
    std::unique_ptr<db::Database> banco;
    const QString arquivoBanco = QDir(pastaBanco.path()).filePath("zeko.db");
    QFile(arquivoBanco).open(QIODevice::WriteOnly);
    for (int r = 0; r < rodadas; ++r) {
        banco.reset();
        aCru.push_back(Rodada(abreCru));
        aSem.push_back(Rodada(abre));
        dCru.push_back(Rodada(apagaCru));
        dSem.push_back(Rodada(apaga));
        db::OpenOptions o;
        o.creating = true;
        banco = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + arquivoBanco + ";", QString(), o);
        aCom.push_back(Rodada(abre));
        dCom.push_back(Rodada(apaga));
    }
    std::printf("%d rounds of %d calls, microseconds per call (median) and ratio to the raw call\n", rodadas,
                Chamadas);
    std::printf("open+close     raw %.3f  guard, no database %.3f (%.2fx)  guard, one database open %.3f (%.2fx)\n",
                mediana(aCru), mediana(aSem), medianaDasRazoes(aSem, aCru), mediana(aCom),
                medianaDasRazoes(aCom, aCru));
    std::printf("create+unlink  raw %.3f  guard, no database %.3f (%.2fx)  guard, one database open %.3f (%.2fx)\n",
                mediana(dCru), mediana(dSem), medianaDasRazoes(dSem, dCru), mediana(dCom),
                medianaDasRazoes(dCom, dCru));
    return 0;
}
