/*
 * Checks the steps that turn source documents into pending accounting entries: composing the
 * history text, numbering, writing the entry row, then its history lines and marker. Tests call
 * the posting functions directly and read the tables back as joined text, so padding and column
 * order count in the comparisons. The fixture's run state carries the origin, window end and next
 * number between calls, which makes the order of calls matter. The remaining tests cover the
 * database-wide lock and the account and date lookups the posting relies on.
 */
#include "accounting/common/ContabilFixture.h"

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

class PendentesTest : public ContabilFixture {
protected:
    // The base SetUp goes first because the inserts need its database. The origin is left unset
    // here, so a test that writes entries or markers must set estado.origem itself.
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '010', 'COMPRA DE MATERIAL'), "
            "('01', '012', 'PAGAMENTO')");
        // NF leads to history 010, while DP has a NULL history code; the two give the texts with
        // and without a standard history name.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist) VALUES ('01', 'NF        ', 'NOTA', '010'), "
            "('01', 'DP        ', 'DUPLICATA', NULL)");
        estado.empresa = "01";
        estado.plano = "001";
        estado.moedaPlano = "R$";
        estado.dataExecucao = "20240401";
        estado.fimJanela = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        estado.proximoNumero = 1;
    }
    // Gives one "line[text]" per history row. The brackets make trailing blanks visible and tell a
    // blank row from no row at all, which gives an empty string.
    QString linhas(const QString& numero) {
        QStringList l;
        for (db::Recordset rs = banco().snapshot("SELECT LN_LANC_CONTABIL, HIST_LANC_CONTABIL FROM CTBALCHI "
                                                 "WHERE NRO_LANC_CONTABIL = ? ORDER BY 1",
                                                 {numero});
             !rs.eof(); rs.moveNext())
            l << rs.field(0).toString() + "[" + rs.field(1).toString() + "]";
        return l.join("\n");
    }
    // One source row as the selections give it.
    db::Recordset linha(const QStringList& nomes, const QVariantList& valores) {
        return db::Recordset(nomes, {std::vector<QVariant>(valores.begin(), valores.end())});
    }
    // An entry that is accepted as it stands, so a refusal test needs to spoil just one field.
    // Party F/00001, unit U1 and number 123 match the source row used for the marker.
    LancamentoPendente lanc(Money valor = Money::fromInteger(100)) {
        LancamentoPendente l;
        l.documento = "NF";
        l.numeroDocumento = "123";
        l.conta = "1110100001";
        l.debitoCredito = 'D';
        l.aplicacao = "OBRA1";
        l.valor = valor;
        l.dataCadastro = "20240310";
        l.tipoEmpresa = "F";
        l.codigoEmpresa = "00001";
        l.unidade = "U1";
        return l;
    }
    // The rows of a query, fields joined by "|" and rows by newlines.
    QString consulta(const QString& q) { return test::Tabela(banco(), q); }
    // Shared by the calls of one test and changed by them: the next number and the entry count
    // advance as entries are written.
    EstadoContabilizacao estado;
};

