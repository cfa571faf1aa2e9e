#include "platform/db/TravaDoDono.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace zeko::db {
namespace {

QMutex mutexNomes;
QSet<QString>& NomesTomados() {
    static QSet<QString> s;
    return s;
}

// The file beside the embedded database: its folder, a hidden name of the lock.
QString ArquivoTrava(Database& db, const QString& nome) {
    const char* banco = sqlite3_db_filename(static_cast<sqlite3*>(db.sqliteHandle()), "main");
    if (!banco || !*banco) return {};
    QString limpo;
    for (const QChar c : nome) limpo += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar('-');
    return QFileInfo(QString::fromUtf8(banco)).absolutePath() + "/.zeko-trava-" + limpo;
}

// A stable 63-bit key of the name for the server's advisory lock.
qint64 Chave(const QString& nome) {
    quint64 h = 1469598103934665603ULL;
    for (const char c : nome.toUtf8()) h = (h ^ quint8(c)) * 1099511628211ULL;
    return qint64(h >> 1);
}

bool Verdade(const Value& v) {
    const QString s = v.toString().trimmed().toLower();
    return s == "1" || s == "t" || s == "true";
}

} // namespace

TravaDoDono::TravaDoDono(Database& db, const QString& nome) : db_(db), nome_(nome), chave_(Chave(nome)) {
    {
        QMutexLocker l(&mutexNomes);
        if (NomesTomados().contains(nome_)) {
            conhecida_ = true;
            return;
        }
    }
    if (db_.embedded()) {
        const QString arquivo = ArquivoTrava(db_, nome_);
        if (arquivo.isEmpty()) return;
        const QByteArray caminho = QFile::encodeName(arquivo);
        fd_ = ::open(caminho.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) fd_ = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) return;
        conhecida_ = true;
        tomada_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    } else if (db_.transactionDepth() == 0) {
        // Outside a transaction: a server that lacks the function fails the
        // statement alone.
        try {
            tomada_ = Verdade(db_.snapshot(QString("SELECT pg_try_advisory_lock(%1)").arg(chave_)).field(0));
            conhecida_ = true;
        } catch (const DbError&) {
        }
    }
    if (tomada_) {
        QMutexLocker l(&mutexNomes);
        NomesTomados().insert(nome_);
    }
}

TravaDoDono::~TravaDoDono() {
    if (tomada_) {
        if (!db_.embedded()) try {
                db_.snapshot(QString("SELECT pg_advisory_unlock(%1)").arg(chave_));
            } catch (...) {
            }
        QMutexLocker l(&mutexNomes);
        NomesTomados().remove(nome_);
    }
    if (fd_ >= 0) ::close(fd_);
}

} // namespace zeko::db
