#include "platform/db/TravaDoDono.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zeko::db {
namespace {

QMutex mutexNomes;
QSet<QString>& NomesTomados() {
    static QSet<QString> s;
    return s;
}

// SQLite locks bytes 0x40000000 to 0x400001FF of the database; the names' bytes
// lie past them, where nothing else locks.
constexpr off_t InicioTravas = off_t(1) << 32;
constexpr off_t FaixaTravas = off_t(1) << 30;

// The database's descriptor this process keeps for its locks, by file (and
// by process: a forked child shares its parent's open files); -1 for none.
struct Descritor {
    dev_t dispositivo;
    ino_t inode;
    pid_t processo;
    int fd;
};
std::vector<Descritor>& Descritores() {
    static std::vector<Descritor> d;
    return d;
}

bool MesmoArquivo(int fd, const struct stat& de) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == de.st_dev && st.st_ino == de.st_ino;
}

// A descriptor of the database's own open file, read and write: a copy of
// one SQLite opened, found among the process's. The lock then rests on the
// file every station opens, whatever becomes of the names in its folder, and
// needs no right to its folder. Never closed: closing any descriptor of the
// database would drop the locks SQLite's own hold there for the whole process.
// -1 when the process holds none (a read-only database). Called under mutexNomes.
int DescritorBanco(const struct stat& banco) {
    for (const Descritor& d : Descritores())
        if (d.dispositivo == banco.st_dev && d.inode == banco.st_ino && d.processo == ::getpid()) return d.fd;
    int achado = -1;
    DIR* pasta = ::opendir("/proc/self/fd");
    if (!pasta) return -1;
    while (const dirent* e = ::readdir(pasta)) {
        char* fim = nullptr;
        const long n = std::strtol(e->d_name, &fim, 10);
        if (fim == e->d_name || *fim || n == ::dirfd(pasta) || !MesmoArquivo(int(n), banco) ||
            (::fcntl(int(n), F_GETFL) & O_ACCMODE) != O_RDWR)
            continue;
        // Another thread may have closed it and opened another file under its number.
        const int copia = ::fcntl(int(n), F_DUPFD_CLOEXEC, 0);
        if (copia < 0) continue;
        if (!MesmoArquivo(copia, banco)) {
            ::close(copia); // not the database's: closing it drops nothing
            continue;
        }
        // The database's, kept open even when it is not the one sought.
        if ((::fcntl(copia, F_GETFL) & O_ACCMODE) == O_RDWR) {
            achado = copia;
            break;
        }
    }
    ::closedir(pasta);
    Descritores().push_back({banco.st_dev, banco.st_ino, ::getpid(), achado});
    return achado;
}

// The lock of one byte, on the open file itself (not the process): answers
// 0 when taken, otherwise errno.
int TravaByte(int fd, off_t byte, short tipo) {
    struct flock t {};
    t.l_type = tipo;
    t.l_whence = SEEK_SET;
    t.l_start = byte;
    t.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &t) == 0 ? 0 : errno;
}

// A stable 63-bit key of the name for the server's advisory lock.
qint64 Chave(const QString& nome) {
    quint64 h = 1469598103934665603ULL;
    for (const char c : nome.toUtf8()) h = (h ^ quint8(c)) * 1099511628211ULL;
    return qint64(h >> 1);
}

off_t ByteDe(qint64 chave) { return InicioTravas + off_t(quint64(chave) % quint64(FaixaTravas)); }

bool Verdade(const Value& v) {
    const QString s = v.toString().trimmed().toLower();
    return s == "1" || s == "t" || s == "true";
}

} // namespace

TravaDoDono::TravaDoDono(Database& db, const QString& nome)
    : db_(db), nome_(nome), chaveProcesso_(nome), chave_(Chave(nome)) {
    QMutexLocker l(&mutexNomes);
    struct stat banco {};
    if (db_.embedded()) {
        const char* arquivo = sqlite3_db_filename(static_cast<sqlite3*>(db_.sqliteHandle()), "main");
        if (!arquivo || !*arquivo || ::stat(arquivo, &banco) != 0) return;
        chaveProcesso_ = QString("%1:%2 ").arg(quint64(banco.st_dev)).arg(quint64(banco.st_ino)) + nome_;
    }
    if (NomesTomados().contains(chaveProcesso_)) {
        conhecida_ = true;
        return;
    }
    if (db_.embedded()) {
        fd_ = DescritorBanco(banco);
        if (fd_ < 0) return;
        const int erro = TravaByte(fd_, ByteDe(chave_), F_WRLCK);
        // A system without such locks says nothing of a holder.
        conhecida_ = erro == 0 || erro == EAGAIN || erro == EACCES;
        tomada_ = erro == 0;
    } else if (db_.transactionDepth() == 0) {
        // Outside a transaction: a server that lacks the function fails the
        // statement alone.
        l.unlock();
        try {
            tomada_ = Verdade(db_.snapshot(QString("SELECT pg_try_advisory_lock(%1)").arg(chave_)).field(0));
            conhecida_ = true;
        } catch (const DbError&) {
        }
        l.relock();
    }
    if (tomada_) NomesTomados().insert(chaveProcesso_);
}

TravaDoDono::~TravaDoDono() {
    if (!tomada_) return;
    if (db_.embedded()) TravaByte(fd_, ByteDe(chave_), F_UNLCK);
    else try {
            db_.snapshot(QString("SELECT pg_advisory_unlock(%1)").arg(chave_));
        } catch (...) {
        }
    QMutexLocker l(&mutexNomes);
    NomesTomados().remove(chaveProcesso_);
}

} // namespace zeko::db
