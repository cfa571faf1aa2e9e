/*
 * Runs the database layer against real databases and checks what callers rely on: error numbers,
 * transactions, dates, exact amounts, prepared statements, connection strings and the opening of
 * files. Fixture tests start from a new TestDb holding PAI and FILHO. Failures are compared
 * through errorOf, which turns a thrown DbError into its number, and single results through one,
 * which turns them into text. The tests that open or create files by themselves use a temporary
 * directory instead. Checks tied to the embedded database ask embedded() or the SQLite handle
 * first, so the other checks can hold on a server too.
 */
#include "platform/db/Database.h"
#include "platform/db/BibliotecaDriver.h"
#include "platform/db/Schema.h"
#include "platform/db/TextReader.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zeko;
using namespace zeko::db;

namespace {

// GoogleTest builds a new object of this class for each test, so rows, kept statements and open
// transactions do not pass from one test to the next. The column widths matter: CHAR(5),
// VARCHAR(10) and NUMERIC(15,2) are the limits that the tests push against.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PAI comes first because FILHO refers to its key. That reference is what lets a test
        // break integrity from both sides, by deleting a parent in use or by adding a child
        // without a parent.
        t.createTables(R"(
CREATE TABLE PAI (
    CODIGO CHAR(5) NOT NULL,
    NOME VARCHAR(10),
    VALOR NUMERIC(15,2),
    DATA DATE,
    PRIMARY KEY (CODIGO)
);
CREATE TABLE FILHO (
    ID INTEGER PRIMARY KEY,
    CODIGO CHAR(5) NOT NULL REFERENCES PAI (CODIGO)
);)");
    }
    // Gives 0 when f returns normally, so comparing with 0 asserts success. An exception of
    // another type is not caught here and fails the test by itself.
    long errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }
    QString one(const QString& sql, const Params& p = {}) {
        Recordset rs = t.db().snapshot(sql, p);
        return rs.eof() ? QString("<none>") : rs.field(0).toString();
    }
    // As a member it outlives the locals of a test body, so recordsets, cursors and further
    // stations opened there are gone before the database is.
    test::TestDb t;
};

} // namespace

TEST_F(DatabaseTest, ErrorNumbersTheWindowsTest) {
    Database& db = t.db();
    // Parent 00001 and its one child set up the failures that follow: the repeated key, the delete
    // of a parent in use, and a child pointing to 99999, which has no parent.
    db.execute("INSERT INTO PAI (CODIGO, NOME) VALUES (?, ?)", {"00001", "A"});
    db.execute("INSERT INTO FILHO (ID, CODIGO) VALUES (1, ?)", {"00001"});
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO PAI (CODIGO) VALUES ('00001')"); }), ErrDuplicateKey);
    EXPECT_EQ(errorOf([&] { db.execute("DELETE FROM PAI WHERE CODIGO = '00001'"); }), ErrReferential);
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO FILHO (ID, CODIGO) VALUES (2, '99999')"); }), ErrReferential);
    // A statement that cannot be parsed has no number of its own; it arrives as the general
    // ErrOdbcCallFailed, the number also used below for widths and bad dates.
    EXPECT_EQ(errorOf([&] { db.execute("SELEC nada"); }), ErrOdbcCallFailed);
    // Finding no row is not an error: the snapshot opens at eof. The error comes when a field is
    // read without a current row.
    Recordset empty = db.snapshot("SELECT * FROM PAI WHERE CODIGO = 'X'");
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(errorOf([&] { empty.field("NOME"); }), ErrNoCurrentRecord);
}

TEST_F(DatabaseTest, RowHeldByAnotherStationIsRecordLocked) {
    t.db().execute("INSERT INTO PAI (CODIGO) VALUES ('00001')");
    // A second connection to the same database plays the other station. Its UPDATE stays
    // uncommitted, so it still holds the row when this connection tries to write it.
    auto other = t.openAnother(50);
    other->beginTrans();
    other->execute("UPDATE PAI SET NOME = 'B' WHERE CODIGO = '00001'");
    EXPECT_EQ(errorOf([&] { t.db().execute("UPDATE PAI SET NOME = 'C' WHERE CODIGO = '00001'"); }), ErrRecordLocked);
    // The other station must let go before the retry. The same UPDATE then reports 1 changed row,
    // which shows that the refused attempt left this connection usable.
    other->rollback();
    EXPECT_EQ(t.db().execute("UPDATE PAI SET NOME = 'C' WHERE CODIGO = '00001'"), 1);
}

TEST_F(DatabaseTest, ValueLongerThanItsColumnIsRefusedNotCut) {
    // The bound text has eleven characters for a VARCHAR(10). The next check does the same with a
    // literal, six characters in a CHAR(5), so the width holds however the value arrives.
    EXPECT_EQ(errorOf([&] { t.db().execute("INSERT INTO PAI (CODIGO, NOME) VALUES ('1', ?)", {"12345678901"}); }),
              ErrOdbcCallFailed);
    EXPECT_EQ(errorOf([&] { t.db().execute("INSERT INTO PAI (CODIGO) VALUES ('123456')"); }), ErrOdbcCallFailed);
    // Ten accented letters take twenty bytes in UTF-8 and must fit, since width is counted in
    // characters. Using CODIGO '1' again also shows that the refused insert above left no row, or
    // this would be a duplicate key.
    EXPECT_EQ(errorOf([&] { t.db().execute("INSERT INTO PAI (CODIGO, NOME) VALUES ('1', ?)", {"ÁÉÍÓÚÇÃÕÂÊ"}); }), 0);
}

TEST_F(DatabaseTest, BlankPaddedKeysCompareEqual) {
    // Stored with three trailing blanks, then looked up without them, once as a literal and once
    // as a bound value. The primary key has to compare in the same way, so inserting 'AB'
    // afterwards is a duplicate.
    t.db().execute("INSERT INTO PAI (CODIGO) VALUES ('AB   ')");
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI WHERE CODIGO = 'AB'"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI WHERE CODIGO = ?", {"AB"}), "1");
    EXPECT_EQ(errorOf([&] { t.db().execute("INSERT INTO PAI (CODIGO) VALUES ('AB')"); }), ErrDuplicateKey);
}

TEST_F(DatabaseTest, TransactionsRollBackWholeAndNest) {
    Database& db = t.db();
    {
        // The guard undoes its transaction when it goes out of scope without a commit, so both
        // rows vanish together and the count returns to 0.
        Transaction tr(db);
        db.execute("INSERT INTO PAI (CODIGO) VALUES ('1')");
        db.execute("INSERT INTO PAI (CODIGO) VALUES ('2')");
    } // no commit
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI"), "0");
    db.beginTrans();
    db.execute("INSERT INTO PAI (CODIGO) VALUES ('1')");
    db.beginTrans();
    db.execute("INSERT INTO PAI (CODIGO) VALUES ('2')");
    // Ends the inner level alone: row '2' is undone while row '1' still waits for the outer
    // commitTrans. The count of 1 shows that an inner rollback does not take the outer work with
    // it.
    db.rollback();
    db.commitTrans();
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI"), "1");
    // Both levels are closed by now, so one more commit has nothing to end and raises 3034 instead
    // of passing silently.
    EXPECT_EQ(errorOf([&] { db.commitTrans(); }), 3034);
}

