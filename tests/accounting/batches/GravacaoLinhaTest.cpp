/*
 * Writes entry lines to a batch through GravacaoLinha, then queries the tables directly to check
 * that line, history rows and header stamp changed together or stayed as they were. The tests
 * start from linhaDigitada, which builds an accepted debit line, and often from longo, a history
 * that needs several rows. A change or delete needs a line inserted first, and the user set in the
 * session before a write is the one its stamps must show. Expected refusals come back as
 * ResultadoGravacaoLinha values, while a database failure comes out as an exception.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/HistoricoLinha.h"
#include "accounting/batches/LinhaLote.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

using GravacaoLinhaTest = LoteFixture;

namespace {

// Unit, centre and application are blanks rather than empty strings, and the document fields carry
// trailing blanks. Tests change just the fields they are about, so new defaults here alter the
// 150.25, debit and 2024-03-15 expectations below.
LinhaLote linhaDigitada(const QString& numero = "00001") {
    LinhaLote l;
    l.linha = numero;
    l.conta = "1110100001";
    l.documento = "NF        ";
    l.numero = "123       ";
    l.unidade = QString(8, ' ');
    l.centro = QString(10, ' ');
    l.aplicacao = QString(15, ' ');
    l.sinal = "D";
    l.dataLancamento = l.dataReferencia = QDate(2024, 3, 15);
    l.valor = *Money::parse("150.25");
    return l;
}

// 120 characters that split into pieces of 50, 50 and 20: 50 A, then 45 B with five blanks, then
// 20 C. The second piece ends in blanks on purpose, so trimming on write or read would make the
// joined text differ.
const QString longo = QString("A").repeated(50) + QString("B").repeated(45) + "     " + QString("C").repeated(20);

} // namespace

TEST_F(GravacaoLinhaTest, LineWithCounterpartHistoryAndStampInOneWrite) {
    // Set before the insert because both the lines (MATRCAD) and the header (MATRMOV) are expected
    // to carry this user.
    sessao().UsuarioMatricula = "BIA";
    QString ultima;
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00007"), longo, "2110100001", &ultima),
              ResultadoGravacaoLinha::Gravada);
    // The counterpart takes the number after the main line, 00007 + 1, and the output argument
    // reports that last number rather than the main one.
    EXPECT_EQ(ultima, "00008");
    // The counterpart repeats the amount with the sign turned, D to C, on the account passed as
    // the fourth argument; both rows are marked S in MANUAL.
    EXPECT_EQ(um("SELECT " +
                 test::JuntaOrdenadaSql(banco(), "LINHALOTE || TRIM(CODIGOCONTA) || SINAL || VALOR || MANUAL || MATRCAD",
                                        "LINHALOTE") +
                 " FROM (SELECT * FROM LOTEDETALHE ORDER BY LINHALOTE) L"),
              test::ComoDevolvido(banco(), "000071110100001D150.25SBIA            ,000082110100001C150.25SBIA            ",
                                  ','));
    // Finding 2 rows shows that the counterpart also takes the date and document, and that the
    // alteration fields stay unset until a line is changed.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE DATALANCAMENTO = '2024-03-15 00:00:00' "
                 "AND CODIGODOCUMENTO = 'NF' AND DATAALT IS NULL AND MATRALT = '               '"),
              "2");
    // Each of the two lines owns a full copy of the history under its own number, so deleting one
    // does not strip the other.
    for (const char* l : {"00007", "00008"}) {
        EXPECT_EQ(LeHistoricoLinha(ctx(), l), longo);
        // Length 50 for piece 002 shows that its five closing blanks were stored.
        EXPECT_EQ(um("SELECT " + test::JuntaOrdenadaSql(banco(), "LINHAHISTORICO || ':' || LENGTH(HISTORICO)", "LINHAHISTORICO") +
                         " FROM (SELECT * FROM LOTEHISTORICO WHERE LINHALOTE = ? ORDER BY LINHAHISTORICO) H",
                     {l}),
                  "001:50,002:50,003:20");
    }
    // Stamped; the declared figures stay.
    EXPECT_EQ(um("SELECT MATRMOV || '|' || QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") +
                 " FROM LOTECONTABIL"),
              test::ComoDevolvido(banco(), "BIA            |2|100.00"));
    EXPECT_NE(um("SELECT ULTATUAL FROM LOTECONTABIL"), "");
}

// Whatever fails after the main line (the counterpart or its history) takes
// the main line, its history and the header stamp back with it.
TEST_F(GravacaoLinhaTest, FailureAfterTheMainLineLeavesNothing) {
    // The first trigger stops the counterpart's own row, recognised by its account; the second
    // lets both lines in and stops the counterpart's history, since the main line is 00001 and the
    // counterpart 00002.
    for (const char* ddl :
         {"CREATE TRIGGER FALHA BEFORE INSERT ON LOTEDETALHE WHEN NEW.CODIGOCONTA = '2110100001' "
          "BEGIN SELECT RAISE(ABORT, 'falha'); END",
          "CREATE TRIGGER FALHA BEFORE INSERT ON LOTEHISTORICO WHEN NEW.LINHALOTE = '00002' "
          "BEGIN SELECT RAISE(ABORT, 'falha'); END"}) {
        SCOPED_TRACE(ddl);
        // Both cases create a trigger of the same name, so the earlier one has to go first.
        gatilho("DROP TRIGGER IF EXISTS FALHA");
        gatilho(ddl);
        EXPECT_ANY_THROW(GravacaoLinha::insere(ctx(), linhaDigitada(), "HISTORICO", "2110100001"));
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE"), "0");
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEHISTORICO"), "0");
        // Fifteen blanks is the header's value before the write, so a stamp that survived the
        // rollback would show here.
        EXPECT_EQ(um("SELECT MATRMOV FROM LOTECONTABIL"), test::ComoDevolvido(banco(), QString(15, ' ')));
        // A transaction left open would take in the statements that follow.
        EXPECT_EQ(banco().transactionDepth(), 0);
    }
}

// Nothing is written, and the answer tells an effectuated batch from one
// another station deleted, for the insert, the change and the delete alike.
TEST_F(GravacaoLinhaTest, EffectuatedOrDeletedBatchTakesNoLineAndSaysWhich) {
    const struct {
        const char* mudanca;
        ResultadoGravacaoLinha resposta;
    } casos[] = {{"UPDATE LOTECONTABIL SET PROCESSADO = 'S'", ResultadoGravacaoLinha::LoteEfetivado},
                 {"DELETE FROM LOTECONTABIL", ResultadoGravacaoLinha::LoteInexistente}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // The batch is rebuilt for each case because the one before left it effectuated, and the
        // insert that prepares the case needs a header with PROCESSADO = 'N'.
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, PROCESSADO) "
            "VALUES ('01', '001', '0000000001', 'LOTE', 2, 100, 'N')");
        ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00001"), "UM", ""), ResultadoGravacaoLinha::Gravada);
        sql(c.mudanca);
        // The new amount differs from the stored 150.25, so a change that slipped through would be
        // seen.
        LinhaLote mudada = linhaDigitada("00001");
        mudada.valor = *Money::parse("9.99");
        EXPECT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00002"), "H", "2110100001"), c.resposta);
        EXPECT_EQ(GravacaoLinha::altera(ctx(), mudada, "OUTRO"), c.resposta);
        EXPECT_EQ(GravacaoLinha::exclui(ctx(), "00001"), c.resposta);
        EXPECT_EQ(um("SELECT " + test::DuasCasasSql(banco(), "VALOR") + " FROM LOTEDETALHE"), "150.25");
        EXPECT_EQ(um("SELECT HISTORICO FROM LOTEHISTORICO"), "UM");
        EXPECT_EQ(banco().transactionDepth(), 0);
    }
}

TEST_F(GravacaoLinhaTest, ChangeRewritesLineAndHistoryAndMarksImportedLines) {
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00001"), longo, ""), ResultadoGravacaoLinha::Gravada);
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00002"), "IMPORTADA", ""), ResultadoGravacaoLinha::Gravada);
    sql("UPDATE LOTEDETALHE SET MANUAL = 'I' WHERE LINHALOTE = '00002'");

    sessao().UsuarioMatricula = "CAIO";
    for (const char* n : {"00001", "00002"}) {
        LinhaLote l = linhaDigitada(n);
        l.valor = *Money::parse("99.9");
        l.sinal = "C";
        EXPECT_EQ(GravacaoLinha::altera(ctx(), l, "NOVO"), ResultadoGravacaoLinha::Gravada);
        EXPECT_EQ(LeHistoricoLinha(ctx(), n), "NOVO");
    }
    EXPECT_EQ(um("SELECT " +
                 test::JuntaOrdenadaSql(banco(),
                                        "MANUAL || SINAL || " + test::DuasCasasSql(banco(), "VALOR") + " || TRIM(MATRALT)",
                                        "LINHALOTE") +
                 " FROM (SELECT * FROM LOTEDETALHE ORDER BY LINHALOTE) L"),
              "SC99.90CAIO,AC99.90CAIO");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEHISTORICO"), "2");

    // A change does not create a missing line, nor leave history behind for it.
    EXPECT_EQ(GravacaoLinha::altera(ctx(), linhaDigitada("00003"), "X"), ResultadoGravacaoLinha::LinhaInexistente);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEHISTORICO WHERE LINHALOTE = '00003'"), "0");
}

TEST_F(GravacaoLinhaTest, DeleteRemovesLineAndHistoryOnlyOfAnOpenBatch) {
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada(), longo, "2110100001"), ResultadoGravacaoLinha::Gravada);
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S'");
    // The refusal must come before the history is touched: its three rows are still there.
    EXPECT_EQ(GravacaoLinha::exclui(ctx(), "00001"), ResultadoGravacaoLinha::LoteEfetivado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEHISTORICO WHERE LINHALOTE = '00001'"), "3");

    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'N'");
    EXPECT_EQ(GravacaoLinha::exclui(ctx(), "00001"), ResultadoGravacaoLinha::Gravada);
    // Deleting the main line leaves its counterpart 00002 in the batch; the two are independent
    // once written.
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "LINHALOTE") + " FROM LOTEDETALHE"), "00002");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEHISTORICO WHERE LINHALOTE = '00001'"), "0");
    EXPECT_EQ(GravacaoLinha::exclui(ctx(), "00001"), ResultadoGravacaoLinha::LinhaInexistente);
}

TEST_F(GravacaoLinhaTest, StoredLineIsReadBackWithHistoryAndNames) {
    LinhaLote l = linhaDigitada("00003");
    // Codes are given with their padding, and the names expected below are not part of the line
    // written here: the reading looks them up by these codes.
    l.unidade = "MATRIZ  ";
    l.centro = "ADM       ";
    l.aplicacao = QString("OBRA1").leftJustified(15);
    ASSERT_EQ(GravacaoLinha::insere(ctx(), l, longo, ""), ResultadoGravacaoLinha::Gravada);
    const std::optional<LinhaArmazenada> a = LeLinhaLote(ctx(), "00003");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dados.valor, l.valor);
    EXPECT_EQ(a->dados.dataLancamento, l.dataLancamento);
    EXPECT_EQ(a->dados.manual, "S");
    EXPECT_EQ(a->historico, longo);
    EXPECT_EQ(a->descricaoConta, "CAIXA");
    EXPECT_EQ(a->descricaoUnidade, "MATRIZ SP");
    EXPECT_EQ(a->descricaoCentro, "ADMINISTRACAO");
    EXPECT_EQ(a->descricaoAplicacao, "OBRA UM");
    EXPECT_EQ(a->descricaoDocumento, "NOTA FISCAL");
    // A number not stored gives an empty optional, not an error.
    EXPECT_FALSE(LeLinhaLote(ctx(), "00004"));
}

// A number stored since it was proposed (or typed over a stored line) writes
// nothing, raises nothing and answers the next free number, also when the
// clash is the counterpart's.
TEST_F(GravacaoLinhaTest, NumberAlreadyStoredWritesNothingAndAnswersTheNextFree) {
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00001"), "PRIMEIRA", ""), ResultadoGravacaoLinha::Gravada);
    // Number 00002 is left free so the answer below can tell "after the highest" from "first gap".
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00003"), "TERCEIRA", ""), ResultadoGravacaoLinha::Gravada);
    // A known user in the header reveals a stamp left by the refused insert.
    sql("UPDATE LOTECONTABIL SET MATRMOV = 'OUTRO'");
    QString ultima = "X", proxima;
    LinhaLote l = linhaDigitada("00001");
    l.valor = *Money::parse("7");
    EXPECT_EQ(GravacaoLinha::insere(ctx(), l, "DE NOVO", "2110100001", &ultima, &proxima),
              ResultadoGravacaoLinha::LinhaEmUso);
    // One past the highest stored line, 00003 + 1; the gap at 00002 is not offered.
    EXPECT_EQ(proxima, "00004");
    // On refusal the last-number output keeps what the caller had in it.
    EXPECT_EQ(ultima, "X");
    EXPECT_EQ(um("SELECT " + test::JuntaOrdenadaSql(banco(), "LINHALOTE || ':' || VALOR", "LINHALOTE") +
                 " FROM (SELECT * FROM LOTEDETALHE ORDER BY LINHALOTE) L"),
              "00001:150.25,00003:150.25");
    EXPECT_EQ(LeHistoricoLinha(ctx(), "00001"), "PRIMEIRA");
    EXPECT_EQ(um("SELECT TRIM(MATRMOV) FROM LOTECONTABIL"), "OUTRO");
    EXPECT_EQ(banco().transactionDepth(), 0);

    // The counterpart's number taken (a history row left behind for it) rolls the main line back too.
    sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', '0000000001', '00005', '001', 'SOLTA')");
    proxima.clear();
    EXPECT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00004"), "H", "2110100001", nullptr, &proxima),
              ResultadoGravacaoLinha::LinhaEmUso);
    // Still 00004: the main line was rolled back, and the stray history row of 00005 does not
    // raise the proposal.
    EXPECT_EQ(proxima, "00004");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE"), "2");
}

// Read inside the write: a closing under way (its lock row) or a month closed
// since the fields were checked refuses an insert and a change alike.
TEST_F(GravacaoLinhaTest, ClosedPeriodAndClosingUnderWayAreReadInsideTheWrite) {
    ASSERT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00001"), "H", ""), ResultadoGravacaoLinha::Gravada);
    // The line is dated 2024-03-15. A current month of April closes it, and so does a
    // MESfechamentoImp of that very day, which makes that limit inclusive.
    struct Caso {
        const char* preparo;
        ResultadoGravacaoLinha esperado;
    } casos[] = {
        {"INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'FECHAMENTO', 'BETO')",
         ResultadoGravacaoLinha::FechamentoEmCurso},
        {"UPDATE PARAMCONTABIL SET MESATUAL = '2024-04-01 00:00:00'", ResultadoGravacaoLinha::PeriodoFechado},
        {"UPDATE PARAMCONTABIL SET MESfechamentoImp = '2024-03-15 00:00:00'", ResultadoGravacaoLinha::PeriodoFechado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql("DELETE FROM DOCBLOQUEIO");
        // Restores an open March before each case, so that the refusal can come just from the
        // case's own statement.
        sql("UPDATE PARAMCONTABIL SET MESATUAL = '2024-03-01 00:00:00', MESfechamentoImp = '2024-02-29 00:00:00'");
        sql(c.preparo);
        sql("UPDATE LOTECONTABIL SET MATRMOV = 'OUTRO'");
        EXPECT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00002"), "H", ""), c.esperado);
        LinhaLote l = linhaDigitada("00001");
        l.valor = *Money::parse("1");
        EXPECT_EQ(GravacaoLinha::altera(ctx(), l, "H"), c.esperado);
        EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "LINHALOTE || ':' || VALOR") + " FROM LOTEDETALHE"),
                  "00001:150.25");
        EXPECT_EQ(um("SELECT TRIM(MATRMOV) FROM LOTECONTABIL"), "OUTRO");
    }
    // The effectuation's lock does not stop a line of an open batch; no parameters row closes nothing.
    sql("DELETE FROM DOCBLOQUEIO");
    // The same lock row with EFETIVACAO in place of FECHAMENTO lets the line through, so the check
    // must look at the kind of lock, not merely at its presence.
    sql("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'EFETIVACAO', 'BETO')");
    sql("DELETE FROM PARAMCONTABIL");
    EXPECT_EQ(GravacaoLinha::insere(ctx(), linhaDigitada("00002"), "H", ""), ResultadoGravacaoLinha::Gravada);
}
