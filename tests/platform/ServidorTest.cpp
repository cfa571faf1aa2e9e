// The database server reached through ODBC: the schema as the server runs it,
// the messages of a connection that fails, and (on the test server, label
// servidor) creation, keys, locks and transactions there.
#include "apps/cenario/runner/BancoTeste.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/ProxyServidor.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

QString base() { return qEnvironmentVariable("ZEKO_SERVIDOR_TESTE"); }

// The description of the error an open gives, empty when it opens.
QString falhaAoAbrir(const QString& conexao) {
    try {
        db::Database::open("ORACLE", conexao, QString());
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrOpenFailed);
        return e.description();
    }
    return {};
}

} // namespace

TEST(SchemaServidor, WhatOnlyTheEmbeddedDatabaseNeedsBecomesTheServersEquivalent) {
    const QStringList s = db::serverSchemaStatements(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE T (\n    C CHAR(3) NOT NULL,\n    QUANDO DATETIME,\n    OBS VARCHAR(10) DEFAULT 'a;b'\n);\n"
        "CREATE TRIGGER T_USADA BEFORE DELETE ON T\nWHEN EXISTS (SELECT 1 FROM U WHERE U.C = OLD.C)\nBEGIN\n"
        "    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');\nEND;\n"
        "CREATE VIEW V AS\nSELECT C, CAST(M AS TEXT) AS MES FROM (\n"
        "    SELECT C, strftime('%Y%m', QUANDO, '+1 month') AS M FROM T\n    UNION ALL\n"
        "    SELECT C, strftime('%Y%m', QUANDO) FROM T\n)\nGROUP BY C, M;\n"
        "ANALYZE sqlite_schema;\nINSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('T', 'T_1', '1 1');\n"
        "DROP TRIGGER T_USADA;\n"
        "CREATE TABLE W (\n    C CHAR(3) NOT NULL,\n    PRIMARY KEY (C)\n) WITHOUT ROWID;\n");
    ASSERT_EQ(s.size(), 6) << s.join("\n---\n").toStdString();
    EXPECT_EQ(s[0], "CREATE TABLE T (\n    C CHAR(3) NOT NULL,\n    QUANDO DATE,\n    OBS VARCHAR(10) DEFAULT 'a;b'\n)");
    EXPECT_TRUE(s[1].startsWith("CREATE FUNCTION T_USADA_F() RETURNS trigger LANGUAGE plpgsql")) << s[1].toStdString();
    EXPECT_TRUE(s[1].contains("IF EXISTS (SELECT 1 FROM U WHERE U.C = OLD.C) THEN")) << s[1].toStdString();
    EXPECT_TRUE(s[1].contains("RETURN OLD;")) << s[1].toStdString();
    EXPECT_EQ(s[2], "CREATE TRIGGER T_USADA BEFORE DELETE ON T FOR EACH ROW EXECUTE FUNCTION T_USADA_F()");
    EXPECT_TRUE(s[3].contains("TO_CHAR(ADD_MONTHS(QUANDO, 1), 'YYYYMM') AS M")) << s[3].toStdString();
    EXPECT_TRUE(s[3].contains("SELECT C, TO_CHAR(QUANDO, 'YYYYMM') FROM T")) << s[3].toStdString();
    EXPECT_TRUE(s[3].contains(") ZK_SUB\nGROUP BY C, M")) << s[3].toStdString();
    EXPECT_EQ(s[4], "DROP FUNCTION IF EXISTS T_USADA_F() CASCADE");
    EXPECT_EQ(s[5], "CREATE TABLE W (\n    C CHAR(3) NOT NULL,\n    PRIMARY KEY (C)\n)");
}