TEST_F(DatabaseTest, OracleFunctionsOnTheEmbeddedDatabase) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // A null expected text marks a result that changes with the clock; its length is compared
    // instead, 19 for "YYYY-MM-DD HH:MM:SS". Two rows are easy to misread. TRANSLATE maps í, é and
    // É to I, E and E, and drops the a, which has no partner, so 'ítalo ZÉ' gives 'Itlo ZE'.
    // TO_CHAR with hour 25 keeps the day and reads the time as midnight, giving '05 0000'.
    const Case cases[] = {
        {"SELECT TO_DATE('05012026','DDMMYYYY') FROM DUAL", "2026-01-05 00:00:00"},
        {"SELECT TO_DATE('05012026 134500','DDMMYYYY HH24MISS') FROM DUAL", "2026-01-05 13:45:00"},
        {"SELECT TO_CHAR(TO_DATE('05012026','DDMMYYYY'), 'YYYYMM') FROM DUAL", "202601"},
        {"SELECT TO_CHAR(TO_DATE('05012026','DDMMYYYY'), 'MM/YYYY') FROM DUAL", "01/2026"},
        {"SELECT TO_CHAR(TO_DATE('05012026','DDMMYYYY'), 'MMYYYY') FROM DUAL", "012026"},
        {"SELECT TO_CHAR('2026-01-05 13:45:07', 'DD/MM/YY HH24:MI:SS') FROM DUAL", "05/01/26 13:45:07"},
        {"SELECT TO_CHAR(' 2026-12-31 ', 'YYYYMMDD') FROM DUAL", "20261231"},
        {"SELECT TO_CHAR('2026-01-05 25:00:00', 'DD HH24MI') FROM DUAL", "05 0000"},
        {"SELECT TO_NUMBER('00123') FROM DUAL", "123"},
        {"SELECT TO_NUMBER(' 12.5') FROM DUAL", "12.5"},
        {"SELECT NVL(NULL, 'x') FROM DUAL", "x"},
        {"SELECT TRANSLATE('ítalo ZÉ', 'íéÉa', 'IEE') FROM DUAL", "Itlo ZE"},
        {"SELECT TRANSLATE(NULL, 'a', 'b') IS NULL FROM DUAL", "1"},
        {"SELECT LENGTH(TO_CHAR(SYSDATE, 'YYYYMMDDHH24MISS')) FROM DUAL", "14"},
        {"SELECT DISTINCT SYSDATE as Agora FROM DUAL WHERE 'SYSDATE' = 'SYSDATE'", nullptr},
    };
    for (const Case& c : cases) {
        const QString r = one(c.sql);
        if (c.expected) {
            EXPECT_EQ(r, QString(c.expected)) << c.sql;
        } else EXPECT_EQ(r.size(), 19) << c.sql;
    }
    // A day that does not exist is refused, not rolled over into March. TO_CHAR is as strict about
    // the date, two checks below, although it tolerates a bad time in the table above.
    EXPECT_EQ(errorOf([&] { one("SELECT TO_DATE('31022026','DDMMYYYY') FROM DUAL"); }), ErrOdbcCallFailed);
    EXPECT_EQ(errorOf([&] { one("SELECT TO_NUMBER('abc') FROM DUAL"); }), ErrOdbcCallFailed);
    EXPECT_EQ(errorOf([&] { one("SELECT TO_CHAR('2026-02-30', 'YYYY') FROM DUAL"); }), ErrOdbcCallFailed);
}

TEST_F(DatabaseTest, DatesCompareAsStoredText) {
    t.db().execute("INSERT INTO PAI (CODIGO, DATA) VALUES ('1', TO_DATE('31012026','DDMMYYYY'))");
    // One date is written through TO_DATE and the other as a bound QDate, and both must reach the
    // same stored form. Stored as "2026-02-01" alone, the second would sort before "2026-02-01
    // 00:00:00" and the count below would be 0 instead of 1.
    t.db().execute("INSERT INTO PAI (CODIGO, DATA) VALUES ('2', ?)", {QDate(2026, 2, 1)});
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI WHERE DATA >= TO_DATE('01022026','DDMMYYYY')"), "1");
    Recordset rs = t.db().snapshot("SELECT DATA FROM PAI WHERE CODIGO = '2'");
    EXPECT_EQ(rs["DATA"].toDate(), QDate(2026, 2, 1));
}

// Dates are read from their digits; the result is what the format parser in
// local time gives, also in a zone whose clock skipped midnight (São Paulo,
// 4 Nov 2018) and for texts that are no stored date.
TEST(DatabaseValue, DateTextsReadAsTheFormatParserReadsThem) {
    // TZ belongs to the whole process, so the old value is kept and put back at the end. A null
    // value means it was not set, which is restored by unsetting it. The checks in between use
    // EXPECT, so a failing text still reaches the restore.
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library takes up a changed TZ when tzset runs; it is called again after the restore
    // for the same reason.
    tzset();
    // The expected value is computed in two steps: the first 19 characters as date and time,
    // otherwise the first 10 as a date at midnight. So "2026-02-01 25:00:00" becomes midnight of 1
    // February, the ".123" of the last text is cut off, and "2026-2-1" fits neither format and
    // stays invalid.
    auto referencia = [](const QString& texto) {
        const QString s = texto.trimmed();
        QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
        return dt;
    };
    const char* textos[] = {"2026-02-01 00:00:00", "2026-02-01", "2026-12-31 23:59:59", "2018-11-04 00:00:00",
                            "2018-11-04 00:30:00", "2018-11-04", "2026-02-30 00:00:00", "2026-13-01",
                            "2026-02-01 25:00:00", "2026-02-01T10:00:00", " 2026-02-01 10:00:00", "2026-2-1",
                            "0000-01-01", "abc", "", "2026-02-01 10:00:00.123"};
    for (const char* t : textos) {
        const Value v{QVariant(QString::fromUtf8(t))};
        EXPECT_EQ(v.toDate(), referencia(t).date()) << t;
        EXPECT_EQ(v.toDateTime(), referencia(t)) << t;
    }
    // A value that already holds a date must come back unchanged, and a null value, on the next
    // line, gives an invalid date and no exception.
    EXPECT_EQ(Value(QVariant(QDate(2026, 3, 1))).toDate(), QDate(2026, 3, 1));
    EXPECT_FALSE(Value().toDate().isValid());
    if (antes.isNull()) qunsetenv("TZ");
    else qputenv("TZ", antes);
    tzset();
}

