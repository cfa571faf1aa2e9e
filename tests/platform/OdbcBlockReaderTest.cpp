// The server's rows read a block at a time give each value's text as the
// Cursor gives it, kind by kind, and fail as its statements do.
#include "platform/db/Database.h"
#include "platform/db/OdbcBlockReader.h"
#include "platform/db/TextReader.h"
#include "support/ProxyServidor.h"
#include "support/TestDb.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <functional>

using namespace zeko;
using namespace zeko::db;

namespace {

class OdbcBlockReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (t.db().embedded()) GTEST_SKIP() << "só no servidor de teste";
        t.createTables(R"(
CREATE TABLE VALORES (
    ID INTEGER NOT NULL,
    CODIGO CHAR(10),
    NOME VARCHAR(60),
    LONGO VARCHAR(4000),
    VALOR NUMERIC(15,2),
    DATA DATE,
    PRIMARY KEY (ID)
);)");
    }
    test::TestDb t;
};

} // namespace

TEST_F(OdbcBlockReaderTest, EachKindReadsAsTheCursorReadsIt) {
    Database& db = t.db();
    // Past a block's buffer, with letters outside ASCII on either side of its end.
    const QString longo = QString("ç").repeated(OdbcBlockReader::TextChars - 1) + QString("ã€").repeated(600) + "fim  ";
    const struct {
        const char* codigo;
        const char* nome;
        const char* valor;
        QDate data;
    } linhas[] = {
        {"0000000001", "Caixa", "9999999999999.99", QDate(2025, 3, 4)},
        {"1.1 ", "Ação à vista", "-9999999999999.99", QDate(1999, 12, 31)},
        {"", "", "0.01", QDate(2025, 1, 1)},
        {nullptr, nullptr, nullptr, QDate()},
        {"  x", "  espaços  ", "1234567890123.45", QDate(2000, 2, 29)},
        {"Z", "x", "-0.5", QDate(2025, 12, 31)},
        {"Y", "y", "12", QDate(2025, 6, 30)},
        {"W", "w", "0", QDate(2025, 6, 30)},
    };
    int id = 0;
    for (const auto& l : linhas) {
        const Param texto = l.nome ? Param(QString::fromUtf8(l.nome)) : Param(nullptr);
        db.execute("INSERT INTO VALORES (ID, CODIGO, NOME, LONGO, VALOR, DATA) VALUES (?, ?, ?, ?, ?, ?)",
                   {++id, l.codigo ? Param(QString::fromUtf8(l.codigo)) : Param(nullptr), texto,
                    id == 2 ? Param(longo) : texto, l.valor ? Param(*Money::parse(l.valor)) : Param(nullptr),
                    l.data.isValid() ? Param(l.data) : Param(nullptr)});
    }
    // Every kind the readers meet: stored columns, integers, sums past 15 digits,
    // decimals past four places, floating point, dates as the server's own type.
    const char* consultas[] = {
        "SELECT ID, CODIGO, NOME, LONGO, VALOR, DATA FROM VALORES ORDER BY ID",
        "SELECT COUNT(*), SUM(VALOR), 3 AS ORIGEM, NULL AS SINAL FROM VALORES",
        "SELECT SUM(VALOR) FROM VALORES WHERE VALOR > 0",
        "SELECT VALOR + VALOR, VALOR / 3, VALOR * 1.00001, CAST(VALOR AS DOUBLE PRECISION) FROM VALORES ORDER BY ID",
        "SELECT CAST(ID AS BIGINT) * 1000000000000, CAST(DATA AS pg_catalog.date), DATA + 0.5, "
        "CAST(NOME AS pg_catalog.text) FROM VALORES ORDER BY ID",
    };
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        const std::unique_ptr<OdbcBlockReader> r = OdbcBlockReader::open(db, sql, {});
        ASSERT_TRUE(r);
        Cursor c = db.cursor(sql);
        ASSERT_EQ(r->columnCount(), c.fieldCount());
        int n = 0;
        while (c.next()) {
            ASSERT_TRUE(r->next()) << n;
            for (int i = 0; i < c.fieldCount(); ++i) {
                EXPECT_EQ(r->isNull(i), c.field(i).isNull()) << n << "," << i;
                EXPECT_EQ(QString::fromUtf8(r->text(i)), c.field(i).toString()) << n << "," << i;
            }
            ++n;
        }
        EXPECT_FALSE(r->next());
        EXPECT_FALSE(r->next());
    }
    // The widest amount and the long text whole, as they were written.
    TextReader r(db, "SELECT VALOR, LONGO FROM VALORES WHERE ID = ?", {2});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "-9999999999999.99");
    EXPECT_EQ(r.string(1), longo);
}