// A function's body holds its own ";": it reaches the server whole, as written;
// so does a trigger in the server's own form (no body), each a statement.
TEST(SchemaServidor, AFunctionsBodyStaysOneStatement) {
    const QString funcao = "CREATE FUNCTION F(P CHAR) RETURNS INTEGER LANGUAGE plpgsql AS $zeko$\nBEGIN\n"
                           "  -- a comment; with a semicolon\n  IF P = ';' THEN\n    RETURN 0;\n  END IF;\n"
                           "  RETURN 1;\nEND\n$zeko$";
    const QString gatilho = "CREATE TRIGGER G AFTER DELETE ON T\n    REFERENCING OLD TABLE AS VELHAS\n"
                            "    FOR EACH STATEMENT EXECUTE FUNCTION F()";
    const QStringList s = db::serverSchemaStatements(funcao + ";\n" + gatilho + ";\n" + gatilho +
                                                     ";\nCREATE TABLE T (\n    C CHAR(1)\n);\n");
    ASSERT_EQ(s.size(), 4) << s.join("\n---\n").toStdString();
    EXPECT_EQ(s[0], funcao);
    EXPECT_EQ(s[1], gatilho);
    EXPECT_EQ(s[2], gatilho);
    EXPECT_EQ(s[3], "CREATE TABLE T (\n    C CHAR(1)\n)");
}

// A test server is kept across builds and branches: a step added, edited or
// absent gives another model, never a copy of a model of another schema.
TEST(ModeloServidor, EachSchemaHasAModelOfItsOwn) {
    const std::vector<db::SchemaStep>& passos = db::schemaSteps();
    ASSERT_GE(passos.size(), 2u);
    const std::vector<db::SchemaStep> semOUltimo(passos.begin(), passos.end() - 1);
    std::vector<db::SchemaStep> editado = passos;
    editado.back().sql += "\n-- uma coluna mais larga\n";
    const QString atual = cenario::ModeloServidor(passos);
    EXPECT_EQ(cenario::ModeloServidor(), atual);
    EXPECT_NE(cenario::ModeloServidor(semOUltimo), atual);
    EXPECT_NE(cenario::ModeloServidor(editado), atual);
    // A plain name the server takes, with the suffixes of its initial data and of the making.
    EXPECT_TRUE(QRegularExpression("^[a-z][a-z0-9_]*$").match(atual).hasMatch()) << atual.toStdString();
    EXPECT_LE((atual + "_inicial_20261231_feito").size(), 63);
}

TEST(ConexaoServidor, AConnectionThatFailsSaysWhyInTheSystemsWords) {
    struct Caso {
        const char* conexao;
        const char* inicio;
    };
    const Caso casos[] = {
        {"lixo sem driver", "A string de conexão não indica um driver ODBC instalado"},
        {"DRIVER={Driver Que Nao Existe};SERVER=127.0.0.1;", "A string de conexão não indica um driver ODBC instalado"},
        {"DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=zeko;PWD=zeko;",
         "O servidor de banco de dados não respondeu"},
    };
    for (const Caso& c : casos) {
        const QString texto = falhaAoAbrir(QString::fromUtf8(c.conexao));
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << c.conexao << " -> " << texto.toStdString();
        EXPECT_FALSE(texto.contains("PWD=")) << texto.toStdString();
    }
}

class NoServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cenario::testeNoServidor() || base().isEmpty()) GTEST_SKIP() << "só no servidor de teste";
    }
};

TEST_F(NoServidor, ARefusedLoginAMissingDatabaseAndNoExtensionAreToldApart) {
    const QString semSenha = QString(base()).replace("PWD=zeko;", "PWD=errada;") + "DATABASE=postgres;";
    EXPECT_TRUE(falhaAoAbrir(semSenha).startsWith(QString::fromUtf8("O servidor de banco de dados recusou o usuário")))
        << falhaAoAbrir(semSenha).toStdString();
    EXPECT_TRUE(falhaAoAbrir(base() + "DATABASE=nao_existe_zeko;")
                    .startsWith(QString::fromUtf8("O banco de dados indicado na string de conexão não existe")));

    db::OpenOptions o;
    o.creating = true;
    auto adm = db::Database::open("ORACLE", base() + "DATABASE=postgres;", QString(), o);
    adm->execute("DROP DATABASE IF EXISTS zt_sem_extensao");
    adm->execute("CREATE DATABASE zt_sem_extensao TEMPLATE template0");
    const QString texto = falhaAoAbrir(base() + "DATABASE=zt_sem_extensao;");
    adm->execute("DROP DATABASE zt_sem_extensao WITH (FORCE)");
    EXPECT_TRUE(texto.contains("extensão de compatibilidade orafce")) << texto.toStdString();
}

