#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/LinhaLote.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "support/OutraEstacao.h"
#include "support/PassosBanco.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

class ExclusaoLoteTest : public LoteFixture {
protected:
    void SetUp() override {
        LoteFixture::SetUp();
        sql("UPDATE LOTECONTABIL SET CODIGOLOTE = '0000000012', DESCRICAO = 'IMPORTACAO CP'");
        for (int n : {1, 2, 3}) {
            linha("0000000012", n, {2024, 3, 15}, "1110100001", "50", "D");
            sql("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) "
                "VALUES ('01', '001', '0000000012', ?, '001', 'H')",
                {QString::number(n).rightJustified(5, '0')});
        }
        lote("0000000013", "N"); // a neighbour that must stay whole
        linha("0000000013", 1, {2024, 3, 15}, "1110100001", "50", "D");
    }
    ContextoLote doze() const { return {"01", "001", "0000000012"}; }
    void importado() {
        // Entries 1-3 taken by the batch; 4 is of another plan, 5 already pending.
        sql("INSERT INTO CTBALCON (CODIGOEMP, CODIGOUNIDADE, NRO_LANC_CONTABIL, PLANO_CONTAS, FLAG_CONT_LOTE) VALUES "
            "('01', 'MATRIZ', 1, '001  ', 'C'), ('01', 'MATRIZ', 2, '001  ', 'C'), ('01', 'MATRIZ', 3, '001  ', 'C'), "
            "('01', 'MATRIZ', 4, '002  ', 'C'), ('01', 'MATRIZ', 5, '001  ', ' '), ('01', 'MATRIZ', 6, '001  ', 'C')");
        for (int n : {1, 2, 3, 4, 5})
            sql("INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL) VALUES ('01', '001', '0000000012', '01', 'MATRIZ', ?)", {n});
    }
    QString restos() {
        return um("SELECT CAST((SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000012') AS VARCHAR(9)) || "
                  "(SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000012') || "
                  "(SELECT COUNT(*) FROM LOTEHISTORICO WHERE CODIGOLOTE = '0000000012') || "
                  "(SELECT COUNT(*) FROM LOTEIMPORTADO WHERE CODIGOLOTE = '0000000012') || "
                  "(SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000013')");
    }
    QString pendentes() {
        return um("SELECT " + test::JuntaSql(banco(), "NRO_LANC_CONTABIL || FLAG_CONT_LOTE") +
                  " FROM (SELECT * FROM CTBALCON ORDER BY NRO_LANC_CONTABIL)");
    }
};

TEST_F(ExclusaoLoteTest, TypedBatchGoesWholeWithoutLog) {
    EXPECT_FALSE(ExclusaoLote::registradoEmDiario(doze()));
    EXPECT_EQ(ExclusaoLote::importacoes(doze()), 0);
    EXPECT_EQ(ExclusaoLote::confirmacao(0),
              QString::fromUtf8("Atenção! As exclusões efetuadas não poderão ser desfeitas .\n\rConfirma exclusão ?"));
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00").valor, ExclusaoLote::Resultado::Excluido);
    EXPECT_EQ(restos(), "00001");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), "0");
}

TEST_F(ExclusaoLoteTest, ImportedBatchFreesItsPendingEntriesAndIsLogged) {
    importado();
    EXPECT_EQ(ExclusaoLote::importacoes(doze()), 5);
    EXPECT_TRUE(ExclusaoLote::confirmacao(5).contains(
        QString::fromUtf8("Este Lote foi gerado atraves de importação de lançamentos.")));
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP  ", "3", "150,00").valor, ExclusaoLote::Resultado::Excluido);
    EXPECT_EQ(restos(), "00001");
    EXPECT_EQ(pendentes(), test::ComoDevolvido(banco(), "1 ,2 ,3 ,4C,5 ,6C", ','));
    EXPECT_EQ(um("SELECT TipoOperacao || '|' || TRIM(Operacao) || '|' || TRIM(Descricao) || '|' || "
                 "TRIM(CodigoMatricula) FROM LOGCONTABIL"),
              "4|EXCLUSAO DE PLANO/LOTE 001/0000000012|LOTE IMP. IMPORTACAO CP Linhas: 3 Valor: 150,00|ANA");
}