// A cursor gives the rows of a snapshot, walked the same way, and the same errors.
TEST_F(DatabaseTest, CursorWalksTheRowsOfASnapshot) {
    // Inserted out of order, so the sequence seen below comes from ORDER BY and not from the order
    // of insertion.
    for (const char* c : {"3", "1", "2"}) t.db().execute("INSERT INTO PAI (CODIGO, NOME) VALUES (?, ?)", {c, QString("N") + c});
    const QString sql = "SELECT CODIGO, NOME FROM PAI WHERE CODIGO >= ? ORDER BY CODIGO";
    Recordset rs = t.db().snapshot(sql, {"2"});
    Cursor cur = t.db().cursor(sql, {"2"});
    EXPECT_EQ(cur.fieldCount(), 2);
    // Column names are matched without regard to case: the statement says NOME, the lookup "nome".
    // An index counts from 0.
    EXPECT_EQ(cur.indexOf("nome"), 1);
    // Used like a recordset, the cursor already stands on its first row, so fields are read before
    // moveNext. The other style, used further down, calls next() before each row, the first
    // included.
    for (; !rs.eof(); rs.moveNext(), cur.moveNext()) {
        ASSERT_FALSE(cur.eof());
        EXPECT_EQ(cur["nome"].toString(), rs["NOME"].toString());
        EXPECT_EQ(cur.field(0).toString(), rs.field(0).toString());
    }
    // The ASSERT in the loop catches a cursor that ends early; this one catches a cursor with rows
    // left over.
    EXPECT_TRUE(cur.eof());
    EXPECT_EQ(errorOf([&] { cur.field(0); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { t.db().cursor("SELECT NADA FROM PAI"); }), ErrOdbcCallFailed);
    Cursor vazio = t.db().cursor(sql, {"9"});
    EXPECT_FALSE(vazio.next());
}

TEST_F(DatabaseTest, TextReaderGivesEachRowsTextsAsTheCursorReadsThem) {
    t.db().execute("INSERT INTO PAI (CODIGO, NOME, VALOR, DATA) VALUES ('A', 'Ação', 12.5, '2025-03-04 00:00:00'), "
                   "('B', '', 7, NULL), ('C', NULL, NULL, NULL), ('D', 'x', 1, NULL)");
    // Bound values as every statement binds them: texts, dates and amounts.
    const QString sql = "SELECT CODIGO, NOME, VALOR, TO_CHAR(DATA, 'YYYYMMDD') FROM PAI WHERE CODIGO < ? AND "
                        "(DATA IS NULL OR DATA >= ?) AND (VALOR IS NULL OR VALOR <= ?) ORDER BY CODIGO";
    // The limits are chosen to sit on edges: "D" excludes row D itself, the date equals the one
    // stored in row A and so must be bound in the stored form, and 13 lies just above 12.5. Rows
    // A, B and C remain.
    const Params p{"D", QDate(2025, 3, 4), Money::fromInteger(13)};
    TextReader r(t.db(), sql, p);
    Cursor c = t.db().cursor(sql, p);
    ASSERT_EQ(r.columnCount(), 4);
    int linhas = 0;
    while (c.next()) {
        ASSERT_TRUE(r.next());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.isNull(i), c.field(i).isNull()) << linhas << "," << i;
            // The amount column is left out because the two readers may write a number
            // differently; for it only NULL is compared here, and its text and number are checked
            // further down.
            if (i != 2) {
                EXPECT_EQ(r.string(i), c.field(i).toString()) << linhas << "," << i;
            }
        }
        ++linhas;
    }
    EXPECT_EQ(linhas, 3);
    // Called twice on purpose: after the last row next() has to go on answering false, and must
    // not start the statement again from its first row.
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.next());
    // The empty text is no NULL; the amount is the stored number.
    TextReader b(t.db(), "SELECT NOME, VALOR FROM PAI WHERE CODIGO = ?", {"B"});
    ASSERT_TRUE(b.next());
    EXPECT_FALSE(b.isNull(0));
    EXPECT_EQ(b.text(0).size(), 0);
    EXPECT_EQ(b.string(1), "7");
    // The first columns of a row read at once as one by one, a text holding a
    // NUL whole, and the amount after them still a number.
    if (t.db().embedded()) {
        // The blob is the four bytes 'A', NUL, 'B', 'C' read as text. A reader that measured it up
        // to the first NUL would give back a single character.
        TextReader n(t.db(), "SELECT CAST(X'41004243' AS TEXT), CODIGO, VALOR FROM PAI WHERE CODIGO = ?", {"A"});
        ASSERT_TRUE(n.next());
        QByteArrayView v[2];
        // Fills v with the first two columns in one call. The entries are views that do not own
        // their bytes, so they are copied into QByteArray for the comparisons while the reader
        // still stands on this row.
        n.texts(v, 2);
        EXPECT_EQ(v[0].toByteArray(), QByteArray("A\0BC", 4));
        EXPECT_EQ(v[1].toByteArray(), n.text(1).toByteArray());
        double real = 0;
        ASSERT_TRUE(n.real(2, real));
        EXPECT_EQ(real, 12.5);
    }
    // Failures carry the numbers a statement's would; a read ended lets a write in.
    EXPECT_EQ(errorOf([&] { TextReader x(t.db(), "SELECT NADA FROM PAI", {}); }), ErrOdbcCallFailed);
    EXPECT_EQ(t.db().execute("UPDATE PAI SET NOME = 'y' WHERE CODIGO = 'D'"), 1);
}

namespace {

// The statements the embedded connection holds prepared now (none on a server).
std::vector<sqlite3_stmt*> Preparadas(Database& db) {
    std::vector<sqlite3_stmt*> v;
    // The handle is null when the connection is not the embedded one; the loop below then ends at
    // once and the list stays empty.
    auto* h = static_cast<sqlite3*>(db.sqliteHandle());
    // Passing null asks SQLite for the first statement of the connection, and each later call for
    // the one after it. Idle and running statements are both listed.
    for (sqlite3_stmt* st = h ? sqlite3_next_stmt(h, nullptr) : nullptr; st; st = sqlite3_next_stmt(h, st))
        v.push_back(st);
    // Sorted because std::includes, which compares two of these lists, needs both ranges in order.
    std::sort(v.begin(), v.end());
    return v;
}

QString Codigos(Recordset rs) {
    QStringList c;
    // Trimmed because a CHAR(5) code can come back padded with blanks; the expected lists are
    // written without them.
    for (; !rs.eof(); rs.moveNext()) c << rs.field(0).toString().trimmed();
    return c.join(',');
}

} // namespace