// Debian's driver settings turn the driver's communication log on; a run of
// ours leaves no log file of the driver behind (psqlodbc_<program>_<user><pid>.log).
TEST_F(NoServidor, TheDriversLogLeavesNoFile) {
    const QRegularExpression nome(QString(R"(^psqlodbc_.*\D%1\.log$)").arg(QCoreApplication::applicationPid()));
    auto logs = [&nome] {
        QStringList achados;
        for (const QString& f : QDir::temp().entryList({"psqlodbc_*"}, QDir::Files))
            if (nome.match(f).hasMatch()) achados << f;
        return achados;
    };
    for (const QString& f : logs()) QDir::temp().remove(f);
    db::OpenOptions o;
    o.creating = true;
    auto b = db::Database::open("ORACLE", base() + "DATABASE=postgres;", QString(), o);
    EXPECT_EQ(b->snapshot("SELECT 1").field(0).toInt(), 1);
    b.reset();
    EXPECT_EQ(logs().join(" ").toStdString(), "");
}

TEST_F(NoServidor, ZekoBancoCreatesTheSystemOnAnEmptyDatabaseOnce) {
    db::OpenOptions o;
    o.creating = true;
    auto adm = db::Database::open("ORACLE", base() + "DATABASE=postgres;", QString(), o);
    adm->execute("DROP DATABASE IF EXISTS zt_criar WITH (FORCE)");
    adm->execute("CREATE DATABASE zt_criar");
    const QString conexao = base() + "DATABASE=zt_criar;";
    auto criar = [&conexao](QString* saida) {
        QProcess p;
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath("zeko-banco"), {"criar", conexao});
        EXPECT_TRUE(p.waitForFinished(120000));
        *saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    QString saida;
    EXPECT_EQ(criar(&saida), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString::fromUtf8("Usuário inicial: ADMIN"))) << saida.toStdString();
    {
        auto db = db::Database::open("ORACLE", conexao, QString());
        EXPECT_EQ(db->snapshot("SELECT Nome FROM Empresa WHERE Codigo = '01'").field(0).toString(), "EMPRESA 01");
        EXPECT_EQ(db::schemaVersion(*db), db::programSchemaVersion());
    }
    EXPECT_EQ(criar(&saida), 1);
    EXPECT_TRUE(saida.contains(QString::fromUtf8("já tem tabelas"))) << saida.toStdString();
    adm->execute("DROP DATABASE zt_criar WITH (FORCE)");
}

// The steps only a server runs are in its schema.
TEST_F(NoServidor, TheServerOnlyStepsAreInItsSchema) {
    test::TestDb t;
    EXPECT_EQ(t.db().snapshot("SELECT COUNT(*) FROM pg_catalog.pg_proc WHERE proname = 'efetivalote'").field(0).toInt(),
              1);
}

TEST_F(NoServidor, CreationRefusesADatabaseThatHoldsTablesAndNamesThem) {
    test::TestDb t;
    try {
        db::createServerDatabase(t.db());
        FAIL() << "criou sobre um banco com tabelas";
    } catch (const db::DbError& e) {
        // The first tables in name order, then the request for an empty database.
        EXPECT_TRUE(e.description().contains(QString::fromUtf8("já tem tabelas (ADMANRTR, AGENCIA, ")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(QString::fromUtf8("...): crie o sistema num banco vazio.")))
            << e.description().toStdString();
    }
    EXPECT_EQ(db::schemaVersion(t.db()), db::programSchemaVersion());
}

TEST_F(NoServidor, KeysLocksAndTransactionsHoldAsOnTheEmbeddedDatabase) {
    test::TestDb t;
    db::Database& a = t.db();
    a.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'UM')");
    // Fixed-width keys compare without the blanks that fill them, and come back without them.
    EXPECT_EQ(a.snapshot("SELECT Nome FROM Empresa WHERE Codigo = ?", {QString("01")}).field(0).toString(), "UM");
    try {
        a.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'DOIS')");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
    // A value longer than its column is refused, never cut.
    EXPECT_THROW(a.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('123', 'X')"), db::DbError);

    // A row another station holds: the write waits, then fails as locked.
    auto b = t.openAnother(200);
    a.beginTrans();
    a.execute("UPDATE Empresa SET Nome = 'A' WHERE Codigo = '01'");
    b->beginTrans();
    try {
        b->execute("UPDATE Empresa SET Nome = 'B' WHERE Codigo = '01'");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrRecordLocked) << e.description().toStdString();
    }
    b->rollback();
    // An inner level rolled back leaves the outer work; a failed statement does not end the transaction.
    a.beginTrans();
    a.execute("UPDATE Empresa SET Nome = 'INTERNO' WHERE Codigo = '01'");
    a.rollback();
    EXPECT_THROW(a.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'DE NOVO')"), db::DbError);
    a.commitTrans();
    EXPECT_EQ(b->snapshot("SELECT Nome FROM Empresa WHERE Codigo = '01'").field(0).toString(), "A");

    // A company with dependent rows is not deleted.
    a.execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO) VALUES ('01', '001')");
    try {
        a.execute("DELETE FROM Empresa WHERE Codigo = '01'");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrReferential) << e.description().toStdString();
    }
}

