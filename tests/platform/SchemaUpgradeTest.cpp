#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace zeko::db;

namespace {

// The database of the schema's first commit: the one-row table alone.
const char* const PrimeiroEsquema = R"(-- One-row table for statements written as SELECT ... FROM DUAL.
CREATE TABLE DUAL (
    DUMMY CHAR(1)
);
INSERT INTO DUAL VALUES ('X');
)";

// Tables as a build of the middle of the month made them, with rows: the
// category register before its middle columns, the operation log before its
// wider operation and its unique index.
const char* const EsquemaDoMeioDoMes = R"(
CREATE TABLE Categoria (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(30),
    Inativa CHAR(1),
    Grupo CHAR(1),
    PRIMARY KEY (Codigo)
);
CREATE TABLE LOGCONTABIL (
    CodigoEmp CHAR(2) NOT NULL,
    DataLog DATETIME NOT NULL,
    TipoOperacao CHAR(1) NOT NULL,
    Operacao CHAR(40),
    Descricao CHAR(100),
    CodigoMatricula CHAR(15)
);
CREATE INDEX LOGCONTABIL_DATA ON LOGCONTABIL (CodigoEmp, DataLog, TipoOperacao);
INSERT INTO Categoria VALUES ('01', 'DESPESA', '1', 'D');
INSERT INTO LOGCONTABIL VALUES ('01', '2026-12-01 10:00:00', 'I', 'LOTE', 'INCLUSAO', 'ADMIN');
)";

// A file written by an earlier build: its schema as that build loaded it, no version.
void antigo(const QString& arquivo, const QString& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    char* erro = nullptr;
    const int rc = sqlite3_exec(h, prepareSchemaSql(sql).toUtf8().constData(), nullptr, nullptr, &erro);
    EXPECT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
    sqlite3_free(erro);
    sqlite3_close(h);
}

// Runs one statement on the file with no upgrade: its first value, or its error.
QString direto(const QString& arquivo, const QString& sql) {
    sqlite3* h = nullptr;
    if (sqlite3_open(arquivo.toUtf8().constData(), &h) != SQLITE_OK) return "sem arquivo";
    QString out;
    char* erro = nullptr;
    const int rc = sqlite3_exec(
        h, sql.toUtf8().constData(),
        [](void* o, int, char** v, char**) {
            *static_cast<QString*>(o) = QString::fromUtf8(v[0] ? v[0] : "");
            return 0;
        },
        &out, &erro);
    if (rc != SQLITE_OK) out = QString::fromUtf8(erro ? erro : "erro");
    sqlite3_free(erro);
    sqlite3_close(h);
    return out;
}

QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every object of the schema with its definition, blanks aside.
QStringList objetos(Database& db) {
    QStringList out;
    for (Recordset rs = db.snapshot("SELECT type, name, sql FROM sqlite_schema WHERE name <> 'sqlite_stat1' "
                                    "ORDER BY type, name");
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toString() + " " + rs.field(1).toString() + " " +
                   rs.field(2).toString().simplified().replace(QRegularExpression(R"(\s*([(),])\s*)"), "\\1");
    return out;
}

QString texto(Database& db, const QString& sql) {
    QStringList linhas;
    for (Recordset rs = db.snapshot(sql); !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) campos << rs.field(i).toString().trimmed();
        linhas << campos.join('|');
    }
    return linhas.join('\n');
}

QString erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.description();
    }
    return {};
}

class SchemaUpgrade : public ::testing::Test {
protected:
    QString arquivo(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }
    std::unique_ptr<Database> abre(const QString& nome) {
        return Database::open(EmbeddedServerKind, "DATABASE=" + nome + ";", dir_.path());
    }
    QStringList objetosDeHoje() {
        if (hoje_.isEmpty()) {
            createEmbeddedDatabase(arquivo("hoje.db"));
            hoje_ = objetos(*abre("hoje.db"));
        }
        return hoje_;
    }
    QTemporaryDir dir_;
    QStringList hoje_;
};

} // namespace

// A database of an earlier build opens with today's tables, columns, keys,
// indexes, views and triggers, its rows in their columns, and the version.
TEST_F(SchemaUpgrade, AnOlderDatabaseGetsTodaysObjects) {
    const struct {
        const char* nome;
        QString sql;
    } casos[] = {
        {"primeiro.db", PrimeiroEsquema},
        {"meio.db", QString(PrimeiroEsquema) + EsquemaDoMeioDoMes},
    };
    for (const auto& c : casos) {
        antigo(arquivo(c.nome), c.sql);
        auto db = abre(c.nome);
        EXPECT_EQ(schemaVersion(*db), programSchemaVersion()) << c.nome;
        EXPECT_EQ(objetos(*db), objetosDeHoje()) << c.nome;
        EXPECT_EQ(texto(*db, "SELECT DUMMY FROM DUAL"), "X");
        // The planner's figures for a large company came along.
        EXPECT_EQ(texto(*db, "SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'LOTEDETALHE'"), "5") << c.nome;
    }
    auto db = abre("meio.db");
    EXPECT_EQ(texto(*db, "SELECT Codigo, Nome, Descricao, Inativa, Grupo FROM Categoria"), "01|DESPESA||1|D");
    EXPECT_EQ(texto(*db, "SELECT CodigoEmp, TipoOperacao, Operacao, CodigoMatricula FROM LOGCONTABIL"),
              "01|I|LOTE|ADMIN");
    // The new key holds: a second log row of the same moment is refused.
    EXPECT_THROW(db->execute("INSERT INTO LOGCONTABIL (CodigoEmp, DataLog, TipoOperacao) "
                             "VALUES ('01', '2026-12-01 10:00:00', 'I')"),
                 DbError);
}