// Statements are kept prepared per connection and run again from there: never
// handed to two runs at once, dropped after a failure, prepared again when the
// schema changes, all finalized before the connection closes, and no more of
// them kept than the bound however many texts run.
TEST_F(DatabaseTest, KeptStatementsRunAgainAsFreshOnes) {
    // One scenario and its label for the trace. Each is run on a database of its own by the loop
    // at the end.
    struct Caso {
        const char* nome;
        std::function<void(Database&)> roda;
    };
    // Lets a scenario open a second station on the database of its turn. The lambdas capture this
    // pointer by reference, so they see the value set just before each run. It points to a local
    // of the loop and is valid only during that run.
    test::TestDb* banco = nullptr;
    const QString todos = "SELECT CODIGO FROM PAI ORDER BY CODIGO";
    const std::vector<Caso> casos = {
        {"a text run again takes the statement it left", [&](Database& db) {
             EXPECT_EQ(Codigos(db.snapshot(todos)), "1,2,3");
             // Taken after the first run, so it already holds the statement that run left behind
             // for the next one.
             const auto antes = Preparadas(db);
             EXPECT_EQ(Codigos(db.snapshot(todos)), "1,2,3");
             EXPECT_EQ(db.execute("UPDATE PAI SET NOME = ? WHERE CODIGO = ?", {"x", "2"}), 1);
             // Run again with a code that does not exist, the same text must report 0 rows and not
             // repeat the 1 of the run before.
             EXPECT_EQ(db.execute("UPDATE PAI SET NOME = ? WHERE CODIGO = ?", {"y", "9"}), 0);
             if (db.embedded()) {
                 EXPECT_FALSE(antes.empty());
                 const auto depois = Preparadas(db);
                 // The handles seen earlier must still be there after the repeat; the list may
                 // have grown, since the UPDATE is kept too.
                 EXPECT_TRUE(std::includes(depois.begin(), depois.end(), antes.begin(), antes.end()));
             }
         }},
        {"the same text inside an open cursor and text reader", [&](Database& db) {
             QStringList visto;
             // Three reads of one text are in progress at once here: this cursor, the text reader,
             // and a snapshot or inner cursor per row. Were a running statement handed out again,
             // the inner run would reset it and the outer read would lose its place. The pairs
             // "11,22,33" show that both outer reads kept step.
             Cursor fora = db.cursor(todos);
             TextReader leitor(db, todos, {});
             while (fora.next()) {
                 ASSERT_TRUE(leitor.next());
                 visto << fora.field(0).toString().trimmed() + leitor.string(0).trimmed();
                 EXPECT_EQ(Codigos(db.snapshot(todos)), "1,2,3");
                 Cursor dentro = db.cursor(todos);
                 int n = 0;
                 while (dentro.next()) ++n;
                 EXPECT_EQ(n, 3);
                 // Writes while the reads are open, setting NOME to itself so that the rows being
                 // walked do not change.
                 EXPECT_EQ(db.execute("UPDATE PAI SET NOME = NOME WHERE CODIGO = ?", {"3"}), 1);
             }
             EXPECT_FALSE(leitor.next());
             EXPECT_EQ(visto.join(','), "11,22,33");
             EXPECT_EQ(Codigos(db.snapshot(todos)), "1,2,3");
         }},
        {"after a failure", [&](Database& db) {
             // One text serves the duplicate key, the refused amount, the missing values and
             // finally a good insert. Any value or failed state left in the kept statement would
             // show up in that last run.
             const QString insere = "INSERT INTO PAI (CODIGO, NOME, VALOR) VALUES (?, ?, ?)";
             EXPECT_EQ(errorOf([&] { db.execute(insere, {"1", "dup", Money::fromInteger(1)}); }), ErrDuplicateKey);
             // A value refused while the statement was being bound leaves none of its values behind.
             EXPECT_EQ(errorOf([&] { db.execute(insere, {"4", "largo", Money::fromUnits(123456789012345600)}); }),
                       ErrOdbcCallFailed);
             EXPECT_EQ(errorOf([&] { db.execute(insere, {"5"}); }), ErrOdbcCallFailed);
             // Code 4 is free because the refused attempt stored nothing. NOME is bound as null
             // here, and reading it back as NULL below proves that "largo" did not linger from the
             // failed run.
             EXPECT_EQ(db.execute(insere, {"4", nullptr, *Money::parse("2.5")}), 1);
             Recordset r = db.snapshot("SELECT NOME, VALOR FROM PAI WHERE CODIGO = '4'");
             EXPECT_TRUE(r.field(0).isNull());
             EXPECT_EQ(r.field(1).toMoney(), *Money::parse("2.5"));
             // Run twice, since a text that failed to prepare must fail in the same way again and
             // not find a half-made statement.
             EXPECT_EQ(errorOf([&] { db.snapshot("SELECT NADA FROM PAI"); }), ErrOdbcCallFailed);
             EXPECT_EQ(errorOf([&] { db.snapshot("SELECT NADA FROM PAI"); }), ErrOdbcCallFailed);
             // No read or write left open: another station writes at once.
             auto outra = banco->openAnother(50);
             EXPECT_EQ(outra->execute("UPDATE PAI SET NOME = 'o' WHERE CODIGO = '1'"), 1);
         }},
        {"after the schema changes, here or at another station", [&](Database& db) {
             db.execute("CREATE TABLE TMP (A INTEGER)");
             db.execute("INSERT INTO TMP (A) VALUES (1)");
             // SELECT * fixes its column list when it is prepared, so a stale statement would show
             // at once: the count must go from 1 to 2 after the change made here, and to 3 after
             // the one made by the other station.
             const QString sql = "SELECT * FROM TMP";
             EXPECT_EQ(db.snapshot(sql).fieldCount(), 1);
             db.execute("ALTER TABLE TMP ADD B INTEGER");
             EXPECT_EQ(db.snapshot(sql).fieldCount(), 2);
             auto outra = banco->openAnother(50);
             outra->execute("ALTER TABLE TMP ADD C INTEGER");
             EXPECT_EQ(db.snapshot(sql).fieldCount(), 3);
             // Joins number and description, so that two failures count as equal only if the
             // caller would see the same error in both.
             const auto erro = [&](const QString& texto) {
                 try {
                     db.snapshot(texto);
                 } catch (const DbError& e) {
                     return QString::number(e.number()) + " " + e.description();
                 }
                 return QString("sem erro");
             };
             outra->execute("DROP TABLE TMP");
             // As a text never run before fails.
             const QString esperado = erro("SELECT *  FROM TMP");
             // Guards the comparison below: had the dropped table still answered, both texts would
             // give "sem erro" and match for the wrong reason.
             EXPECT_NE(esperado, "sem erro");
             EXPECT_EQ(erro(sql), esperado);
             // The table returns under the same name with another column. The text that has just
             // failed must now work and show Z, then fail as before once the table is dropped by
             // this same connection.
             db.executeScript("CREATE TABLE TMP (Z INTEGER);");
             EXPECT_EQ(db.snapshot(sql).fieldNames().join(',').toUpper(), "Z");
             db.execute("DROP TABLE TMP");
             EXPECT_EQ(erro(sql), esperado);
         }},
        {"many texts past the bound", [&](Database& db) {
             // Each number makes a new text. The table has 3 rows, so text i must give i + 3, and
             // a statement mixed up with another would give a wrong sum.
             for (int i = 0; i < 600; ++i)
                 ASSERT_EQ(db.snapshot(QString("SELECT COUNT(*) + %1 FROM PAI").arg(i)).field(0).toInt(), i + 3);
             if (db.embedded()) {
                 // The 300 is a ceiling for this check and need not be the exact limit: 600 texts
                 // ran, and at most half that number may remain prepared.
                 EXPECT_LE(Preparadas(db).size(), 300u);
             }
             // The same text as the first turn of the loop, and by now the one longest unused.
             // Whether it was kept or has to be prepared again, the answer must be 3.
             EXPECT_EQ(db.snapshot("SELECT COUNT(*) + 0 FROM PAI").field(0).toInt(), 3);
             EXPECT_EQ(Codigos(db.snapshot(todos)), "1,2,3");
         }},
        {"closed with reads still open", [&](Database& db) {
             // The name of the log file is asked for now, because the handle can no longer be used
             // after close(). On a server there is no handle and the name stays empty.
             auto* h = static_cast<sqlite3*>(db.sqliteHandle());
             const QString wal = h ? QString::fromUtf8(sqlite3_db_filename(h, "main")) + "-wal" : QString();
             // Both reads stand on a row when the connection closes, so their statements are still
             // running and close() has to deal with them.
             Cursor c = db.cursor(todos);
             ASSERT_TRUE(c.next());
             TextReader r(db, todos, {});
             ASSERT_TRUE(r.next());
             db.snapshot(todos);
             db.close();
             // Using a closed connection gives 3420, for a new statement as well as for a read
             // that began before the close.
             EXPECT_EQ(errorOf([&] { db.execute("UPDATE PAI SET NOME = 'z'"); }), 3420);
             EXPECT_EQ(errorOf([&] { r.next(); }), 3420);
             // The remaining checks hold for the embedded database alone. SQLite removes the -wal
             // file when the last connection closes, but a statement not yet finalized would hold
             // that connection open and the file would stay.
             if (!db.embedded()) return;
             EXPECT_EQ(errorOf([&] { c.next(); }), 3420);
             // The connection really closed: the last one takes its log away.
             EXPECT_FALSE(QFile::exists(wal));
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A database per scenario, apart from the fixture's own: tables dropped, texts kept or a
        // connection closed in one cannot change the counts of the next.
        test::TestDb proprio;
        proprio.createTables("CREATE TABLE PAI (CODIGO CHAR(5) NOT NULL, NOME VARCHAR(10), VALOR NUMERIC(15,2), "
                             "PRIMARY KEY (CODIGO));");
        for (const char* c : {"3", "1", "2"}) proprio.db().execute("INSERT INTO PAI (CODIGO) VALUES (?)", {c});
        banco = &proprio;
        caso.roda(proprio.db());
    }
}

// A derived table is named for the server; a comparison with an expression in
// parentheses ("IS DISTINCT FROM (...)") is no table and stays as written.
TEST_F(DatabaseTest, AComparisonWithAnExpressionInParenthesesIsNoDerivedTable) {
    // The inner table holds 2 and 3, and 1 + 1 is 2, so only the 3 is distinct and the count is 1.
    // It reads as intended only if the parenthesis after the second FROM is left alone while the
    // first one is treated as a table.
    EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT 2 AS ID UNION ALL SELECT 3) WHERE ID IS DISTINCT FROM (1 + 1)"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT 2 AS ID) WHERE ID IS NOT DISTINCT FROM (1 + 1)"), "1");
    // Here DISTINCT belongs to the outer SELECT and the FROM after it does open a derived table.
    // UNION ALL keeps both equal rows, so the count is 2.
    EXPECT_EQ(one("SELECT DISTINCT COUNT(*) FROM (SELECT 2 AS ID UNION ALL SELECT 2)"), "2");
}

