#pragma once
// A fresh database with every table of schema/: an embedded file in a temporary
// folder, or a database of its own on the test server (cenario::BancoTeste).
#include "apps/cenario/runner/BancoTeste.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>

namespace zeko::test {

class TestDb {
public:
    TestDb();
    // The session's connection to this database ends first (installAsSession):
    // the guard keeps an open database's files, and the folder stayed behind
    // with its zeko.db.
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;
    db::Database& db() { return *db_; }
    // A second connection to the same file, as another station would have.
    std::unique_ptr<db::Database> openAnother(int busyTimeoutMs = 100) const;
    // Creates test tables written in the schema's own style.
    void createTables(const QString& ddl);
    QString folder() const { return dir_.path(); }
    // How another process opens this database (with the folder above).
    QString servidor() const { return banco_.servidor(); }
    QString conexao() const { return banco_.conexao(); }
    // Opens the database as the session's, so routines that read the session work.
    void installAsSession();

private:
    QTemporaryDir dir_;
    cenario::BancoTeste banco_;
    std::unique_ptr<db::Database> db_;
    bool daSessao_ = false;
};

// Test SQL in the dialect of the database: an amount as text with two decimals
// ("150.50"), and the texts of a column joined in one value.
QString DuasCasasSql(const db::Database& db, const QString& expressao);
QString JuntaSql(const db::Database& db, const QString& expressao, const QString& separador = ",");
// Fixed-width text as the database gives it back: the server without the
// blanks that fill each separated part or come before a closing "]", "#", ")"
// or ">", the embedded database as written.
QString ComoDevolvido(const db::Database& db, const QString& texto, QChar separador = '|');

// The texts of a column joined in the order of `ordem`: the server orders
// inside the join, the embedded database in the order its rows come (order
// them in a subquery).
QString JuntaOrdenadaSql(const db::Database& db, const QString& expressao, const QString& ordem,
                         const QString& separador = ",");
// The same, line by line: rows joined with "\n", fields with the separator.
QString ComoDevolvidoLinhas(const db::Database& db, const QString& texto, QChar separador = '|');

// Every table of an embedded database, upper-cased, with its columns
// upper-cased: what the tests of the deletion lists compare the lists with.
std::map<QString, std::set<QString>> ColunasDasTabelas(db::Database& db);

} // namespace zeko::test