// The padding to 55 matches the width at which history lines are cut. "COMPRA DE MATERIAL
// NF/1/123" has 28 characters, so 27 blanks follow and "PEDIDO 77" opens the second line. A blank
// series drops its slash too, giving NF/123.
TEST_F(PendentesTest, HistoryTextsByOrigin) {
    const QString nome = "COMPRA DE MATERIAL ";
    struct Caso {
        const char* origem;
        const char* documento;
        const char* serie;
        const char* origemHistorico;
        QString esperado;
    } casos[] = {
        // Registrations: name, two blanks, the reference padded to a line, then the history.
        {"PM", "NF        ", "1  ", "   ", (nome + " NF/1/123").leftJustified(55, ' ') + "PEDIDO 77"},
        {"PM", "NF        ", "   ", "   ", (nome + " NF/123").leftJustified(55, ' ') + "PEDIDO 77"},
        // No standard history: the text starts with one blank.
        {"RM", "DP        ", "1  ", "   ", QString(" DP/1/123").leftJustified(55, ' ') + "PEDIDO 77"},
        // Settlements: a history code names the history.
        {"CP", "NF        ", "1  ", "012", "PAGAMENTO PEDIDO 77 NF/1/123"},
        // A document code as the history source.
        {"CR", "DP        ", "1  ", "NF        ", "COMPRA DE MATERIAL PEDIDO 77 DP/1/123"},
        // Bank and asset postings take the text as given.
        {"MB", "MOVIMENTO X", "", "", "MOVIMENTO X"},
    };
    // The number is passed padded to ten and must come out trimmed. In the settlement cases "012"
    // is looked up directly as a history, whereas "NF" goes through the document type to its
    // history 010.
    for (const auto& c : casos)
        EXPECT_EQ(ComposicaoHistorico(c.origem, c.documento, c.serie, "123       ", c.origemHistorico, "PEDIDO 77"),
                  c.esperado)
            << c.origem << " " << c.documento;
}

// 120 characters give pieces of 55, 55 and 10, numbered from 01. In the second text the first
// piece is exactly 55 long including its blanks, so the next 55 blanks form a whole blank piece
// and "PERDIDO" after it is not written.
TEST_F(PendentesTest, HistoryLinesAreCutAt55AndStopAtABlankPiece) {
    GravaLinhasHistorico("01", "U1", "0000000001", QString(120, 'A'));
    EXPECT_EQ(linhas("0000000001"), test::ComoDevolvidoLinhas(banco(), "01[" + QString(55, 'A') + "]\n02[" + QString(55, 'A') + "]\n03[" +
                                                                           QString(10, 'A') + "]"));
    // Apostrophes and control characters become blanks; a blank second piece ends the text.
    GravaLinhasHistorico("01", "U1", "0000000002", "D'AGUA\tX" + QString(47, ' ') + QString(55, ' ') + "PERDIDO");
    // A varying-width column: its blanks come back on every database.
    EXPECT_EQ(linhas("0000000002"), "01[D AGUA X" + QString(47, ' ') + "]");
    // An empty text writes no row, not one blank line.
    GravaLinhasHistorico("01", "U1", "0000000003", "");
    EXPECT_EQ(linhas("0000000003"), test::ComoDevolvidoLinhas(banco(), ""));
    // Line 99 is the last.
    GravaLinhasHistorico("01", "U1", "0000000004", QString(60 * 99, 'B'));
    // 60 * 99 is 5940 characters, or 108 pieces of 55, so the last 9 are dropped without an error.
    // Field 1 is the MAX, the highest line number.
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*), MAX(LN_LANC_CONTABIL) FROM CTBALCHI WHERE NRO_LANC_CONTABIL = "
                               "'0000000004'")
                  .field(1)
                  .toString(),
              "99");
}

// With no entries the numbering starts at 1. Afterwards it is the highest number in the table plus
// one: 41 in company 01 and 107 in company 02 give 108, whichever company is posting.
TEST_F(PendentesTest, NumberingSpansCompaniesAndOrigins) {
    EXPECT_EQ(ProximoNumeroLancamento(), 1);
    EXPECT_EQ(NumeroLancamento(1), "0000000001");
    sql("INSERT INTO CTBALCON (CODIGOEMP, CODIGOUNIDADE, NRO_LANC_CONTABIL, ORIGEM_LANC_CONT) VALUES "
        "('01', 'U1', '0000000041', 'PM'), ('02', 'U9', '0000000107', 'RE')");
    EXPECT_EQ(ProximoNumeroLancamento(), 108);
    // Eleven digits do not fit the ten-character number, so the call refuses instead of cutting
    // it.
    EXPECT_THROW(NumeroLancamento(10000000000LL), RecusaContabilizacao);
}