TEST_F(DatabaseTest, SumOfAmountsIsExact) {
    Database& db = t.db();
    // A thousand times 0.10 makes 100.00; with 1234567890.33 and -0.03 the total is 1234567990.30.
    // Errors of single additions would pile up over that many rows.
    for (int i = 0; i < 1000; ++i)
        db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES (?, ?)", {QString::number(i), *Money::parse("0.10")});
    db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES ('a', ?)", {*Money::parse("1234567890.33")});
    db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES ('b', ?)", {*Money::parse("-0.03")});
    Recordset rs = db.snapshot("SELECT SUM(VALOR) AS TOTAL FROM PAI");
    EXPECT_EQ(rs["TOTAL"].toMoney().toPlain(2), "1234567990.30");
    // Plain double addition would give ...99.99999... here; the sum must be 0.3 exactly.
    rs = db.snapshot("SELECT SUM(VALOR) FROM PAI WHERE CODIGO IN ('1','2','3')");
    // Compared with == on purpose. Adding 0.1 three times as doubles gives 0.30000000000000004,
    // which is not equal to 0.3.
    EXPECT_EQ(rs.field(0).raw().toDouble(), 0.3);
    // A sum over no rows is NULL, as in standard SQL, and not zero. The next check shows that
    // whole numbers still add up to a plain "5", without decimals.
    EXPECT_TRUE(db.snapshot("SELECT SUM(VALOR) FROM PAI WHERE 1 = 0").field(0).isNull());
    EXPECT_EQ(one("SELECT SUM(ID) FROM (SELECT 2 AS ID UNION ALL SELECT 3)"), "5");
}

// The exact SUM as a window function: running balances to the cent, also
// when rows leave a sliding frame.
TEST_F(DatabaseTest, RunningSumsOfAmountsAreExact) {
    Database& db = t.db();
    // The large amount enters and is later cancelled by its negative, with a single cent in
    // between. A running total held in a double could lose that cent.
    const char* valores[] = {"0.10", "0.20", "-0.30", "9999999999999.99", "0.01", "-9999999999999.99"};
    for (int i = 0; i < 6; ++i)
        db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES (?, ?)", {QString::number(i), *Money::parse(valores[i])});
    // Runs the sum over the given window and returns one text per row. The outer ORDER BY fixes
    // the order of the list, and the one-digit codes sort as text just as they do as numbers.
    auto coluna = [&](const QString& janela) {
        QStringList r;
        for (Recordset rs = db.snapshot("SELECT SUM(VALOR) OVER (" + janela + ") FROM PAI ORDER BY CODIGO");
             !rs.eof(); rs.moveNext())
            r << rs.field(0).toMoney().toPlain(2);
        return r;
    };
    EXPECT_EQ(coluna("ORDER BY CODIGO"),
              (QStringList{"0.10", "0.30", "0.00", "9999999999999.99", "10000000000000.00", "0.01"}));
    // With a frame of two rows, each step adds one amount and takes one out. The third is 0.20 -
    // 0.30 = -0.10, and the last is 0.01 - 9999999999999.99 = -9999999999999.98; anything left of
    // a row that has gone would show in the cents.
    EXPECT_EQ(coluna("ORDER BY CODIGO ROWS BETWEEN 1 PRECEDING AND CURRENT ROW"),
              (QStringList{"0.10", "0.30", "-0.10", "9999999999999.69", "10000000000000.00", "-9999999999999.98"}));
}

TEST_F(DatabaseTest, AmountsUpToTheWidestColumnAreStoredComparedAndSummedExactly) {
    Database& db = t.db();
    struct Caso {
        const char* codigo;
        const char* valor;
    };
    // The first two are the limits of NUMERIC(15,2), thirteen digits before the point and two
    // after. The codes double as labels and must fit CHAR(5).
    const Caso casos[] = {{"max", "9999999999999.99"}, {"min", "-9999999999999.99"}, {"cent", "0.01"}, {"mid", "1234567890123.45"}, {"big", "549755813888.07"}, {"whole", "10000000000"}};
    for (const Caso& c : casos)
        db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES (?, ?)", {QString(c.codigo), *Money::parse(c.valor)});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Recordset rs = db.snapshot("SELECT VALOR FROM PAI WHERE CODIGO = ?", {QString(c.codigo)});
        EXPECT_EQ(rs.field(0).toMoney(), *Money::parse(c.valor));
        EXPECT_EQ(rs.field(0).toString(), QString(c.valor));
        // Found again by the same amount, and only by it.
        EXPECT_EQ(one("SELECT CODIGO FROM PAI WHERE VALOR = ?", {*Money::parse(c.valor)}), QString(c.codigo));
    }
    // The bound is one cent below the largest amount, so the two must stay distinct in the
    // comparison for exactly one row to remain.
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI WHERE VALOR > ?", {*Money::parse("9999999999999.98")}), "1");
    // Sums wider than a double still come back to the cent (as text past 15 digits).
    EXPECT_EQ(db.snapshot("SELECT SUM(VALOR) FROM PAI WHERE CODIGO IN ('max', 'mid', 'cent')").field(0).toMoney(),
              *Money::parse("11234567890123.45"));
    EXPECT_EQ(one("SELECT SUM(VALOR) FROM PAI WHERE CODIGO IN ('max', 'big', 'whole')"), "10559755813888.06");
    db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES ('max2', ?)", {*Money::parse("9999999999999.99")});
    // Sixteen digits, more than the column could hold: the width limit applies to what is stored,
    // not to what is summed.
    EXPECT_EQ(one("SELECT SUM(VALOR) FROM PAI WHERE CODIGO IN ('max', 'max2')"), "19999999999999.98");
    // Past the column, or past what the embedded database holds exactly: refused.
    EXPECT_EQ(errorOf([&] {
                  // Exactly one cent above the largest amount that fits. The count that follows
                  // confirms that the refusal stored nothing.
                  db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES ('over', ?)", {*Money::parse("10000000000000")});
              }),
              ErrOdbcCallFailed);
    EXPECT_EQ(one("SELECT COUNT(*) FROM PAI WHERE CODIGO IN ('over')"), "0");
}

