#include "Processos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeko::test {

void EsperaComProgresso(std::vector<Acompanhado>& filhos, int semSinalMs) {
    std::vector<QElapsedTimer> ultimoSinal(filhos.size());
    for (QElapsedTimer& t : ultimoSinal) t.start();
    for (bool algumVivo = true; algumVivo;) {
        algumVivo = false;
        for (size_t i = 0; i < filhos.size(); ++i) {
            QProcess& p = *filhos[i].processo;
            if (p.state() == QProcess::NotRunning) {
                filhos[i].saida += p.readAllStandardOutput();
                continue;
            }
            // Waiting reads what the child printed meanwhile.
            p.waitForFinished(50);
            const QByteArray novo = p.readAllStandardOutput();
            if (!novo.isEmpty()) {
                filhos[i].saida += novo;
                ultimoSinal[i].restart();
            }
            if (p.state() == QProcess::NotRunning) continue;
            if (ultimoSinal[i].elapsed() > semSinalMs) {
                filhos[i].parado = true;
                p.kill();
                p.waitForFinished(30000);
                filhos[i].saida += p.readAllStandardOutput();
                continue;
            }
            algumVivo = true;
        }
    }
}

FimFilho MataEClassifica(QProcess& p) {
    const bool enviado = p.state() != QProcess::NotRunning;
    if (enviado) p.kill();
    p.waitForFinished(30000);
    if (p.exitStatus() == QProcess::NormalExit) return FimFilho::Concluido;
    // A child that had already ended by a signal of its own keeps that signal:
    // a kill sent to it changes nothing.
    return enviado && p.exitCode() == SIGKILL ? FimFilho::Morto : FimFilho::Caiu;
}

// /proc/locks is read a page at a time and its list is walked by position: a
// lock another process takes or drops between two pages shows a lock twice or
// hides one. Each descriptor's fdinfo lists the locks set through it in one
// piece, and is read without opening the file.
QStringList TravasDe(qint64 pid, const QString& arquivo) {
    struct stat st {};
    if (stat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    const QString base = QString("/proc/%1/").arg(pid);
    QStringList travas;
    for (const QString& fd : QDir(base + "fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat deste {};
        if (stat(QFile::encodeName(base + "fd/" + fd).constData(), &deste) != 0 || deste.st_dev != st.st_dev ||
            deste.st_ino != st.st_ino)
            continue;
        QFile info(base + "fdinfo/" + fd);
        if (!info.open(QIODevice::ReadOnly)) continue; // closed meanwhile
        // "lock:\t1: POSIX  ADVISORY  READ 8162 fe:00:10953041 100 109"
        static const QRegularExpression brancos("\\s+");
        for (const QByteArray& l : info.readAll().split('\n')) {
            const QStringList c = QString::fromLatin1(l).split(brancos, Qt::SkipEmptyParts);
            if (c.size() > 8 && c[0] == "lock:" && c[2] == "POSIX" && c[5] == QString::number(pid))
                travas << c[4] + ' ' + c[7] + ' ' + c[8];
        }
    }
    travas.sort();
    // Two descriptors of one open file list its locks twice.
    travas.removeDuplicates();
    return travas;
}

bool OutroProcessoTrava(const QString& arquivo) {
    const QByteArray nome = QFile::encodeName(arquivo);
    const pid_t filho = fork();
    // A child that cannot start counts as one that could lock: a test fails
    // rather than passes blind.
    if (filho < 0) return true;
    if (filho == 0) {
        // The parent has threads: the child makes system calls only, and
        // opens past the guard of the parent's code.
        const int fd = int(syscall(SYS_openat, AT_FDCWD, nome.constData(), O_RDWR | O_CLOEXEC));
        struct flock trava {};
        trava.l_type = F_WRLCK;
        trava.l_whence = SEEK_SET;
        _exit(fd >= 0 && fcntl(fd, F_SETLK, &trava) == 0 ? 0 : 1);
    }
    int estado = 0;
    if (waitpid(filho, &estado, 0) != filho) return true;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

} // namespace zeko::test