// The connection cut under a running program (the server restarted, the
// network fell): the statement fails in the system's words, so does every
// later one (the program ends after telling the user once), and nothing of the
// open transaction stays on the server.
TEST_F(NoServidor, ALostConnectionIsToldInTheSystemsWordsAndLeavesNothingHalfWritten) {
    test::TestDb t;
    test::ProxyServidor rede(base());
    auto a = db::Database::open(t.servidor(), rede.conexao(t.conexao()), QString());
    a->beginTrans();
    a->execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'UM')");
    rede.cai();
    const QString perdida = QString::fromUtf8("A conexão com o servidor de banco de dados foi perdida (o servidor "
                                              "parou ou a rede caiu). O programa será encerrado");
    for (const char* sql : {"INSERT INTO Empresa (Codigo, Nome) VALUES ('02', 'DOIS')", "SELECT Nome FROM Empresa"}) {
        try {
            a->execute(sql);
            ADD_FAILURE() << sql;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::ErrConnectionLost) << sql << " " << e.description().toStdString();
            EXPECT_TRUE(e.description().startsWith(perdida)) << e.description().toStdString();
        }
    }
    EXPECT_TRUE(a->connectionLost());
    EXPECT_TRUE(a->noticeLoss());
    EXPECT_FALSE(a->noticeLoss());
    rede.volta();
    EXPECT_THROW(a->commitTrans(), db::DbError);
    a.reset();
    EXPECT_EQ(t.db().snapshot("SELECT COUNT(*) FROM Empresa").field(0).toInt(), 0);
}

// A trigger written as the embedded database takes it (how tests inject a
// failure or another station's write) does the same on either kind: the
// schema's refusal text is a referential refusal, any other a plain failure.
TEST(GatilhoDeTeste, AnInjectedFailureOrWriteIsTheSameOnEitherKind) {
    test::TestDb t;
    db::Database& d = t.db();
    const struct {
        const char* gatilho;
        long erro;
    } casos[] = {
        {"CREATE TRIGGER F BEFORE INSERT ON Empresa WHEN NEW.Codigo = '02' BEGIN SELECT RAISE(ABORT, 'falha'); END",
         db::ErrOdbcCallFailed},
        {"CREATE TRIGGER F BEFORE INSERT ON Empresa BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END",
         db::ErrReferential},
    };
    for (const auto& c : casos) {
        d.executeScript("DROP TRIGGER IF EXISTS F");
        d.executeScript(c.gatilho);
        try {
            d.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('02', 'DOIS')");
            ADD_FAILURE() << c.gatilho;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.erro) << c.gatilho;
        }
    }
    d.executeScript("DROP TRIGGER F");
    d.executeScript("CREATE TRIGGER F AFTER UPDATE OF Nome ON Empresa WHEN NEW.Nome = 'X' BEGIN "
                    "INSERT INTO Empresa (Codigo, Nome) VALUES ('03', 'TRES'); END");
    d.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'UM')");
    d.execute("UPDATE Empresa SET Nome = 'X' WHERE Codigo = '01'");
    EXPECT_EQ(d.snapshot("SELECT COUNT(*) FROM Empresa").field(0).toString(), "2");
}