// An amount reaches the database as its exact decimal, never as the nearest
// binary fraction printed to seventeen digits ("2190670.8599999999").
TEST_F(DatabaseTest, AnAmountIsBoundAsItsExactDecimal) {
    Database& db = t.db();
    for (const char* valor : {"2190670.86", "0.1", "-0.07", "9999999999999.99", "123.4567"}) {
        SCOPED_TRACE(valor);
        // Casting the parameter to text shows the amount in the form in which the database
        // received it, with no column in between to round or reformat it.
        const QString texto =
            db.snapshot("SELECT CAST(? AS VARCHAR(40)) FROM DUAL", {*Money::parse(valor)}).field(0).toString();
        // Accepts plain digits with at most four decimals and no exponent. It checks the form; the
        // next comparison checks the value, as amounts, so that "0.1" and "0.10" count as the
        // same.
        static const QRegularExpression decimal(R"(^-?\d+(\.\d{1,4})?$)");
        EXPECT_TRUE(decimal.match(texto).hasMatch()) << texto.toStdString();
        EXPECT_EQ(Money::parse(texto), Money::parse(valor)) << texto.toStdString();
    }
}

// An amount with more decimals than its column keeps is refused on either
// database: never rounded (as the server's column would) nor kept whole (as
// the embedded database would). A column of four decimals takes four.
TEST_F(DatabaseTest, AnAmountWithMoreDecimalsThanItsColumnIsRefusedNeverRounded) {
    // SALDOCONTABIL and GRLACOTA already exist in a TestDb; the fixture itself creates just PAI
    // and FILHO.
    Database& db = t.db();
    // Account 1110100001 is the row that stays: the updates change it and the copying insert reads
    // from it. Account 2110100001 is the one the inserts create, and it is removed before each
    // case.
    db.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
               "VALUES ('01', '001', '1110100001', '2025-01-01 00:00:00', 0, 0, 0)");
    db.execute("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES ('US$', '20250101', 1)");
    const QString insere = "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                           "CREDITO) VALUES ('01', '001', '2110100001', '2025-01-01 00:00:00', 0, ?, 0)";
    const QString altera = "UPDATE SALDOCONTABIL SET SALDOANTERIOR = 0, CREDITO = ? WHERE CODIGOCONTA = '1110100001'";
    const QString cotacao = "UPDATE GRLACOTA SET ACOTA_VALOR_COTA = ? WHERE ACOTA_MOEDA_COTA = 'US$'";
    // Computed writes: a value chosen by a SELECT, an expression, a function of it.
    const QString copia = "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                          "CREDITO) SELECT CODIGOEMP, CODIGOPLANO, '2110100001', MES, 0, ?, 0 FROM SALDOCONTABIL "
                          "WHERE CODIGOCONTA = '1110100001'";
    const QString soma = "UPDATE SALDOCONTABIL SET SALDOANTERIOR = 0, CREDITO = CREDITO + ? WHERE CODIGOCONTA = "
                         "'1110100001'";
    const QString funcao = "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, "
                           "DEBITO, CREDITO) VALUES ('01', '001', '2110100001', '2025-01-01 00:00:00', 0, "
                           "COALESCE(?, 0), 0)";
    // The amount is compared inside the subquery and is not stored. DEBITO is 0, which differs
    // from 0.001, so the row is found and its CREDITO becomes 1. The three decimals must not cause
    // a refusal here.
    const QString escolhe = "UPDATE SALDOCONTABIL SET CREDITO = 1 WHERE CODIGOCONTA = (SELECT CODIGOCONTA FROM "
                            "SALDOCONTABIL WHERE DEBITO <> ?)";
    const struct {
        const char* caso;
        // Holds references, not copies, so the statement texts above must live as long as this
        // table.
        const QString& sql;
        const char* valor;
        bool recusado;
    } casos[] = {
        {"four decimals in two", insere, "12.3456", true},
        {"the widest amount with four decimals", insere, "123456789012.3456", true},
        {"three decimals in two", altera, "12.345", true},
        {"a hundredth of a cent", altera, "0.0001", true},
        {"two decimals", altera, "9999999999999.99", false},
        {"four decimals in four", cotacao, "5.1234", false},
        {"three decimals chosen by a SELECT", copia, "12.345", true},
        {"two decimals chosen by a SELECT", copia, "12.34", false},
        {"three decimals added to a column", soma, "0.005", true},
        {"three decimals in a function", funcao, "1.001", true},
        {"a condition of a subquery is no write", escolhe, "0.001", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes what an accepted insert of an earlier case left, so that the next insert does
        // not meet the same account again. CREDITO then goes back to 0, which makes the added
        // 0.005 the whole new value.
        db.execute("DELETE FROM SALDOCONTABIL WHERE CODIGOCONTA = '2110100001'");
        db.execute("UPDATE SALDOCONTABIL SET CREDITO = 0");
        try {
            db.execute(c.sql, {*Money::parse(c.valor)});
            // Reached when the statement went through, so the case must be one that is accepted; a
            // refusal jumps to the handler, which checks the opposite.
            EXPECT_FALSE(c.recusado);
        } catch (const DbError& e) {
            EXPECT_TRUE(c.recusado) << e.description().toStdString();
            EXPECT_EQ(e.number(), ErrOdbcCallFailed);
            // The number alone would not tell this refusal from a value too wide for its column,
            // which uses the same one. The text has to speak of the decimals.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8("mais casas decimais"))) << e.description().toStdString();
        }
    }
    // The last case clears the account first and then runs an update, so no row may be left. The
    // CREDITO of 1 comes from that update, and the quotation still has its four decimals.
    EXPECT_EQ(one("SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOCONTA = '2110100001'"), "0");
    EXPECT_EQ(db.snapshot("SELECT CREDITO FROM SALDOCONTABIL").field(0).toMoney(), Money::fromInteger(1));
    EXPECT_EQ(db.snapshot("SELECT ACOTA_VALOR_COTA FROM GRLACOTA").field(0).toMoney(), *Money::parse("5.1234"));
}