// More rows than a block holds, in order, and a statement after them on the
// same connection (the statement's settings were handed back).
TEST_F(OdbcBlockReaderTest, RowsPastABlockComeInOrder) {
    Database& db = t.db();
    const int total = OdbcBlockReader::BlockRows * 2 + 7;
    db.execute("INSERT INTO VALORES (ID, VALOR) SELECT G, G / 100.0 FROM generate_series(1, ?) G", {total});
    int n = 0;
    for (TextReader r(db, "SELECT ID, VALOR FROM VALORES ORDER BY ID", {}); r.next();) {
        ++n;
        ASSERT_EQ(r.string(0), QString::number(n));
        ASSERT_EQ(r.string(1), db.snapshot("SELECT VALOR FROM VALORES WHERE ID = ?", {n}).field(0).toString());
    }
    EXPECT_EQ(n, total);
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM VALORES").field(0).toInt(), total);
}

// The connection cut while the rows are still coming (the driver asked to
// fetch them a few at a time): the read fails as every statement then does.
TEST_F(OdbcBlockReaderTest, AConnectionLostMidReadFailsAsConnectionLost) {
    t.db().execute("INSERT INTO VALORES (ID) SELECT G FROM generate_series(1, 5000) G");
    test::ProxyServidor rede(qEnvironmentVariable("ZEKO_SERVIDOR_TESTE"));
    auto db = Database::open(t.servidor(), rede.conexao(t.conexao()) + "UseDeclareFetch=1;Fetch=10;", QString());
    long erro = 0;
    int linhas = 0;
    try {
        TextReader r(*db, "SELECT ID, CODIGO FROM VALORES ORDER BY ID", {});
        ASSERT_TRUE(r.next());
        rede.cai();
        while (r.next()) ++linhas;
    } catch (const DbError& e) {
        erro = e.number();
    }
    EXPECT_EQ(erro, ErrConnectionLost) << linhas;
    EXPECT_TRUE(db->connectionLost());
    rede.volta();
}