TEST_F(PendentesTest, EntryRowAndMarkerOfARegistration) {
    estado.origem = "PM";
    estado.proximoNumero = 5;
    // The third decimal is there to show rounding: 1234.567 is stored as 1234.57. The returned
    // number is the key that ties the history lines and marker to this entry.
    const QString numero = InsereLancamentoPendente(estado, lanc(Money::parse("1234.567").value()));
    EXPECT_EQ(numero, "0000000005");
    db::Recordset fonte =
        linha({"CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "TipoDocumento", "Serie", "Numero", "Aplicacao",
               "Categoria"},
              {"U1", "F", "00001", "NF        ", "1  ", "123", "OBRA1", "07"});
    GravaHistoricoMarcador(estado, fonte, numero, "NF        ", "1  ", "123", "   ", "PEDIDO 77");
    EXPECT_EQ(estado.proximoNumero, 6);
    EXPECT_EQ(estado.lancamentos, 1);
    // The entry date is the run date, 20240401, and the registration date comes from the document,
    // 20240310. The batch date starts as eight zeros and the batch flag as a blank.
    EXPECT_EQ(consulta("SELECT NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, CT_CONTRA_PARTIDA, FLAG_DEB_CRED, "
                       "ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, MOEDA, VALOR_LANC_CONT, DATA_LANC_CONT, DATA_CAD_LANC, "
                       "DATA_CONT_LOTE, FLAG_CONT_LOTE FROM CTBALCON"),
              test::ComoDevolvidoLinhas(banco(), "0000000005|001  |1110100001 |           |D|PM|G|R$|1234.57|20240401|20240310|00000000| "));
    EXPECT_EQ(consulta("SELECT CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, TIPOEMPRESA, CODIGOEMPRESA, NUMERO, "
                       "CODIGOCATEGORIA FROM CTBDOCUMENTOP"),
              test::ComoDevolvidoLinhas(banco(), "U1|0000000005|F|00001|123     |07"));
    // One newline means two history lines: the name and reference padded to 55, then "PEDIDO 77".
    EXPECT_EQ(linhas("0000000005").count('\n'), 1);
}

// A negative amount and an overlong document number are both refused before any insert, so the
// count stays zero after the two attempts.
TEST_F(PendentesTest, RefusedEntriesWriteNothing) {
    estado.origem = "PM";
    EXPECT_THROW(InsereLancamentoPendente(estado, lanc(Money::parse("-0.01").value())), RecusaContabilizacao);
    LancamentoPendente longo = lanc();
    longo.numeroDocumento = "12345678901"; // one past the column
    EXPECT_THROW(InsereLancamentoPendente(estado, longo), RecusaContabilizacao);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
}

// The lock is a single row under the file name CTBALCON, with the holding program padded to 40.
// Changing company and program does not get round it; once released, the row is gone and the other
// program can take it.
TEST_F(PendentesTest, TheLockIsOneForTheWholeDatabase) {
    EXPECT_EQ(TomaTravaContabilizacao(ProgramaContabilizacao), Trava::Tomada);
    EXPECT_EQ(consulta("SELECT ALOCK_ARQUIVO, ALOCK_PROGRAMA FROM GRLALOCK"),
              test::ComoDevolvidoLinhas(banco(), "CTBALCON|" + ProgramaContabilizacao.leftJustified(40)));
    // Any program, any company: busy, and the holder is named.
    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(TomaTravaContabilizacao(ProgramaLancamentoAuxiliar), Trava::Ocupada);
    EXPECT_TRUE(MsgContabilizacaoEmUsoPor().startsWith(MsgContabilizacaoEmUso));
    EXPECT_TRUE(MsgContabilizacaoEmUsoPor().contains(sessao().UsuarioMatricula.trimmed()));
    LiberaTravaContabilizacao();
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "0"));
    EXPECT_EQ(TomaTravaContabilizacao(ProgramaLancamentoAuxiliar), Trava::Tomada);
}