// The exact SUM over stored doubles on either side of the amounts it adds
// without printing them (at most four decimals, below 10^11): each total the
// decimal sum of the decimals stored.
TEST_F(DatabaseTest, SumsOfStoredDecimalsOnEitherSideOfTheShortPath) {
    Database& db = t.db();
    // The server keeps the column's two decimals and sums them itself.
    if (!db.embedded()) GTEST_SKIP() << "a soma exata registrada é a do banco embutido";
    // Pairs that cross the limits named above. 0.123456 has six decimals. 99999999999.9999 +
    // 0.0001 steps up to 10^11, and 100000000000.01 - 0.02 drops below it again. Both ways of
    // adding have to agree within a single sum.
    const struct {
        const char* valores;
        const char* total;
    } casos[] = {
        {"0.1, 0.2, 0.3", "0.6"},
        {"-12345.6789, 12345.6789, -0.0001", "-0.0001"},
        {"0.123456, 0.000001", "0.123457"},
        {"0.00001, 0.00002", "0.00003"},
        {"99999999999.9999, 0.0001", "100000000000"},
        {"100000000000.01, -0.02", "99999999999.99"},
        {"549755813888.07, 0.5", "549755813888.57"},
        {"0.1, 0.25, 7", "7.35"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valores);
        db.execute("DELETE FROM PAI");
        // Values go in as literals, not bound, because a bound amount with more decimals than the
        // column keeps would be refused before it was stored. Codes start from 0 again after the
        // DELETE.
        int i = 0;
        for (const QString& v : QString(c.valores).split(", "))
            db.execute("INSERT INTO PAI (CODIGO, VALOR) VALUES ('" + QString::number(i++) + "', " + v + ")");
        const QVariant total = db.snapshot("SELECT SUM(VALOR) FROM PAI").field(0).raw();
        // The total may arrive as a double or as a text, so both are brought to decimal text
        // before comparing.
        EXPECT_EQ(total.typeId() == QMetaType::Double ? decimalText(total.toDouble()) : total.toString(), c.total);
    }
}

TEST(DecimalText, GivesBackTheDecimalADoubleStandsFor) {
    EXPECT_EQ(decimalText(9999999999999.99), "9999999999999.99");
    // The double result is -0.30000000000000004; the text must drop that tail. The two lines after
    // it check that small and large values come out in plain digits, without an exponent.
    EXPECT_EQ(decimalText(-0.1 - 0.2), "-0.3");
    EXPECT_EQ(decimalText(1e-5), "0.00001");
    EXPECT_EQ(decimalText(1.5e16), "15000000000000000");
    // Zeros in front do not count, so 0.05 has one digit. Sign and point do not count either,
    // which leaves 15 for the longer amount.
    EXPECT_EQ(significantDigits(*Money::parse("0.05")), 1);
    EXPECT_EQ(significantDigits(*Money::parse("-1234567890123.45")), 15);
}

TEST_F(DatabaseTest, GrantSucceedsWithoutEffect) {
    // SQLite has no GRANT, so on the embedded database the layer has to accept the statement by
    // itself. The 0 is the number of rows changed.
    EXPECT_EQ(t.db().execute("GRANT SELECT ON PAI TO ctb"), 0);
}

TEST(DatabaseOpen, ConnectStringAndMissingFile) {
    // Keys are found whatever their case, as "database" is by "DATABASE" on the next line, and a
    // key that is not there gives an empty text, not an error.
    EXPECT_EQ(connectStringValue("DSN=X;UID=ctb;PWD=y", "UID"), "ctb");
    EXPECT_EQ(connectStringValue("database=a.db", "DATABASE"), "a.db");
    EXPECT_EQ(connectStringValue("DSN=X", "UID"), "");
    // The driver's logs go off unless the string names them; nothing else changes.
    EXPECT_EQ(odbcConnectString("DSN=X;UID=ctb;PWD=a;b"), "DSN=X;UID=ctb;PWD=a;b;CommLog=0;Debug=0;");
    EXPECT_EQ(odbcConnectString("DRIVER={PostgreSQL Unicode};SERVER=h;"), "DRIVER={PostgreSQL Unicode};SERVER=h;CommLog=0;Debug=0;");
    EXPECT_EQ(odbcConnectString("DSN=X;commlog=1"), "DSN=X;commlog=1;Debug=0;");
    // The private copy of the driver settings: every log switch at 0, the rest as it was.
    EXPECT_EQ(odbcSettingsWithoutLogs("[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=1\n"
                                      " commlog = 1\r\n; CommLog=1\nDEBUG=2"),
              "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=0\n commlog =0\r\n; CommLog=1\nDEBUG=0");
    QTemporaryDir dir;
    try {
        Database::open("SQLITE", "DATABASE=nao-existe.db;", dir.path());
        FAIL() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrOpenFailed);
        // SQLite creates a missing file when it opens one by default, so besides the error the
        // test checks that no empty database was left behind.
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("nao-existe.db")));
    }
    const QString file = QDir(dir.path()).filePath("z.db");
    createEmbeddedDatabase(file);
    // A second call on the same path must fail, so an existing database is not replaced by a new
    // one.
    EXPECT_THROW(createEmbeddedDatabase(file), DbError);
}