// An upgrade never shortens a stored value: a history text longer than the
// register's 30 characters, kept by an earlier copy, comes through whole, and a
// database whose earlier upgrade narrowed the column gets its room back.
TEST_F(SchemaUpgrade, HistoryTextsKeepTheirLength) {
    const QString longo = "HISTORICO PADRAO DE QUARENTA E UM CARACTERES";
    antigo(arquivo("historicos.db"), QString(PrimeiroEsquema) +
                                         "CREATE TABLE HISTORICO (\n    CodigoEmp CHAR(2) NOT NULL,\n"
                                         "    Codigo CHAR(3) NOT NULL,\n    Nome VARCHAR(255),\n"
                                         "    PRIMARY KEY (CodigoEmp, Codigo)\n);\n"
                                         "INSERT INTO HISTORICO VALUES ('01', '001', '" +
                                         longo + "');");
    {
        auto db = abre("historicos.db");
        EXPECT_EQ(texto(*db, "SELECT Nome FROM HISTORICO"), longo);
        EXPECT_EQ(objetos(*db), objetosDeHoje());
    }

    // A database an earlier build took past the narrowing step: the schema as it
    // stood at version 40, so that any later step replays as on a real one.
    std::vector<SchemaStep> ate40;
    for (const SchemaStep& s : schemaSteps())
        if (s.version <= 40) ate40.push_back(s);
    createEmbeddedDatabase(arquivo("estreito.db"), ate40);
    // Written past the program's layer, which would upgrade it on opening: the
    // narrow table that build's step made.
    EXPECT_EQ(direto(arquivo("estreito.db"), "PRAGMA user_version"), "40");
    EXPECT_EQ(direto(arquivo("estreito.db"),
                     "DROP TABLE HISTORICO;" +
                         prepareSchemaSql("CREATE TABLE HISTORICO (\n    CodigoEmp CHAR(2) NOT NULL,\n"
                                          "    Codigo CHAR(3) NOT NULL,\n    Nome VARCHAR(30),\n"
                                          "    PRIMARY KEY (CodigoEmp, Codigo)\n);") +
                         "INSERT INTO HISTORICO VALUES ('01', '001', 'TRINTA CARACTERES EXATAMENTE..')"),
              "");
    EXPECT_TRUE(direto(arquivo("estreito.db"), "INSERT INTO HISTORICO VALUES ('01', '002', '" + longo + "')")
                    .startsWith("CHECK constraint failed"));
    auto db = abre("estreito.db");
    EXPECT_EQ(schemaVersion(*db), programSchemaVersion());
    db->execute("INSERT INTO HISTORICO VALUES ('01', '002', ?)", {longo});
    EXPECT_EQ(texto(*db, "SELECT Nome FROM HISTORICO ORDER BY Codigo"),
              "TRINTA CARACTERES EXATAMENTE..\n" + longo);
    EXPECT_EQ(objetos(*db), objetosDeHoje());
}

