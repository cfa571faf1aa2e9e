/*
 * Checks that DesfazContabilizacao takes back the posting of one origin in one company from a
 * given date on. A test fills the ledger and source tables through entrada, parcela or plain
 * inserts, adjusts pedido and runs the undo, then compares what is left. A completed undo removes
 * entries with their history lines and markers, sets source records back to N and writes a log
 * row. A refusal or an exception must leave those tables as they were, and the undo's own row in
 * GRLALOCK must be gone in either case.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/DesfazContabilizacao.h"
#include "accounting/posting/Pendentes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/Linhas.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class DesfazContabilizacaoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // INTERNO has Contabiliza N, which is what keeps the source records that use it marked S
        // after an undo. The codes are filled to ten characters, as in the rows that refer to
        // them.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Contabiliza) VALUES ('01', 'PGTO      ', 'PAGAMENTO', 'S'), "
            "('01', 'INTERNO   ', 'INTERNO', 'N'), ('01', 'CPMF      ', 'CPMF', 'S'), ('01', 'TED       ', 'TED', 'S')");
        pedido.empresa = "01";
        pedido.plano = "001";
        pedido.origem = "CP";
        pedido.desde = QDate(2024, 3, 10);
        pedido.rotuloUltimaData = "20/03/2024";
        pedido.colunaAnteriorCR = "PARCELAR.RECEBIMENTO";
    }
    // An entry with one history line and, for a generated origin, its marker.
    void entrada(const QString& numero, const QString& origem, const QString& plano, const QString& data,
                 const QString& flag = " ", const QString& empresa = "01") {
        // The date is text as yyyymmdd, and flag C makes the entry an imported one. The plan is
        // stored with two trailing blanks, while pedido names it without them.
        sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, ORIGEM_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, "
            "CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES (?, ?, ?, ?, ?, 'U1      ', ?)",
            {numero, plano + "  ", origem, data, empresa, flag});
        sql("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL) "
            "VALUES (?, 'U1      ', ?, '01', 'H')",
            {empresa, numero});
        if (origem == "CP")
            sql("INSERT INTO CTBPARCELAP (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, NUMERO) "
                "VALUES (?, 'U1      ', ?, ?, ?)",
                {empresa, numero, empresa, numero.right(3)});
    }
    // A settled payables instalment (a NULL settlement when `recebimento` is invalid).
    void parcela(const QString& numero, const QDate& recebimento, const QString& docto = "PGTO      ") {
        sql("INSERT INTO PARCELAP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Parcela, Recebimento, DoctoRecebimento, Contabilizado) "
            "VALUES ('01', 'U1', 'F', '00001', 'NF', '1', ?, '01', ?, ?, 'S')",
            {numero, recebimento.isValid() ? db::Param(recebimento) : db::Param(nullptr), docto});
    }
    QString consulta(const QString& q) { return test::Tabela(banco(), q); }
    QString numeros(const QString& tabela, const QString& empresa = "CTBCODIGOEMP") {
        return consulta("SELECT " + empresa + " || '-' || NRO_LANC_CONTABIL FROM " + tabela + " ORDER BY 1")
            .replace('\n', ' ');
    }
    PedidoDesfaz pedido;
};

TEST_F(DesfazContabilizacaoTest, TakesBackTheOriginFromTheDateInEveryPlanWithOrphansAndSourceMarks) {
    // Entry 1 is dated before the limit and entry 2 exactly on it, so the limit itself belongs to
    // the range. Entries 2 and 3 are the ones to go.
    entrada("0000000001", "CP", "001", "20240305");
    entrada("0000000002", "CP", "001", "20240310");
    entrada("0000000003", "CP", "002", "20240320");            // another plan of the company
    entrada("0000000004", "PM", "001", "20240310");            // another origin
    entrada("0000000005", "CP", "001", "20240320", " ", "02"); // another company
    entrada("0000000006", "CP", "001", "20240301", "C");       // imported before the date
    // Left behind without entry by an earlier interrupted writer.
    sql("INSERT INTO CTBPARCELAP (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL) VALUES ('01', 'U1      ', '0000000099')");
    // Numbers 98 and 99 have no entry in CTBALCON and thus no date or origin to go by; the undo
    // clears them all the same.
    sql("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL) VALUES ('01', 'U1      ', "
        "'0000000098', '01')");
    // Of these four, instalment 2 alone goes back to N: 1 is too early, 3 was settled with a
    // document that isn't posted, and 4 has no settlement date.
    parcela("1", QDate(2024, 3, 5));
    parcela("2", QDate(2024, 3, 10));
    parcela("3", QDate(2024, 3, 15), "INTERNO   "); // settlement document not posted
    parcela("4", QDate());

    const ResultadoDesfaz r = DesfazContabilizacao(pedido);
    EXPECT_EQ(r.desfecho, DesfechoDesfazContabilizacao::Feito);
    EXPECT_EQ(r.excluidos, 2);
    EXPECT_EQ(numeros("CTBALCON", "CODIGOEMP"), "01-0000000001 01-0000000004 01-0000000006 02-0000000005");
    EXPECT_EQ(numeros("CTBALCHI", "EMPRESA"), "01-0000000001 01-0000000004 01-0000000006 02-0000000005");
    EXPECT_EQ(numeros("CTBPARCELAP"), "01-0000000001 01-0000000006 02-0000000005");
    EXPECT_EQ(consulta("SELECT Numero, Contabilizado FROM PARCELAP ORDER BY 1").replace('\n', ' '),
              test::ComoDevolvidoLinhas(banco(), "1|S 2|N 3|S 4|S"));
    // The log names the requested plan, though plan 002 lost an entry too. Operation and
    // description come back filled to 40 and 100 characters.
    EXPECT_EQ(consulta("SELECT TipoOperacao, Operacao, Descricao, CodigoMatricula FROM LOGCONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "2|" + QString("DESFAZ CONTAB. PLANO/ORIGEM 001/CP").leftJustified(40) + "|" +
                                                     QString("DE 20/03/2024 ATE 10/03/2024 ").leftJustified(100) + "|ANA            "));
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), "0");
}

TEST_F(DesfazContabilizacaoTest, AnImportedEntryInTheRangeOfAnyPlanRefusesTheWholeUndo) {
    entrada("0000000001", "CP", "001", "20240312");
    // Flag C in plan 002 blocks an undo asked for plan 001, because the undo would reach every
    // plan of the company. One such entry stops the removal of entry 1 as well.
    entrada("0000000002", "CP", "002", "20240315", "C");
    parcela("2", QDate(2024, 3, 12));
    EXPECT_EQ(DesfazContabilizacao(pedido).desfecho, DesfechoDesfazContabilizacao::Importados);
    EXPECT_EQ(numeros("CTBALCON", "CODIGOEMP"), "01-0000000001 01-0000000002");
    EXPECT_EQ(um("SELECT Contabilizado FROM PARCELAP"), "S");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), "0");
}

TEST_F(DesfazContabilizacaoTest, RefusesWhileAnotherWriterHoldsTheLock) {
    entrada("0000000001", "CP", "001", "20240312");
    // The lock is a row, for CTBALCON with a key of 80 blanks, so a second connection can hold it
    // and the undo must see it.
    auto outra = tdb.openAnother();
    outra->execute("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
                   "VALUES ('CTBALCON', ?, 'BIA', 'ZEKOCTBLANC')",
                   {QString(80, ' ')});
    EXPECT_EQ(DesfazContabilizacao(pedido).desfecho, DesfechoDesfazContabilizacao::Ocupado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), "1");
    // The holder's row stays.
    EXPECT_EQ(um("SELECT ALOCK_MATRICULA FROM GRLALOCK").trimmed(), "BIA");
}

TEST_F(DesfazContabilizacaoTest, AFailureLeavesEverythingAsItWasAndReleasesTheLock) {
    entrada("0000000001", "CP", "001", "20240312");
    parcela("1", QDate(2024, 3, 12));
    // The log row, the last write, cannot be written.
    sql("DROP TABLE LOGCONTABIL");
    EXPECT_THROW(DesfazContabilizacao(pedido), db::DbError);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), "1");
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCHI"), "1");
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBPARCELAP"), "1");
    EXPECT_EQ(um("SELECT Contabilizado FROM PARCELAP"), "S");
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), "0");
}

TEST_F(DesfazContabilizacaoTest, SourceMarksOfBankMovementsAssetsAndReceipts) {
    // Numero names the case. From 10 March on, typed goes back to N as a manual row and cpmf does
    // so despite Manual N; generated stays because it is neither. Sinal 3 keeps never at S, the
    // date early, and the document's Contabiliza N internal.
    sql("INSERT INTO MOVIMENTOBANCO (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoDocumento, Numero, "
        "DATA, Sinal, Manual, Contabilizado) VALUES "
        "('01', '001', 'A', 'C', 'TED       ', 'typed', '2024-03-10 00:00:00', '1', 'S', 'S'), "
        "('01', '001', 'A', 'C', 'TED       ', 'early', '2024-03-09 00:00:00', '1', 'S', 'S'), "
        "('01', '001', 'A', 'C', 'TED       ', 'never', '2024-03-11 00:00:00', '3', 'S', 'S'), "
        "('01', '001', 'A', 'C', 'CPMF      ', 'cpmf', '2024-03-11 00:00:00', '2', 'N', 'S'), "
        "('01', '001', 'A', 'C', 'TED       ', 'generated', '2024-03-11 00:00:00', '2', 'N', 'S'), "
        "('01', '001', 'A', 'C', 'INTERNO   ', 'internal', '2024-03-11 00:00:00', '2', 'S', 'S')");
    sql("INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, DATAMOV, TRANSACAO, CONTABILIZADO) VALUES "
        "('01', 'B1', '2024-03-09 12:00:00', 'DEP', 'S'), ('01', 'B2', '2024-03-10 00:00:00', 'BXA', 'S')");
    // The two rows have their dates swapped, so exactly one is in the range for either date column
    // and the marks tell which column was used.
    sql("INSERT INTO PARCELAR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Recebimento, "
        "Movimento, DoctoRecebimento, Contabilizado) VALUES "
        "('01', 'U1', 'DP', '1', 'receb', '01', '2024-03-10 00:00:00', '2024-03-01 00:00:00', 'PGTO      ', 'S'), "
        "('01', 'U1', 'DP', '1', 'movimento', '01', '2024-03-01 00:00:00', '2024-03-10 00:00:00', 'PGTO      ', 'S')");
    struct Caso {
        const char* origem;
        const char* colunaCR;
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"MB", "", "SELECT Numero, Contabilizado FROM MOVIMENTOBANCO ORDER BY 1",
         "cpmf|N early|S generated|S internal|S never|S typed|N"},
        {"AT", "", "SELECT NUMEROBEM, CONTABILIZADO FROM MOVIMENTOBENS ORDER BY 1", "B1|S B2|N"},
        {"CR", "PARCELAR.RECEBIMENTO", "SELECT Numero, Contabilizado FROM PARCELAR ORDER BY 1",
         "movimento|S receb|N"},
        {"CR", "PARCELAR.MOVIMENTO", "SELECT Numero, Contabilizado FROM PARCELAR ORDER BY 1",
         "movimento|N receb|S"},
    };
    for (const Caso& c : casos) {
        // Each pass starts from S again, since the pass before has set some marks to N.
        sql("UPDATE MOVIMENTOBANCO SET Contabilizado = 'S'");
        sql("UPDATE MOVIMENTOBENS SET CONTABILIZADO = 'S'");
        sql("UPDATE PARCELAR SET Contabilizado = 'S'");
        pedido.origem = c.origem;
        pedido.colunaAnteriorCR = c.colunaCR;
        // There are no ledger entries in this test: the marks are reset and the outcome is Feito
        // even with nothing to delete.
        EXPECT_EQ(DesfazContabilizacao(pedido).desfecho, DesfechoDesfazContabilizacao::Feito);
        EXPECT_EQ(consulta(c.consulta).replace('\n', ' '), test::ComoDevolvidoLinhas(banco(), c.esperado)) << c.origem << " " << c.colunaCR;
    }
    // The log names the receipts' date column.
    EXPECT_EQ(um("SELECT Descricao FROM LOGCONTABIL WHERE Operacao LIKE '%/CR%' ORDER BY DataLog DESC").trimmed(),
              "DE 20/03/2024 (Movimento)  ATE 10/03/2024");
}

TEST_F(DesfazContabilizacaoTest, AFreeOriginTakesBackFileAndTypedEntriesAlike) {
    entrada("0000000001", "X ", "001", "20240310");
    entrada("0000000002", "X ", "001", "20240311");
    sql("UPDATE CTBALCON SET CONTROLE_LANC_CONT = 'I'");
    entrada("0000000003", "X ", "001", "20240309");
    // Lower case and unpadded, yet it must match the stored "X " and be logged as X.
    pedido.origem = "x";
    pedido.rotuloUltimaData = QString::fromUtf8("Sem Lançamentos");
    const ResultadoDesfaz r = DesfazContabilizacao(pedido);
    EXPECT_EQ(r.excluidos, 2);
    EXPECT_EQ(numeros("CTBALCON", "CODIGOEMP"), "01-0000000003");
    EXPECT_EQ(um("SELECT Operacao FROM LOGCONTABIL").trimmed(), "DESFAZ CONTAB. PLANO/ORIGEM 001/X");

    // Nothing left to take back: still logged, nothing counted.
    pedido.desde = QDate(2024, 3, 31);
    EXPECT_EQ(DesfazContabilizacao(pedido).excluidos, 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), "2");

    // No date is no licence to take back everything.
    pedido.desde = QDate();
    // A missing date is refused by exception rather than by an outcome. The entry of 9 March
    // survives and no lock row is left.
    EXPECT_THROW(DesfazContabilizacao(pedido), RecusaContabilizacao);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), "1");
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), "0");
}

} // namespace