// Without its log row an imported batch's deletion is undone entirely.
TEST_F(ExclusaoLoteTest, LogFailureUndoesTheDeletion) {
    importado();
    gatilho("CREATE TRIGGER SEM_LOG BEFORE INSERT ON LOGCONTABIL BEGIN SELECT RAISE(ABORT, 'sem log'); END");
    const ComAvisos<ExclusaoLote::Resultado> r = ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00");
    EXPECT_EQ(r.valor, ExclusaoLote::Resultado::LogNaoGravado);
    EXPECT_EQ(restos(), "13351");
    EXPECT_EQ(pendentes(), test::ComoDevolvido(banco(), "1C,2C,3C,4C,5 ,6C", ','));
    // The log routine's failure comes with the answer: its one box when the window shows it.
    EXPECT_TRUE(r.avisos.falhou());
    EXPECT_TRUE(msgs.shown.empty());
    MostraAvisos(r.avisos);
    EXPECT_EQ(msgs.shown.size(), 1);
}

TEST_F(ExclusaoLoteTest, EffectuatedMeanwhileStaysWhole) {
    importado();
    tdb.openAnother()->execute("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = '0000000012'");
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00").valor, ExclusaoLote::Resultado::LoteEfetivado);
    EXPECT_EQ(restos(), "13351");
    EXPECT_EQ(pendentes(), test::ComoDevolvido(banco(), "1C,2C,3C,4C,5 ,6C", ','));
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), "0");
}

// Deleted meanwhile by another station: said as such, not as effectuated.
TEST_F(ExclusaoLoteTest, DeletedMeanwhileIsNotTakenForEffectuated) {
    importado();
    tdb.openAnother()->execute("DELETE FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000012'");
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00").valor,
              ExclusaoLote::Resultado::LoteInexistente);
    EXPECT_EQ(restos(), "03351");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), "0");
}

TEST_F(ExclusaoLoteTest, JournalBookLinesAreSeen) {
    sql("INSERT INTO DIARIO (CODIGOEMP, CODIGOPLANO, NUMDIARIO, LINHADIARIO, CODIGOLOTE, LINHALOTE) "
        "VALUES ('01', '001', '1', '1', '0000000012', '00002')");
    EXPECT_TRUE(ExclusaoLote::registradoEmDiario(doze()));
    EXPECT_FALSE(ExclusaoLote::registradoEmDiario({"01", "001", "0000000013"}));
}

// A station writes a line of the batch another deletes (the line's number a
// stored one, as when its proposal is stale): the deletion takes the header
// first, as every line write does, so one waits for the other and neither meets
// a deadlock. The write is refused by the key, the deletion goes whole.
TEST_F(ExclusaoLoteTest, DeletingWhileAnotherStationWritesALineWaitsInsteadOfDeadlocking) {
    // This station waits for the other's rows longer than it holds them.
    sessao().BancoDados = db_.openAnother(10000);
    // As GravacaoLinha::insere: the header's stamp, then the line.
    test::OutraEstacao outra(
        db_, {"UPDATE LOTECONTABIL SET MATRMOV = 'BETO' WHERE CODIGOLOTE = '0000000012' AND PROCESSADO = 'N'"},
        {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, VALOR, SINAL) "
         "VALUES ('01', '001', '0000000012', '00003', '1110100001', 50, 'C')"},
        std::chrono::milliseconds(400));
    ExclusaoLote::Resultado r = ExclusaoLote::Resultado::LoteEfetivado;
    long erro = 0;
    try {
        r = ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150.00").valor;
    } catch (const db::DbError& e) {
        erro = e.number();
    }
    EXPECT_EQ(outra.termina(), db::ErrDuplicateKey);
    EXPECT_EQ(erro, 0);
    EXPECT_EQ(r, ExclusaoLote::Resultado::Excluido);
    EXPECT_EQ(restos(), "00001");
}