// A missing row and a blank account both come back as SemConta. AAR and PR read the two variation
// accounts filled in below; AR finds none. For a category, a row for the application decides even
// when its account is blank, and the category's own account serves only when there is no such row,
// as with 07/OBRA2.
TEST_F(PendentesTest, AccountLookups) {
    sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CONTA) VALUES ('F', '00001', '2110100001'), "
        "('F', '00002', '   ')");
    sql("INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, CCVMAtivAReal, CCVMPassReal) "
        "VALUES ('01', 'F', '00001', '3110100001', '3110100004')");
    sql("INSERT INTO Categoria (Codigo, ContaContabil) VALUES ('07', '4110100007'), ('08', '4110100008')");
    sql("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, ContaContabilC, ContaContabilD) "
        "VALUES ('01', '07', 'OBRA1', '5110100001', '   ')");
    // The lookups run while this table is being built, so the inserts have to stand above it.
    struct Caso {
        QString obtido, esperado;
    } casos[] = {
        {ObtemContaContabilCFT("F", "00001"), "2110100001"},
        {ObtemContaContabilCFT("F", "00002"), SemConta},
        {ObtemContaContabilCFT("C", "00001"), SemConta},
        {ObtemContaVariacaoCFT("F", "00001", "AAR"), "3110100001"},
        {ObtemContaVariacaoCFT("F", "00001", "PR"), "3110100004"},
        {ObtemContaVariacaoCFT("F", "00001", "AR"), SemConta},
        {ObtemContaVariacaoCFT("F", "00003", "AAR"), SemConta},
        // The row's blank debit account wins over the category's own.
        {ObtemContaCategoriaAplicacao("07", "OBRA1", "D"), SemConta},
        {ObtemContaCategoriaAplicacao("07", "OBRA1", "R"), "5110100001"},
        {ObtemContaCategoriaAplicacao("07", "OBRA2", "D"), "4110100007"},
        {ObtemContaCategoriaAplicacao("08", "OBRA1", "D"), "4110100008"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

TEST_F(PendentesTest, DocumentDatesAndTheLatestVariation) {
    sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
        "Numero, Emissao) VALUES ('01', 'U1', 'C', '00009', 'DP', '1', '55', '2024-01-05 00:00:00')");
    // A receivables document is found whatever party is asked for.
    EXPECT_EQ(ObtemEmissaoDocumento("RV", "U1", "DP", "X", "99999", "55", "1"), "20240105");
    // The same document asked for under PV gives no date, because the origin decides where it is
    // looked up.
    EXPECT_EQ(ObtemEmissaoDocumento("PV", "U1", "DP", "C", "00009", "55", "1"), SemData);
    EXPECT_EQ(ObtemUltimaVariacaoDocumento("RV", "U1", "DP", "", "", "55", "1", "OBRA1"), SemData);
    estado.origem = "RV";
    db::Recordset fonte = linha({"CodigoUnidade", "TipoDocumento", "Serie", "Numero", "Aplicacao"},
                                {"U1", "DP", "1", "55", "OBRA1"});
    // The month ends are deliberately out of order: February is written last but March must be
    // returned, so the lookup has to take the latest date and not the newest marker.
    for (QDate fim : {QDate(2024, 1, 31), QDate(2024, 3, 31), QDate(2024, 2, 29)}) {
        estado.fimJanela = QDateTime(fim, QTime(23, 59, 59));
        // The number is taken from the state again on each pass, so each marker gets the number
        // then current. No entry row is needed for the variation date to be found.
        GravaHistoricoMarcador(estado, fonte, NumeroLancamento(estado.proximoNumero), "DP", "1", "55", "   ", "X");
    }
    EXPECT_EQ(ObtemUltimaVariacaoDocumento("RV", "U1", "DP", "", "", "55", "1", "OBRA1"), "20240331");
}

} // namespace
