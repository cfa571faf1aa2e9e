#pragma once
// An embedded database open in this process, in a folder of its own, with one
// table T (A INTEGER): the guard of its files is on while it lives.
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zeko::test {

struct BancoAberto {
    BancoAberto() {
        QFile(arquivo()).open(QIODevice::WriteOnly);
        db::OpenOptions o;
        o.creating = true;
        db = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", pasta.path(), o);
        db->execute("CREATE TABLE T (A INTEGER)");
    }
    QString arquivo() const { return QDir(pasta.path()).filePath("zeko.db"); }
    // The database and the files SQLite has beside it in its log mode.
    QStringList arquivos() const { return {arquivo(), arquivo() + "-wal", arquivo() + "-shm"}; }
    QTemporaryDir pasta;
    std::unique_ptr<db::Database> db;
};

} // namespace zeko::test