// One deletion of lines of two batches marks both of them, and not a third; it
// answers with the lines it took away. Run without the triggers, as the bulk
// writers run theirs, it marks nothing.
TEST_F(ExclusaoLoteTest, ADeletionOfLinesMarksEachOfTheirBatchesAndAnswersWithItsLines) {
    const auto marca = [this](const char* l) {
        return um(QString("SELECT COALESCE(VERSAOLINHAS, 0) FROM LOTECONTABIL WHERE CODIGOLOTE = '%1'").arg(l));
    };
    lote("0000000014", "N");
    lote("0000000015", "N");
    for (int n : {2, 3}) linha("0000000013", n, {2024, 3, 15}, "1110100001", "50", "D");
    for (int n : {1, 2, 3}) {
        linha("0000000014", n, {2024, 3, 15}, "1110100001", "50", "C");
        linha("0000000015", n, {2024, 3, 15}, "1110100001", "50", "C");
    }
    const QString treze = marca("0000000013"), catorze = marca("0000000014"), quinze = marca("0000000015");
    {
        db::Transaction t(banco());
        EXPECT_EQ(banco().execute("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE IN (?, ?) AND LINHALOTE <= ?",
                                  {"0000000013", "0000000014", "00002"}),
                  4);
        t.commit();
    }
    EXPECT_NE(marca("0000000013"), treze);
    EXPECT_NE(marca("0000000014"), catorze);
    EXPECT_EQ(marca("0000000015"), quinze);
    {
        db::Transaction t(banco());
        {
            db::GatilhosDesligados semGatilhos(banco());
            EXPECT_EQ(banco().execute("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {"0000000015"}), 3);
        }
        t.commit();
    }
    EXPECT_EQ(marca("0000000015"), quinze);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE IN ('0000000013', '0000000014', '0000000015')"),
              "2");
}

// The deletion runs no trigger for each of its lines (the header goes with
// them, or nothing does), and the triggers are on again for the next write of
// another batch: after a deletion, and after one refused because another
// station effectuated the batch.
TEST_F(ExclusaoLoteTest, TheDeletionLeavesTheMarksTriggersOnForTheNextWrite) {
    const auto marca = [this] {
        return um("SELECT COALESCE(VERSAOLINHAS, 0) FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000013'");
    };
    tdb.openAnother()->execute("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = '0000000012'");
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00").valor, ExclusaoLote::Resultado::LoteEfetivado);
    QString antes = marca();
    linha("0000000013", 2, {2024, 3, 15}, "1110100001", "50", "D");
    EXPECT_NE(marca(), antes);
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOLOTE = '0000000012'");
    EXPECT_EQ(ExclusaoLote::exclui(doze(), "IMPORTACAO CP", "3", "150,00").valor, ExclusaoLote::Resultado::Excluido);
    antes = marca();
    linha("0000000013", 3, {2024, 3, 15}, "1110100001", "50", "D");
    EXPECT_NE(marca(), antes);
    EXPECT_EQ(restos(), "00003");

    if (!banco().embedded()) return; // a server's triggers of the mark run once a statement
    const auto passos = [this](const QString& l) {
        lote(l, "N");
        for (int n = 1; n <= 300; ++n) linha(l, n, {2024, 3, 15}, "1110100001", "50", n % 2 ? "D" : "C");
        test::PassosBanco p("DELETE FROM LOTEDETALHE");
        EXPECT_EQ(ExclusaoLote::exclui({"01", "001", codigo::Lote(l)}, "L", "300", "0,00").valor,
                  ExclusaoLote::Resultado::Excluido);
        return p.total;
    };
    const long com = passos("0000000020");
    for (const char* g : {"LOTEDETALHE_VERSAO_INCLUSAO", "LOTEDETALHE_VERSAO_ALTERACAO", "LOTEDETALHE_VERSAO_EXCLUSAO"})
        sql(QString("DROP TRIGGER ") + g);
    const long sem = passos("0000000021");
    EXPECT_LE(com, sem) << com << " steps with the triggers, " << sem << " without";
}