// What the upgrade cannot do is refused with its reason and leaves the file as
// it was: a failing step, rows today's keys refuse, a database newer than the
// program.
TEST_F(SchemaUpgrade, ARefusedUpgradeLeavesTheFileUntouched) {
    createEmbeddedDatabase(arquivo("z.db"));
    abre("z.db")->execute("INSERT INTO Categoria (Codigo, Nome) VALUES ('01', 'DESPESA')");
    const int versao = programSchemaVersion();
    auto passos = schemaSteps();
    passos.push_back({versao + 1, QString("%1-nova.sql").arg(versao + 1, 4, 10, QChar('0')),
                      "CREATE TABLE NOVA (\n    Codigo CHAR(2)\n);\nDELETE FROM Categoria;"});
    passos.push_back({versao + 2, QString("%1-falha.sql").arg(versao + 2, 4, 10, QChar('0')),
                      "ALTER TABLE NAOEXISTE ADD COLUMN X INTEGER;"});
    const QByteArray antes = bytes(arquivo("z.db"));
    const QString erro = erroDe([&] { upgradeSchema(*abre("z.db"), passos); });
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8("O banco de dados não pôde ser atualizado da versão %1 para a versão %2 "
                                                  "do esquema (%3-falha.sql: ")
                                    .arg(versao)
                                    .arg(versao + 2)
                                    .arg(versao + 2, 4, 10, QChar('0'))))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith("O banco não foi alterado.")) << erro.toStdString();
    EXPECT_EQ(bytes(arquivo("z.db")), antes);
    {
        auto db = abre("z.db");
        EXPECT_EQ(schemaVersion(*db), versao);
        EXPECT_EQ(texto(*db, "SELECT COUNT(*) FROM Categoria"), "1");
    }

    // The same steps without the failing one: applied whole, the new column
    // refusing a longer value as every column of the schema does.
    passos.pop_back();
    {
        auto db = abre("z.db");
        upgradeSchema(*db, passos);
        EXPECT_EQ(schemaVersion(*db), versao + 1);
        EXPECT_EQ(texto(*db, "SELECT COUNT(*) FROM Categoria"), "0");
        EXPECT_THROW(db->execute("INSERT INTO NOVA VALUES ('123')"), DbError);
    }
    const QByteArray novo = bytes(arquivo("z.db"));
    EXPECT_EQ(erroDe([&] { abre("z.db"); }),
              QString::fromUtf8("O banco de dados está na versão %1 do esquema, mais nova que a deste programa (%2): "
                                "use um programa da versão do banco.")
                  .arg(versao + 1)
                  .arg(versao));
    EXPECT_EQ(bytes(arquivo("z.db")), novo);

    // Log rows an earlier build let in twice cannot take today's unique key.
    antigo(arquivo("duplo.db"), QString(PrimeiroEsquema) + EsquemaDoMeioDoMes +
                                    "INSERT INTO LOGCONTABIL VALUES ('01', '2026-12-01 10:00:00', 'I', 'LOTE', "
                                    "'DE NOVO', 'ADMIN');");
    const QByteArray duplo = bytes(arquivo("duplo.db"));
    const QString recusa = erroDe([&] { abre("duplo.db"); });
    EXPECT_TRUE(recusa.contains("UNIQUE constraint failed: LOGCONTABIL")) << recusa.toStdString();
    EXPECT_TRUE(recusa.endsWith("O banco não foi alterado.")) << recusa.toStdString();
    EXPECT_EQ(bytes(arquivo("duplo.db")), duplo);
}

// A step only a server runs (named "NNNN-what.servidor.sql": a function of the
// server's) gives a new or an upgraded embedded file its version and nothing else.
TEST_F(SchemaUpgrade, AServerOnlyStepGivesTheEmbeddedFileItsVersionAlone) {
    const int versao = programSchemaVersion();
    auto passos = schemaSteps();
    passos.push_back({versao + 1, QString("%1-funcao.servidor.sql").arg(versao + 1, 4, 10, QChar('0')),
                      "CREATE FUNCTION F() RETURNS INTEGER LANGUAGE plpgsql AS $zeko$\nBEGIN\n  RETURN 1;\nEND\n"
                      "$zeko$;"});
    createEmbeddedDatabase(arquivo("novo.db"), passos);
    createEmbeddedDatabase(arquivo("antigo.db"));
    upgradeSchema(*abre("antigo.db"), passos);
    createEmbeddedDatabase(arquivo("hoje.db"));
    // Read past the program's layer, which refuses a file newer than itself.
    const QString esquema = "SELECT group_concat(type || ' ' || name || ' ' || COALESCE(sql, ''), ';') FROM "
                            "(SELECT * FROM sqlite_schema ORDER BY type, name)";
    for (const char* nome : {"novo.db", "antigo.db"}) {
        EXPECT_EQ(direto(arquivo(nome), "PRAGMA user_version"), QString::number(versao + 1)) << nome;
        EXPECT_EQ(direto(arquivo(nome), esquema), direto(arquivo("hoje.db"), esquema)) << nome;
    }
}

// Two changes that took the same number (made on two branches) are caught
// before any database is touched.
TEST_F(SchemaUpgrade, StepsFollowEachOther) {
    EXPECT_NO_THROW(schemaSteps());
    const std::vector<SchemaStep> repetidos = {{2, "0002-a.sql", ""}, {2, "0002-b.sql", ""}};
    EXPECT_EQ(erroDe([&] { programSchemaVersion(repetidos); }),
              QString::fromUtf8("Passos do esquema mal numerados: 0002-b.sql deveria ser o passo 0003."));
}

// The base files are version 1 of every database made since versions are kept:
// a change to them would reach new databases only. A change is a new step.
TEST(SchemaBase, IsNotEdited) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& path : schemaFiles()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        h.addData(f.readAll());
    }
    EXPECT_EQ(h.result().toHex().left(16), QByteArray("5ac3f5cd93be32af"))
        << "schema/*.sql changed: write the change as a new step in schema/passos/ and leave the base as it was";
}