// The driver's library is the one the driver manager would load (it is loaded
// ahead of it): a path as given, a driver's name through its settings, a data
// source through its driver; nothing for a string that names neither.
TEST(DatabaseOpen, DriverLibraryAsTheDriverManagerFindsIt) {
    // The sections hold the awkward forms: a commented Driver line before the real one, blanks
    // around the value, a driver with both Driver and Driver64, and one with neither.
    const QString odbcinst = "[PostgreSQL ANSI]\nDriver=psqlodbca.so\n\n[PostgreSQL Unicode]\n"
                             "Description=Unicode\n; Driver=velho.so\nDriver = psqlodbcw.so \n\n"
                             "[Outro]\nDriver=/opt/outro.so\nDriver64=/opt/outro64.so\n[Vazio]\nSetup=x.so\n";
    const QString odbc = "[Contas]\nDriver=PostgreSQL Unicode\nServer=h\n[Direto]\nDriver=/opt/direto.so\n";
    // "DSN=Contas" takes two steps: the data source names the driver PostgreSQL Unicode, whose
    // section gives psqlodbcw.so. "DSN=Direto" stops after one, since its Driver is already a
    // path. Where a driver has a Driver64 entry, as Outro does, that entry wins.
    const struct {
        const char* conexao;
        const char* biblioteca;
    } casos[] = {
        {"DRIVER={PostgreSQL Unicode};SERVER=h;", "psqlodbcw.so"},
        {"driver={postgresql unicode};", "psqlodbcw.so"},
        {"DRIVER=PostgreSQL ANSI;", "psqlodbca.so"},
        {"DRIVER={Outro};", "/opt/outro64.so"},
        {"DRIVER=/usr/lib/x/psqlodbcw.so;", "/usr/lib/x/psqlodbcw.so"},
        {"DSN=Contas;UID=a;", "psqlodbcw.so"},
        {"DSN=Direto;", "/opt/direto.so"},
        {"DSN=Ninguem;", ""},
        {"DRIVER={Vazio};", ""},
        {"DRIVER={Nenhum};", ""},
        {"SERVER=h;", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(odbcDriverLibrary(c.conexao, odbcinst, odbc), QString(c.biblioteca)) << c.conexao;
}

// The driver settings' private copy is written again only when it would change
// (each write waits for the disk twice), and then whole and for its user only.
TEST(DatabaseOpen, PrivateCopyWrittenOnlyWhenItChanges) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("odbc.ini");
    const QByteArray nativo = QFile::encodeName(file);
    // Tells whether the file was replaced: a working file renamed over it would bring another
    // inode, while a file left alone keeps its own. Gives 0 if there is no file.
    auto inode = [&nativo] {
        struct stat st {};
        return ::stat(nativo.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // The nine permission bits, or -1 without a file, so that a missing file cannot pass for one
    // without permissions.
    auto modo = [&nativo] {
        struct stat st {};
        return ::stat(nativo.constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    // "?" stands for a file that could not be opened, which keeps it apart from an empty one.
    auto conteudo = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    };
    ASSERT_TRUE(writeOwnerOnlyFile(file, "[DSN]\nPWD=segredo\n"));
    const ino_t primeiro = inode();
    EXPECT_EQ(modo(), 0600);
    ASSERT_TRUE(writeOwnerOnlyFile(file, "[DSN]\nPWD=segredo\n"));
    EXPECT_EQ(inode(), primeiro) << "the same content was written again";
    ASSERT_TRUE(writeOwnerOnlyFile(file, "[DSN]\nPWD=outro\n"));
    EXPECT_EQ(conteudo(), "[DSN]\nPWD=outro\n");
    EXPECT_EQ(modo(), 0600);
    // A copy others may read is replaced, though it holds the same.
    ::chmod(nativo.constData(), 0644);
    ASSERT_TRUE(writeOwnerOnlyFile(file, "[DSN]\nPWD=outro\n"));
    EXPECT_EQ(modo(), 0600);
    EXPECT_EQ(conteudo(), "[DSN]\nPWD=outro\n");
}

// A file that is no database of this system is refused with a clear message and
// left as it was: an empty file, another program's SQLite database, any other file.
TEST(DatabaseOpen, AFileOfAnotherKindIsRefusedAndLeftUntouched) {
    QTemporaryDir dir;
    const QDir pasta(dir.path());
    {
        // A valid SQLite database with a table of some other program. Its header is in order, so
        // it can be refused only by looking at what it contains.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(pasta.filePath("outro.db").toUtf8().constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE CLIENTES (ID INTEGER); INSERT INTO CLIENTES VALUES (1);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    // An empty file needs its own case, because SQLite would take it for a new database. The
    // binary one is 8 bytes repeated 600 times. Its first literal is split after \x7f since the E
    // that follows is a hex digit and would be read as part of the escape.
    const struct {
        const char* nome;
        QByteArray conteudo; // empty: the file as it is
    } casos[] = {
        {"vazio.db", QByteArray("")},
        {"outro.db", QByteArray()},
        {"texto.db", QByteArray("Servidor de Dados SQL=SQLITE\r\n")},
        {"lixo.db", QByteArray("\x7f"
                               "ELF\x02\x01\x01\x03",
                               8)
                        .repeated(600)},
    };
    for (const auto& c : casos) {
        const QString file = pasta.filePath(c.nome);
        // outro.db was made above and is left as it is; the other names are written here, vazio.db
        // with no bytes at all.
        if (!QFile::exists(file)) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        QFile antes(file);
        ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
        // The whole content is kept and compared after the refusal, so even a changed header byte
        // would be noticed. The missing -wal file shows that the attempt left no log beside it.
        const QByteArray bytes = antes.readAll();
        antes.close();
        try {
            Database::open("SQLITE", QString("DATABASE=%1;").arg(c.nome), dir.path());
            ADD_FAILURE() << "opened " << c.nome;
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), ErrOpenFailed) << c.nome;
            EXPECT_EQ(e.description(), QString::fromUtf8("O arquivo não é um banco de dados do sistema: ") +
                                           QDir::toNativeSeparators(file))
                << c.nome;
        }
        QFile depois(file);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), bytes) << c.nome;
        EXPECT_FALSE(QFile::exists(file + "-wal")) << c.nome;
    }
    // A database of this system opens.
    const QString nosso = pasta.filePath("z.db");
    createEmbeddedDatabase(nosso);
    EXPECT_NO_THROW(Database::open("SQLITE", "DATABASE=z.db;", dir.path()));
}

TEST(DatabaseDialect, OnlyTheHelperReadsTheServerKind) {
    // The embedded database shares the Oracle dialect, in line with the TO_DATE, NVL and DUAL it
    // answers above.
    EXPECT_EQ(dialectOf("SQLITE"), Dialect::Oracle);
    EXPECT_EQ(dialectOf("ORACLE"), Dialect::Oracle);
    EXPECT_EQ(dialectOf("SYBASESRV"), Dialect::SqlServer);
    EXPECT_EQ(dialectOf("SQLSERVER"), Dialect::SqlServer);
    EXPECT_EQ(dialectOf("SYBASEANY"), Dialect::SybaseAny);
    EXPECT_EQ(dialectOf("SQLBASE"), Dialect::SqlBase);
    EXPECT_EQ(dialectOf("ACCESS"), Dialect::Access);
    // Names are matched exactly, so lower case is not recognised and gives None, as an empty name
    // does.
    EXPECT_EQ(dialectOf("oracle"), Dialect::None);
    EXPECT_EQ(dialectOf(""), Dialect::None);
}

TEST(Schema, FixedWidthColumnsGetCollationAndWidthCheck) {
    const QString out = prepareSchemaSql("CREATE TABLE X (\n    Codigo CHAR(2) NOT NULL,\n    N INTEGER\n);");
    // SQLite does not enforce the declared width of a column, hence the CHECK on its length. RTRIM
    // makes comparisons ignore trailing blanks, which lets 'AB' match a stored 'AB   '. The column
    // name and the rest of the line stay as written.
    EXPECT_TRUE(out.contains("Codigo CHAR(2) COLLATE RTRIM CHECK (length(Codigo) <= 2) NOT NULL,")) << out.toStdString();
    EXPECT_TRUE(out.contains("    N INTEGER"));
    // The limit is 10 to the power of precision minus scale: 15 - 2 gives 1e13 and 7 - 4 gives
    // 1e3. The 16-digit column below gets 1e14 in the same way, but is declared BLOB, since a
    // double holds about fifteen decimal digits reliably.
    const QString numeros = prepareSchemaSql("CREATE TABLE X (\n    VALOR NUMERIC(15,2),\n    TAXA NUMERIC(7,4)\n);");
    EXPECT_TRUE(numeros.contains("VALOR NUMERIC(15,2) CHECK (abs(VALOR) < 1e13),")) << numeros.toStdString();
    EXPECT_TRUE(numeros.contains("TAXA NUMERIC(7,4) CHECK (abs(TAXA) < 1e3)")) << numeros.toStdString();
    // Wider than a double keeps: no numeric affinity, the exact text stays.
    EXPECT_TRUE(prepareSchemaSql("    LARGO NUMERIC(16,2),").contains("LARGO BLOB CHECK (abs(LARGO) < 1e14),"));
}
