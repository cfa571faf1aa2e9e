/*
 * Covers GravacaoPlano, which reads, writes, steps through and deletes the rows of PLANO, using a
 * real test database. The first test follows a few plans through their whole life, with a row of
 * another company among them; the second sets a competing connection against the session's.
 * Database refusals are compared by error number through erroDe.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/GravacaoPlano.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using GravacaoPlanoTest = ContabilFixture;

namespace {

QString codigoDe(const db::Recordset& rs) { return rs.eof() ? QString("<none>") : rs["CODIGOPLANO"].toString(); }

// Gives 0 when the call succeeds. Only DbError is turned into a number; another exception passes
// through and fails the test.
int erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// A plan's row is written, stepped to and deleted for the session's company only;
// the database refuses the delete of a plan that has accounts.
TEST_F(GravacaoPlanoTest, PlansOfTheCompanyAreWrittenSteppedToAndDeleted) {
    GravacaoPlano::insere("001", QString("PRINCIPAL").leftJustified(50), "R$   ");
    GravacaoPlano::insere("003", QString("GERENCIAL").leftJustified(50), "R$   ");
    // Plan 002 of company 02 lies between the two plans of company 01, so a step from 001 that
    // ignored the company would stop there instead of at 003.
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('02', '002', 'OUTRA', 'R$')");
    GravacaoPlano::altera("003", QString("GERENCIAL II").leftJustified(50), "US$  ");
    EXPECT_EQ(GravacaoPlano::le("003")["DESCRICAO"].toString().trimmed(), "GERENCIAL II");
    EXPECT_EQ(GravacaoPlano::le("003")["MOEDA"].toString().trimmed(), "US$");
    EXPECT_TRUE(GravacaoPlano::le("002").eof());

    EXPECT_EQ(codigoDe(GravacaoPlano::vizinho("001", true)), "003");
    EXPECT_EQ(codigoDe(GravacaoPlano::vizinho("003", false)), "001");
    EXPECT_EQ(codigoDe(GravacaoPlano::vizinho("003", true)), "<none>");
    // Three characters of code 127 sort after the digits of a plan code, so stepping back from
    // them finds the last plan.
    EXPECT_EQ(codigoDe(GravacaoPlano::vizinho(QString(3, QChar(127)), false)), "003");

    conta("1", "1", "000001");
    // Sequence 00002 is inserted before 00001, so reading 00001 first shows that the result is
    // ordered and not just in insertion order.
    sql("INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE) "
        "VALUES ('01', '001', '1', '00002', 'U2'), ('01', '001', '1', '00001', 'U1')");
    EXPECT_EQ(GravacaoPlano::conta("001", "1")["GRAU"].toString(), "1");
    db::Recordset c = GravacaoPlano::classificacoes("001", "1");
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.field(0).toString(), "00001");
    EXPECT_EQ(erroDe([] { GravacaoPlano::exclui("001"); }), db::ErrReferential);
    EXPECT_FALSE(GravacaoPlano::le("001").eof());
    GravacaoPlano::exclui("003");
    EXPECT_TRUE(GravacaoPlano::le("003").eof());
    // What remains is 001, whose delete was refused, and the other company's 002.
    EXPECT_EQ(um("SELECT COUNT(*) FROM PLANO"), "2");
}

// A plan held by another station's write is reported as locked and left as it was.
TEST_F(GravacaoPlanoTest, AWriteWhileAnotherStationHoldsTheLockChangesNothing) {
    GravacaoPlano::insere("001", QString("PRINCIPAL").leftJustified(50), "R$   ");
    auto outra = tdb.openAnother();
    outra->beginTrans();
    // The uncommitted update keeps the write lock until the rollback below.
    outra->execute("UPDATE PLANO SET MOEDA = 'X' WHERE CODIGOPLANO = '001'");
    sessao().BancoDados = tdb.openAnother(50);
    EXPECT_EQ(erroDe([] { GravacaoPlano::altera("001", "NOVA", "US$"); }), db::ErrRecordLocked);
    // Even a plan the other station never touched cannot be inserted while the lock is held.
    EXPECT_EQ(erroDe([] { GravacaoPlano::insere("002", "NOVA", "US$"); }), db::ErrRecordLocked);
    outra->rollback();
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) || '|' || TRIM(MOEDA) || '|' || COUNT(*) FROM PLANO"), "PRINCIPAL|R$|1");
}