// The reader runs its statement on a handle of its own, its values bound as Qt's
// driver binds them (a date-time or a null still goes through Qt's driver): each
// kind selects the rows the Cursor selects, and a failure is the Cursor's.
TEST_F(OdbcBlockReaderTest, BoundValuesSelectTheRowsTheCursorSelects) {
    Database& db = t.db();
    const QString longo = QString("nome ç ").repeated(30);
    db.execute("INSERT INTO VALORES (ID, CODIGO, NOME, VALOR, DATA) VALUES (1, 'A', 'um', 10.5, '2025-03-01')");
    db.execute("INSERT INTO VALORES (ID, CODIGO, LONGO, VALOR, DATA) VALUES (2, 'B', ?, -3, '2025-03-31')", {longo});
    db.execute("INSERT INTO VALORES (ID, CODIGO, NOME, VALOR, DATA) VALUES (3, 'A', 'três', 10.5, '2025-04-01')");
    const struct {
        const char* sql;
        Params valores;
    } casos[] = {
        {"SELECT ID, NOME FROM VALORES WHERE CODIGO = ? ORDER BY ID", {QString("A")}},
        {"SELECT ID, CODIGO FROM VALORES WHERE LONGO = ?", {longo}},
        {"SELECT ID FROM VALORES WHERE ID >= ? ORDER BY ID", {2}},
        {"SELECT ID FROM VALORES WHERE ID < ? ORDER BY ID", {qint64(3)}},
        {"SELECT ID, DATA FROM VALORES WHERE DATA >= ? AND DATA < ? ORDER BY ID", {QDate(2025, 3, 1), QDate(2025, 4, 1)}},
        {"SELECT ID, VALOR FROM VALORES WHERE VALOR = ? ORDER BY ID", {*Money::parse("10.50")}},
        {"SELECT ID FROM VALORES WHERE DATA > ? ORDER BY ID", {QDateTime(QDate(2025, 3, 31), QTime(12, 0))}},
        {"SELECT ID FROM VALORES WHERE CODIGO = ? AND ID IN (SELECT ID FROM VALORES WHERE VALOR > ?) ORDER BY ID",
         {QString("A"), *Money::parse("0")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Cursor cursor = db.cursor(c.sql, c.valores);
        int n = 0;
        for (TextReader r(db, c.sql, c.valores); r.next(); ++n) {
            ASSERT_TRUE(cursor.next()) << n;
            for (int i = 0; i < cursor.fieldCount(); ++i)
                EXPECT_EQ(r.string(i), cursor.field(i).toString()) << n << "," << i;
        }
        EXPECT_FALSE(cursor.next());
        EXPECT_GT(n, 0);
    }
    const char* falha = "SELECT ID FROM VALORES WHERE ID = ? AND 1 / (ID - ID) = 1";
    auto erro = [](const std::function<void()>& le) {
        try {
            le();
        } catch (const DbError& e) {
            return std::make_pair(e.number(), e.description());
        }
        return std::make_pair(0L, QString());
    };
    const auto pelaLeitura = erro([&] { TextReader(db, falha, {1}).next(); });
    EXPECT_EQ(pelaLeitura, erro([&] { db.cursor(falha, {1}).next(); }));
    EXPECT_TRUE(pelaLeitura.second.contains("division by zero")) << pelaLeitura.second.toStdString();
    // The connection goes on.
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM VALORES").field(0).toInt(), 3);
}

// A write with values runs in one exchange on a handle of its own: it stores each
// kind as a read gives it back, counts the rows it changed (none is 0), belongs to
// the open transaction, and fails as a write through Qt's driver fails (a null
// value still goes that way).
TEST_F(OdbcBlockReaderTest, WritesWithValuesStoreCountAndFailAsThroughQtsDriver) {
    Database& db = t.db();
    const QString longo = QString("ção ").repeated(100);
    const Params valores[] = {
        {1, QString("ÉVORA"), QString("joão"), longo, *Money::parse("9999999999999.99"), QDate(2025, 1, 31)},
        {qint64(2), QString(""), QString("  b  "), QString("x"), *Money::parse("-0.01"), QDate(2024, 2, 29)},
        {3, QString("C"), QString("c"), QString("y"), *Money::parse("12"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
    };
    for (const Params& v : valores)
        EXPECT_EQ(db.execute("INSERT INTO VALORES (ID, CODIGO, NOME, LONGO, VALOR, DATA) VALUES (?, ?, ?, ?, ?, ?)", v), 1);
    Cursor c = db.cursor("SELECT CODIGO, NOME, LONGO, VALOR, DATA FROM VALORES ORDER BY ID");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.field(0).toString(), "ÉVORA");
    EXPECT_EQ(c.field(1).toString(), "joão");
    EXPECT_EQ(c.field(2).toString(), longo);
    EXPECT_EQ(c.field(3).toString(), "9999999999999.99");
    EXPECT_EQ(c.field(4).toDate(), QDate(2025, 1, 31));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.field(1).toString(), "  b  ");
    EXPECT_EQ(c.field(3).toString(), "-0.01");
    EXPECT_EQ(c.field(4).toDate(), QDate(2024, 2, 29));

    EXPECT_EQ(db.execute("UPDATE VALORES SET NOME = ? WHERE ID >= ?", {QString("n"), 2}), 2);
    EXPECT_EQ(db.execute("UPDATE VALORES SET NOME = ? WHERE ID > ?", {QString("n"), 99}), 0);
    db.beginTrans();
    EXPECT_EQ(db.execute("DELETE FROM VALORES WHERE CODIGO = ?", {QString("C")}), 1);
    db.rollback();
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM VALORES").field(0).toInt(), 3);

    auto erro = [&db](const Params& v) {
        try {
            db.execute("INSERT INTO VALORES (ID, CODIGO, NOME) VALUES (?, ?, ?)", v);
        } catch (const DbError& e) {
            return e.number();
        }
        return 0L;
    };
    const long nosso = erro({1, QString("D"), QString("d")});
    EXPECT_NE(nosso, 0);
    EXPECT_EQ(nosso, erro({1, QString("D"), Param(nullptr)}));
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM VALORES").field(0).toInt(), 3);
}
