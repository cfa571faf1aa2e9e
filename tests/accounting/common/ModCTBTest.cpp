/*
 * Checks the shared accounting helpers against a test database: the process lock, the operation
 * log, closing dates, batch checks, description lookups and period results. Tests prepare rows
 * through fixture helpers or plain SQL, call the helper, then read back its answer or the table
 * itself. Errors come back as collected notices, which Mostrado or MostraAvisos turns into boxes
 * recorded in msgs.shown, so an empty list there proves a silent success. Several tests drop a
 * table to force the failure path, and do so last or as their whole purpose, because later lookups
 * on it would fail too.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/common/BloqueioProcesso.h"
#include "accounting/common/ModCTB.h"
#include "common/DatasFechamento.h"
#include "common/MostraErro.h"
#include "platform/db/Database.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using ModCTBTest = ContabilFixture;

namespace {

// As a window takes and gives back the lock: what they answer is shown.
bool Bloqueia(const QString& empresa, const QString& codigo, const QString& parametro) {
    // True means the process was not obtained, whether another holder has it or the attempt
    // failed, so a caller may go on only when this is false.
    Avisos a;
    const bool ocupado = BloqueiaProcesso(empresa, codigo, parametro, a);
    MostraAvisos(a);
    return ocupado;
}

// The answer is true on failure: false says that the lock is gone, true that the release did not
// go through.
bool Libera(const QString& empresa, const QString& codigo, const QString& parametro) {
    Avisos a;
    const bool falhou = LiberaBloqueioProcesso(empresa, codigo, parametro, a);
    MostraAvisos(a);
    return falhou;
}

} // namespace

TEST_F(ModCTBTest, LockIsPerCompanyAndProcessAndRefusedToAnotherStation) {
    EXPECT_FALSE(Bloqueia("01", ProcessoSaldoContabil, ParametroEfetivacao));
    // The row stores both texts padded with blanks, the parameter to 20 characters and the user to
    // 15; ComoDevolvido adapts the expected text to what the database in use gives back.
    EXPECT_EQ(um("SELECT PARAMETRO || '|' || CODIGOMATRICULA || '|' FROM DOCBLOQUEIO"),
              test::ComoDevolvido(banco(), "EFETIVACAO          |ANA            |"));
    // A second station, whatever its operation, finds the lock busy; another company does not.
    sessao().BancoDados = tdb.openAnother();
    // Company and process decide here. The row holds EFETIVACAO, yet asking for FECHAMENTO is
    // refused just like asking for EFETIVACAO again.
    EXPECT_TRUE(Bloqueia("01", ProcessoSaldoContabil, ParametroFechamento));
    EXPECT_TRUE(Bloqueia("01", ProcessoSaldoContabil, ParametroEfetivacao));
    EXPECT_FALSE(Bloqueia("02", ProcessoSaldoContabil, ParametroFechamento));
    // A release with either parameter removes the company's lock.
    EXPECT_FALSE(Libera("01", ProcessoSaldoContabil, ParametroFechamento));
    // The release above ran on the second connection and freed a lock taken on the first. Company
    // 01 can therefore be locked anew, and its row with that of company 02 makes the two counted
    // next.
    EXPECT_FALSE(Bloqueia("01", ProcessoSaldoContabil, ParametroFechamento));
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "2");
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(ModCTBTest, LockKeyRefusesASecondRowForTheSameProcess) {
    // The key itself must stop a second taker. The two rows differ in parameter, user and trailing
    // blanks of the process code, and still collide.
    sql("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'EFETIVACAO', 'ANA')");
    try {
        sql("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL       ', 'FECHAMENTO', 'BIA')");
        // Without this line an accepted duplicate would leave the try block quietly and the test
        // would pass.
        FAIL() << "duplicate lock accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
}

TEST_F(ModCTBTest, LockHeldForAScopeIsReleasedOnEveryPath) {
    // Declared outside the try block so that it outlives both lock objects and can still be read
    // after their destructors have run.
    Avisos avisos;
    try {
        BloqueioProcesso b("01", ProcessoSaldoContabil, ParametroEfetivacao, avisos);
        ASSERT_FALSE(b.ocupado());
        BloqueioProcesso outro("01", ProcessoSaldoContabil, ParametroFechamento, avisos);
        EXPECT_TRUE(outro.ocupado()); // a busy taker releases nothing
        // Unwinding destroys outro first and then b, before the handler is entered, so the row
        // must already be gone when the count is read.
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    EXPECT_TRUE(avisos.vazio());
}

TEST_F(ModCTBTest, LockFailureShowsTheBoxAndCountsAsBusy) {
    // With no table, taking and releasing both fail. Each call answers true and shows one box,
    // which gives the two messages expected below.
    sql("DROP TABLE DOCBLOQUEIO");
    EXPECT_TRUE(Bloqueia("01", ProcessoSaldoContabil, ParametroEfetivacao));
    EXPECT_TRUE(Libera("01", ProcessoSaldoContabil, ParametroEfetivacao));
    ASSERT_EQ(msgs.shown.size(), 2);
    EXPECT_TRUE(msgs.shown[0].text.startsWith("Error #  3146"));
}

// Another station keeps the database for writing past the busy time-out: the
// taker finds the process busy without a box of its own (its caller shows the
// busy message); the release waits a few time-outs, then says the record is
// locked and keeps the row, which then blocks until it is removed.
TEST_F(ModCTBTest, DatabaseLockedPastTheTimeOutIsBusyAndTheReleaseWaitsForIt) {
    auto outra = tdb.openAnother();
    outra->beginTrans();
    // The lock table is empty, so this changes no row, but inside the open transaction it is
    // enough to keep other writers out.
    outra->execute("UPDATE DOCBLOQUEIO SET PARAMETRO = PARAMETRO");
    EXPECT_TRUE(Bloqueia("01", ProcessoSaldoContabil, ParametroEfetivacao));
    EXPECT_TRUE(msgs.shown.isEmpty());
    outra->rollback();
    // The refused attempt must leave nothing behind, or the process would stay locked with no
    // holder to release it.
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");

    ASSERT_FALSE(Bloqueia("01", ProcessoSaldoContabil, ParametroEfetivacao));
    outra->beginTrans();
    // A different table is written this time: the release is held up by any open write in the
    // database, not just by one on the lock table.
    outra->execute("UPDATE Empresa SET Nome = Nome");
    EXPECT_TRUE(Libera("01", ProcessoSaldoContabil, ParametroEfetivacao));
    outra->rollback();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].text, MsgRegistroBloqueado);
    // The row survives the failed release, and the next part relies on it as the lock to be freed.
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "1");

    // A write that ends within the waiting lets the release through.
    std::atomic<bool> tomado{false};
    // The thread opens its own connection, since it has to act as a separate station while the
    // main thread uses the fixture's.
    std::thread estacao([&] {
        auto db = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", tdb.folder(), {100});
        db->beginTrans();
        db->execute("UPDATE Empresa SET Nome = Nome");
        // Set after the update has gone through, so the release below starts while the write is
        // still open.
        tomado = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        db->commitTrans();
    });
    while (!tomado) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A plain expectation and not an assertion: an early return here would destroy a thread that
    // is still joinable, which ends the whole program.
    EXPECT_FALSE(Libera("01", ProcessoSaldoContabil, ParametroEfetivacao));
    estacao.join();
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    // Still the one box from the earlier failed release; waiting and then succeeding shows nothing
    // new.
    EXPECT_EQ(msgs.shown.size(), 1);
}

TEST_F(ModCTBTest, OperationLogRowsAreCutPaddedAndSpacedBySecond) {
    const QString op45 = "EXCLUSAO DE PLANO/LOTE 001/0000000001 ABCDEF";
    EXPECT_TRUE(GravaLogContabil("4", op45, "LOTE IMP. ").vazio());
    EXPECT_TRUE(GravaLogContabil("4", "EXCLUSAO DE PLANO/LOTE 001/0000000002", "X").vazio());
    EXPECT_TRUE(GravaLogContabil("1", "IMPORTACAO DE PLANO/LOTE 001/0000000003", "Y").vazio());
    // Type 4 sorts before type 1, and rows of a type go by time. Rows 0 and 1 are thus the two
    // deletions in the order written, and row 2 is the import.
    db::Recordset rs = banco().snapshot(
        "SELECT CodigoEmp, DataLog, TipoOperacao, Operacao, length(Descricao), CodigoMatricula FROM LOGCONTABIL "
        "ORDER BY TipoOperacao DESC, DataLog");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(0, 0).toString(), "01");
    EXPECT_EQ(rs.at(0, 3).toString(), op45.left(LarguraOperacaoLog));
    // The ten characters passed as description are stored as 100, filled up to the full width.
    EXPECT_EQ(rs.at(0, 4).toInt(), 100);
    EXPECT_EQ(rs.at(0, 5).toString(), test::ComoDevolvido(banco(), "ANA            "));
    // Two rows of one type never share a second.
    EXPECT_LT(rs.at(0, 1).toDateTime(), rs.at(1, 1).toDateTime());
    EXPECT_EQ(rs.at(2, 2).toString(), "1");
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// A company without its parameters row, or without the date, has nothing
// closed: before the fix every day up to today counted as closed.
TEST_F(ModCTBTest, ClosingDatesComeFromTheParametersOrCloseNothing) {
    // No parameters row exists yet. Both dates then answer a fixed early value, before 1990, so
    // that comparisons with real dates find nothing closed.
    EXPECT_EQ(Mostrado(ObtemMesAtualContabil("01")), SemFechamentoRegistrado);
    EXPECT_EQ(Mostrado(ObtemFechamentoImportacao("01")), SemFechamentoRegistrado);
    EXPECT_LT(Mostrado(ObtemMesAtualContabil("01")).date(), QDate(1990, 1, 1));
    // The two dates are independent: the null import date still answers the early value while the
    // month beside it is read as stored.
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp) VALUES ('01', ?, NULL)",
        {QDate(2024, 3, 1)});
    EXPECT_EQ(Mostrado(ObtemMesAtualContabil("01")), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(Mostrado(ObtemFechamentoImportacao("01")), SemFechamentoRegistrado);
    sql("UPDATE PARAMCONTABIL SET MESfechamentoImp = ?", {QDate(2024, 2, 29)});
    EXPECT_EQ(Mostrado(ObtemFechamentoImportacao("01")).date(), QDate(2024, 2, 29));
    EXPECT_TRUE(msgs.shown.isEmpty());

    // A failed read answers the current time, unlike a missing row. Starting two seconds back lets
    // a result without milliseconds pass.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    sql("DROP TABLE PARAMCONTABIL");
    EXPECT_GE(Mostrado(ObtemMesAtualContabil("07")), antes);
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.contains(QString::fromUtf8("Erro obtendo data de encerramento contábil da Empresa: 07")));
}

TEST_F(ModCTBTest, BatchChecks) {
    lote("0000000001", "S");
    lote("0000000002", "N");
    EXPECT_TRUE(Mostrado(VerificaLoteEfetivado({"01", "001", "0000000001"})));
    EXPECT_FALSE(Mostrado(VerificaLoteEfetivado({"01", "001", "0000000002"})));
    // Batch numbers repeat between companies, so the same number under company 02 must not find
    // the effectuated batch of 01.
    EXPECT_FALSE(Mostrado(VerificaLoteEfetivado({"02", "001", "0000000001"})));

    const ContextoLote lote2{codigo::Empresa("01"), codigo::Plano("001"), codigo::Lote("0000000002")};
    EXPECT_FALSE(Mostrado(VerificaMesLote(lote2, *Periodo::de(2024, 3)))); // no lines
    linha("0000000002", 1, {2024, 3, 31}, "1101000001", "10.00", "D");
    // True means that some line lies outside the month. The line of 31 March fits March and breaks
    // April; once a line of 1 April is added, March is broken as well.
    EXPECT_FALSE(Mostrado(VerificaMesLote(lote2, *Periodo::de(2024, 3))));
    EXPECT_TRUE(Mostrado(VerificaMesLote(lote2, *Periodo::de(2024, 4))));
    linha("0000000002", 2, {2024, 4, 1}, "1101000001", "10.00", "C");
    EXPECT_TRUE(Mostrado(VerificaMesLote(lote2, *Periodo::de(2024, 3))));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(ModCTBTest, GradeLengthIsThatOfTheLowestAccountOfTheGrade) {
    // The second argument is the grade. Account 12 is entered before 11 so that entry order
    // differs from code order.
    conta("1", "1", "000001");
    conta("2", "1", "000002");
    conta("12", "2", "000003");
    conta("11", "2", "000004");
    conta("1101", "3", "000005");
    EXPECT_EQ(Mostrado(ObtemTamanhoGrau("001", "1")), 1);
    EXPECT_EQ(Mostrado(ObtemTamanhoGrau("001", "2")), 2);
    // The length is that of the whole code, not of the part the grade adds: 1101 gives 4. A grade
    // or plan without accounts gives 0.
    EXPECT_EQ(Mostrado(ObtemTamanhoGrau("001", "3")), 4);
    EXPECT_EQ(Mostrado(ObtemTamanhoGrau("001", "4")), 0);
    EXPECT_EQ(Mostrado(ObtemTamanhoGrau("002", "1")), 0);
}

TEST_F(ModCTBTest, DescriptionLookups) {
    // The unit is stored with trailing blanks, and the lookup by plain UN1 must still match it.
    sql("INSERT INTO CONTACONTABIL VALUES ('01', '001', '1101000001', '00001', 'UN1     ', '          ', "
        "'               ')");
    EXPECT_TRUE(Mostrado(ExisteClassificacaoConta("01", "001", "1101000001", "UN1", "", "")));
    EXPECT_FALSE(Mostrado(ExisteClassificacaoConta("01", "001", "1101000001", "UN2", "", "")));

    // UN2 is entered first under the same centre code, so a lookup that ignored the unit could
    // return the wrong description.
    sql("INSERT INTO CENTRODECUSTO VALUES ('01', 'UN2', 'CC1', 'CENTRO DOIS')");
    sql("INSERT INTO CENTRODECUSTO VALUES ('01', 'UN1', 'CC1', 'CENTRO UM')");
    EXPECT_EQ(Mostrado(ObtemDescricaoCentro("01", "UN1", "CC1")), "CENTRO UM");
    EXPECT_FALSE(Mostrado(ObtemDescricaoCentro("01", "        ", "CC1")).isEmpty()); // any unit answers
    // A centre that is not found answers 50 blanks, not an empty text, so isEmpty cannot be used
    // to detect it. The title and component lookups below do answer empty.
    EXPECT_EQ(Mostrado(ObtemDescricaoCentro("01", "UN3", "CC1")), QString(50, ' '));

    sql("INSERT INTO CCRELATORIO (CODIGOEMP, RELATORIO, TITULO) VALUES ('01', 'REL1', 'CUSTOS FIXOS   ')");
    EXPECT_EQ(Mostrado(ObtemTituloRelatorio("01", "REL1")), "CUSTOS FIXOS");
    EXPECT_EQ(Mostrado(ObtemTituloRelatorio("01", "REL2")), "");

    sql("INSERT INTO VIEWCOMPCUSTO VALUES ('01', 'MO', 'MAO DE OBRA   ')");
    EXPECT_EQ(Mostrado(ObtemDescricaoComponenteCusto("MO")), "MAO DE OBRA");
    EXPECT_EQ(Mostrado(ObtemDescricaoComponenteCusto("XX")), "");
    EXPECT_TRUE(msgs.shown.isEmpty());

    sql("DROP TABLE CCRELATORIO");
    // A failed read gives the same empty title as an unknown report; the box is what tells them
    // apart.
    EXPECT_EQ(Mostrado(ObtemTituloRelatorio("01", "REL1")), "");
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.contains(QString::fromUtf8("Erro obtendo titulo do relatório")));
}

TEST_F(ModCTBTest, PeriodResultIsDebitsMinusCredits) {
    // The batch is not effectuated, and its lines count in the results all the same.
    lote("0000000001", "N");
    linha("0000000001", 1, {2024, 3, 5}, "3101000001", "500.00", "D");
    linha("0000000001", 2, {2024, 3, 9}, "4101000001", "200.00", "C");
    linha("0000000001", 3, {2024, 4, 1}, "3101000001", "1000.00", "D");
    linha("0000000001", 4, {2024, 3, 9}, "1101000001", "7.00", "C");
    // Belongs to company 02. If it leaked in, the March results for group 3 would be 999.00 too
    // high.
    linha("0000000001", 5, {2024, 3, 9}, "3101000001", "999.00", "D", "02");
    struct Caso {
        const char* tipo;
        const char* periodo;
        const char* c1;
        const char* c2;
        const char* esperado;
    };
    // March without account groups is 500 - 200 - 7 = 293, and groups 3 and 4 alone give 300. The
    // year adds April's 1000 for 1300. A period without lines and the impossible month 13 both
    // give zero, with no box.
    const Caso casos[] = {
        {"N", "032024", "", "", "293.0000"},
        {"P", "032024", "3", "4", "300.0000"},
        {"P", "032024", "1", "2", "-7.0000"},
        {"P", "052024", "3", "4", "0.0000"},
        {"A", "2024", "3", "4", "1300.0000"},
        {"A", "2023", "3", "4", "0.0000"},
        {"N", "132024", "", "", "0.0000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Mostrado(ObtemResultadoPeriodo(c.tipo, "001", c.periodo, c.c1, c.c2)).toPlain(4), c.esperado)
            << c.tipo << " " << c.periodo;
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// Four stations log operations of one company and type at once: every row is
// written, each at its own second.
TEST(GravaLogContabil, StationsLoggingTogetherEachGetTheirOwnSecond) {
    test::TestDb t;
    std::vector<std::unique_ptr<QProcess>> filhos;
    // All four processes are started before the first is waited for, so that their writes overlap.
    for (int i = 0; i < 4; ++i) filhos.emplace_back(test::iniciaFilho({"log-contabil", t.folder(), "5", t.servidor(), t.conexao()}));
    for (auto& p : filhos) {
        const test::Filho f = test::esperaFilho(*p);
        EXPECT_TRUE(f.normal && f.codigo == 0) << f.saida.toStdString();
    }
    db::Recordset rs = t.db().snapshot("SELECT COUNT(*) AS N, COUNT(DISTINCT DataLog) AS D FROM LOGCONTABIL "
                                       "WHERE CodigoEmp = '01' AND TipoOperacao = '4'");
    // Four stations with five rows each make 20. The first count catches a lost row, the second a
    // second used twice.
    EXPECT_EQ(rs["N"].toInt(), 20);
    EXPECT_EQ(rs["D"].toInt(), 20);
}
