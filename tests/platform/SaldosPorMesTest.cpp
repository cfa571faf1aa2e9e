// The balance table stored by month within the plan (schema step 44): a
// database made at step 43 with balance rows upgrades with every row, its
// views and its indexes, on the embedded database and on the test server.
#include "apps/cenario/runner/BancoTeste.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

constexpr int VersaoAntes = 43;

std::vector<db::SchemaStep> passosAte(int versao) {
    std::vector<db::SchemaStep> out;
    for (const db::SchemaStep& s : db::schemaSteps())
        if (s.version <= versao) out.push_back(s);
    return out;
}

// Rows of two companies and plans, months out of order, an account's months
// apart, one all-zero row and cents.
const char* const Saldos =
    "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES "
    "('01', '001', '1101', '2024-02-01', 10.25, 1.50, 0), "
    "('01', '001', '1101', '2024-01-01', 0, 10.25, 0), "
    "('01', '001', '2101', '2024-01-01', 0, 0, 7.10), "
    "('01', '002', '1101', '2024-01-01', 3, 0, 0), "
    "('02', '001', '1101', '2023-12-01', 0, 0, 0)";

// Every row in a fixed order, and what the closing's view reads of company 01.
QString linhas(db::Database& db) {
    QStringList out;
    for (db::Recordset rs = db.snapshot("SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                                        "CREDITO FROM SALDOCONTABIL ORDER BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES");
         !rs.eof(); rs.moveNext())
        out << QString("%1|%2|%3|%4|%5|%6|%7")
                   .arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                        rs.field(2).toString().trimmed(), rs.field(3).toDate().toString("yyyy-MM"),
                        rs.field(4).toMoney().toPlain(), rs.field(5).toMoney().toPlain(),
                        rs.field(6).toMoney().toPlain());
    for (db::Recordset rs = db.snapshot("SELECT CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR FROM VIEWSALDOCONTABIL "
                                        "WHERE CODIGOEMP = '01' ORDER BY CODIGOPLANO, CODIGOCONTA, MES");
         !rs.eof(); rs.moveNext())
        out << QString("V %1|%2|%3|%4")
                   .arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                        rs.field(2).toString().trimmed(), rs.field(3).toMoney().toPlain());
    return out.join('\n');
}

const char* const Esperado = "01|001|1101|2024-01|0.00|10.25|0.00\n"
                             "01|001|1101|2024-02|10.25|1.50|0.00\n"
                             "01|001|2101|2024-01|0.00|0.00|7.10\n"
                             "01|002|1101|2024-01|3.00|0.00|0.00\n"
                             "02|001|1101|2023-12|0.00|0.00|0.00\n"
                             "V 001|1101|202402|10.25\n"
                             "V 001|1101|202403|11.75\n"
                             "V 001|2101|202402|-7.10\n"
                             "V 002|1101|202402|3.00";

// After the upgrade: the rows as they were, the old key still refuses a second
// row and is the effectuation's conflict target, the all-zero delete works.
void confere(db::Database& db) {
    EXPECT_EQ(db::schemaVersion(db), db::programSchemaVersion());
    EXPECT_EQ(linhas(db), Esperado);
    EXPECT_THROW(db.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, "
                            "DEBITO, CREDITO) VALUES ('01', '001', '2101', '2024-01-01', 0, 0, 0)"),
                 db::DbError);
    db.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
               "VALUES ('01', '001', '2101', '2024-01-01', 0, 1, 0) ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) "
               "DO UPDATE SET DEBITO = excluded.DEBITO");
    EXPECT_EQ(db.snapshot("SELECT DEBITO FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND "
                          "CODIGOCONTA = '2101'")
                  .field(0)
                  .toMoney()
                  .toPlain(),
              "1.00");
    EXPECT_EQ(db.execute("DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '02' AND DEBITO = 0 AND CREDITO = 0 AND "
                         "SALDOANTERIOR = 0"),
              1);
}

} // namespace

TEST(SaldosPorMes, AnEmbeddedDatabaseAtTheStepBeforeKeepsEveryBalanceRow) {
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath("saldos.db");
    db::createEmbeddedDatabase(arquivo, passosAte(VersaoAntes));
    // Written past the program's layer, which would upgrade it on opening.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, Saldos, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);

    auto db = db::Database::open(db::EmbeddedServerKind, "DATABASE=saldos.db;", dir.path());
    confere(*db);
    // Stored in the order of its key, month before account.
    const QString tabela =
        db->snapshot("SELECT sql FROM sqlite_schema WHERE name = 'SALDOCONTABIL'").field(0).toString().simplified();
    EXPECT_TRUE(tabela.endsWith("SALDOCONTABIL_CHAVE PRIMARY KEY (CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA) ) WITHOUT ROWID"))
        << tabela.toStdString();
    // The all-zero delete reads its partial index, not the key.
    QString plano;
    for (db::Recordset rs = db->snapshot("EXPLAIN QUERY PLAN DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                                         "DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0",
                                         {"01"});
         !rs.eof(); rs.moveNext())
        plano += rs.field(3).toString();
    EXPECT_TRUE(plano.contains("SALDOCONTABIL_ZERADO")) << plano.toStdString();
}

TEST(SaldosPorMes, AServerDatabaseAtTheStepBeforeKeepsEveryBalanceRow) {
    const QString base = qEnvironmentVariable("ZEKO_SERVIDOR_TESTE");
    if (!cenario::testeNoServidor() || base.isEmpty()) GTEST_SKIP() << "só no servidor de teste";
    db::OpenOptions o;
    o.creating = true;
    auto adm = db::Database::open("ORACLE", base + "DATABASE=postgres;", QString(), o);
    adm->execute("DROP DATABASE IF EXISTS zt_saldos_mes WITH (FORCE)");
    adm->execute("CREATE DATABASE zt_saldos_mes");
    const QString conexao = base + "DATABASE=zt_saldos_mes;";
    {
        auto antes = db::Database::open("ORACLE", conexao, QString(), o);
        db::createServerDatabase(*antes, passosAte(VersaoAntes));
        antes->execute(Saldos);
        EXPECT_EQ(db::schemaVersion(*antes), VersaoAntes);
    }
    {
        auto db = db::Database::open("ORACLE", conexao, QString());
        confere(*db);
        QStringList indices;
        for (db::Recordset rs = db->snapshot("SELECT UPPER(INDEXNAME) FROM PG_INDEXES WHERE UPPER(TABLENAME) = "
                                             "'SALDOCONTABIL' AND UPPER(INDEXNAME) LIKE 'SALDOCONTABIL\\_%' ORDER BY 1");
             !rs.eof(); rs.moveNext())
            indices << rs.field(0).toString();
        // No index names the amounts (an update of a balance row stays on its
        // page): the server keeps the keys of the all-zero rows instead, those
        // already there among them.
        EXPECT_EQ(indices.join(' '), "SALDOCONTABIL_CHAVE SALDOCONTABIL_CONTA SALDOCONTABIL_MES");
        EXPECT_EQ(db->snapshot("SELECT CODIGOEMP || CODIGOPLANO || CODIGOCONTA FROM SALDOZERADO").field(0).toString(),
                  "020011101");
    }
    adm->execute("DROP DATABASE zt_saldos_mes WITH (FORCE)");
}
