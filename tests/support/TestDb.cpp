#include "support/TestDb.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>

namespace zeko::test {

TestDb::TestDb() {
    db::createEmbeddedDatabase(QDir(dir_.path()).filePath("zeko.db"));
    db_ = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir_.path(), {100});
}

std::unique_ptr<db::Database> TestDb::openAnother(int busyTimeoutMs) const {
    return db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir_.path(), {busyTimeoutMs});
}

void TestDb::createTables(const QString& ddl) { db_->executeScript(db::prepareSchemaSql(ddl)); }

void TestDb::installAsSession() {
    sessao().reset();
    sessao().BancoDados = openAnother();
    sessao().ConexaoServidor = db::EmbeddedServerKind;
    sessao().ConexaoSeparadorDecimal = ".";
}

} // namespace zeko::test
