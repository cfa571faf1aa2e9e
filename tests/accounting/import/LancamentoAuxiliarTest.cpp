/*
 * Exercises the checking, saving, deleting, listing and browsing of auxiliary accounting entries
 * against a seeded database. Typed fields first go through validation, which normalises them in
 * place or returns a refusal. The insert, alter and delete functions then take the validated
 * fields, and the tests read the tables back to compare rows, log lines and leftover locks.
 * Several tests change a row between validation and saving, to show that the saving step checks
 * again. Entry numbers in the expectations follow from the order of inserts within each test, so
 * adding an insert shifts them.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/common/ModCTB.h"
#include "accounting/import/LancamentoAuxiliar.h"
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

// Holds the master data that one valid entry needs, plus near misses (inactive, closed, wrong
// grade, wrong unit) that each trip one check. Tests start from campos() and change a field or
// two, so a refusal can be traced to that change.
class LancamentoAuxiliarTest : public ContabilFixture {
protected:
    // The inserts below rely on the base fixture's connection, so its set-up has to run first.
    void SetUp() override {
        ContabilFixture::SetUp();
        // February 2024 is closed for import and March is the current month. The typed date of 15
        // March passes, while 29 February, the closing day itself, is refused.
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
            "VALUES ('01', '2024-03-01 00:00:00', '2024-02-29 00:00:00', '001')");
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$')");
        // Two active grade 5 accounts serve as entry account and counterpart. The other two exist
        // to be refused: 1100000000 for its grade of 2, and 1110100009 because INATIVA is 'S'.
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, INATIVA) VALUES "
            "('01', '001', '1110100001', 'CAIXA', 'D', '5', 'N'), "
            "('01', '001', '2110100001', 'FORNECEDORES', 'C', '5', 'N'), "
            "('01', '001', '1100000000', 'ATIVO CIRCULANTE', 'D', '2', 'N'), "
            "('01', '001', '1110100009', 'INATIVA', 'D', '5', 'S')");
        sql("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'U1', 'MATRIZ')");
        // One open application, one closed on 15 March 2024, one flagged closed with an all-zero
        // date, and one that is open but, by the next insert, allowed only under another unit.
        sql("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES "
            "('OBRA1', 'OBRA UM', 'N', NULL), ('FECHADA', 'FECHADA', 'S', '20240315'), "
            "('SEMDATA', 'SEM DATA', 'S', '00000000'), ('OUTRAUN', 'OUTRA', 'N', NULL)");
        // Permission is held per company, unit and application. OUTRAUN is granted under U2, so an
        // entry typed for U1 is refused even though the application exists.
        sql("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) VALUES "
            "('01', 'U1', 'OBRA1', 'S'), ('01', 'U1', 'FECHADA', 'S'), ('01', 'U1', 'SEMDATA', 'S'), "
            "('01', 'U2', 'OUTRAUN', 'S')");
        // Status IN is the one marked inactive. The second supplier below carries it, which
        // produces a warning and not a refusal.
        sql("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('IN', 'S')");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES "
            "('F', '00001', 'FORNECEDOR UM', 'AT'), ('F', '00002', 'FORNECEDOR PARADO', 'IN')");
        // NF raises no warning. RG, with sign 3 and type 2, raises two: one about its sign and one
        // about its type.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Tipo, Codigohist) VALUES "
            "('01', 'NF', 'NOTA FISCAL', '1', '1', '001'), ('01', 'RG', 'REGISTRO', '3', '2', NULL)");
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'COMPRA A PRAZO')");
    }

    // A valid new entry, as typed.
    CamposAuxiliar campos() {
        // The values are left in raw typed form on purpose: lower case, a two-digit year, an
        // unpadded company code, and a history containing an apostrophe and a bar. Validation has
        // something to normalise in nearly every field.
        CamposAuxiliar c;
        c.plano = "001";
        c.origem = "ax";
        c.data = "150324";
        c.conta = "1110100001";
        c.unidade = "U1";
        c.aplicacao = "OBRA1";
        c.tipoEmpresa = "F";
        c.codigoEmpresa = "1";
        c.documento = "NF";
        c.numeroDocumento = "4711";
        c.valor = "1234,5";
        c.sinal = "d";
        c.historico = "COMPRA D'AGUA|GAS";
        c.contraPartida = "2110100001";
        return c;
    }
    // Validated, or the refusal's message.
    QString valida(CamposAuxiliar& c) {
        // A new checker is built for each call, so nothing it may hold carries over from one
        // validation to the next. The fields do carry over, since c is changed in place.
        VerificacaoAuxiliar v("01");
        // Warnings arrive through the callback while validation goes on; a refusal is the return
        // value. The list is not cleared between calls, so a test that validates twice sees the
        // warnings of both.
        const RecusaAux r = v.valida(c, [this](const QString& t) { avisos << t; });
        return r ? r->mensagem : QString();
    }
    // Takes a copy, so the caller's fields stay as typed. The check is an EXPECT because a
    // function returning a value can't use ASSERT; after an unexpected refusal the test carries on
    // with partly processed fields.
    CamposAuxiliar validado(CamposAuxiliar c) {
        EXPECT_EQ(valida(c), "");
        return c;
    }
    // Gives all rows as one text, with columns parted by a bar and rows by a line break, which is
    // the shape of the expected strings below.
    QString consulta(const QString& q) { return test::Tabela(banco(), q); }
    QStringList avisos;
};

// Codes come back filled to their column widths: 8 places for the unit, 15 for the application, 10
// for the document and its number. These padded forms are what the insert test later finds in the
// table.
TEST_F(LancamentoAuxiliarTest, ValidationNormalisesTheFields) {
    CamposAuxiliar c = validado(campos());
    EXPECT_EQ(c.origem, "AX");
    // The six typed digits 150324 gain their century and become 15032024, still in day, month,
    // year order. The table stores the reverse order, 20240315.
    EXPECT_EQ(c.data, "15032024");
    EXPECT_EQ(c.unidade, "U1      ");
    EXPECT_EQ(c.aplicacao, "OBRA1          ");
    // The company code is filled with zeros on the left to five places, so a typed 1 finds
    // supplier 00001.
    EXPECT_EQ(c.codigoEmpresa, "00001");
    EXPECT_EQ(c.documento, "NF        ");
    EXPECT_EQ(c.numeroDocumento, "4711      ");
    // The typed 1234,5 gains its thousands point and second decimal.
    EXPECT_EQ(c.valor, "1.234,50");
    EXPECT_EQ(c.sinal, "D");
    // The apostrophe becomes a space and the bar a slash, then the text is filled to 55 places.
    EXPECT_EQ(c.historico, QString("COMPRA D AGUA/GAS").leftJustified(55));
    EXPECT_TRUE(c.contraPartidaPedida);
    EXPECT_EQ(c.descricaoContraPartida, "FORNECEDORES");
    EXPECT_EQ(c.nomeEmpresa, "FORNECEDOR UM");
    EXPECT_EQ(c.moedaPlano, "R$");
    EXPECT_FALSE(c.existente);
    // No imported entry of the origin: the import closing date is the last one.
    EXPECT_EQ(c.ultimaDataImportada, "29022024235959");
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// Checks the exact wording of each refusal, including the uneven full stops, so a changed message
// text fails here.
TEST_F(LancamentoAuxiliarTest, FieldRefusals) {
    // Each row blocks the editing of its number for a different reason: 5 belongs to another
    // company, 6 has an exclusive origin, 7 has control G and 8 is already imported. Row 8 also
    // makes 20 March 2024 the last imported date of origin AY, which a later case runs into.
    sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, PLANO_CONTAS, ORIGEM_LANC_CONT, "
        "CONTROLE_LANC_CONT, DATA_CAD_LANC, FLAG_CONT_LOTE, DATA_CONT_LOTE) VALUES "
        "('0000000005', '02', 'U1', '001  ', 'AX', 'I', '20240301', ' ', '00000000'), "
        "('0000000006', '01', 'U1', '001  ', 'PM', 'G', '20240301', ' ', '00000000'), "
        "('0000000007', '01', 'U1', '001  ', 'AX', 'G', '20240301', ' ', '00000000'), "
        "('0000000008', '01', 'U1', '001  ', 'AY', 'I', '20240320', 'C', '20240401')");
    // Many cases sit right on a limit. A date equal to the closing day or to the last imported day
    // is refused, so a new entry must be later than both. Ten zeros have the right length but are
    // no account. The amount 1,005 has a third decimal, and 10000000000 is just above the largest
    // accepted 9999999999,99. The closed application is refused on 16 March, one day after its
    // closing.
    const struct {
        std::function<void(CamposAuxiliar&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](CamposAuxiliar& c) { c.linha = "99"; }, "Lançamento não cadastrado. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.linha = "123456789012"; }, "Lançamento não cadastrado. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.linha = "5"; }, "Número de Lançamento referente a outra empresa. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.linha = "6"; }, "Origem do Lançamento informado é exclusiva. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.linha = "7"; }, "Origem do Lançamento não permite alteração. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.linha = "8"; }, "Lançamento já foi importado, não permite alterações. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.plano = " "; }, "Código inválido, não pode estar em branco."},
        {[](CamposAuxiliar& c) { c.plano = "002"; }, "Plano de Contas não cadastrado. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.origem = "A"; }, "Código inválido, informa uma sigla com duas posições."},
        {[](CamposAuxiliar& c) { c.origem = "pm"; }, "Origem informada é exclusiva. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.data = ""; }, "Data inválida, não pode estar em branco"},
        {[](CamposAuxiliar& c) { c.data = "310224"; }, "Data inválida, formato incorreto"},
        {[](CamposAuxiliar& c) { c.data = "29022024"; }, "Data inválida, período Fechado. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.origem = "AY"; c.data = "20032024"; }, "20/03/2024 foi a ultima data importada. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.conta = "111010000"; },
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {[](CamposAuxiliar& c) { c.conta = "0000000000"; },
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {[](CamposAuxiliar& c) { c.conta = "1110100009"; },
         "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.conta = "1100000000"; }, "Grau da Conta é inválido. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.unidade = ""; }, "Unidade inválida. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.unidade = "U9"; }, "Unidade não cadastrada. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.aplicacao = ""; }, "Aplicação inválida. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.aplicacao = "OUTRAUN"; },
         "Aplicação não cadastrada ou sem permissão. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.aplicacao = "SEMDATA"; },
         "Aplicação já encerrada, mas sem data de encerramento. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.aplicacao = "FECHADA"; c.data = "16032024"; },
         "Aplicação já encerrada para esta data, data de encerramento 15/03/2024. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.tipoEmpresa = ""; }, "Tipo da Empresa inválido, não pode estar em branco"},
        {[](CamposAuxiliar& c) { c.tipoEmpresa = "X"; },
         "Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou "
         "O-Outros "},
        {[](CamposAuxiliar& c) { c.codigoEmpresa = "1A"; }, "Empresa inválida. Código deverá ser numérico"},
        {[](CamposAuxiliar& c) { c.codigoEmpresa = "9"; }, "Empresa não cadastrada. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.codigoEmpresa = "100001"; }, "Empresa não cadastrada. Verifique e corrija"},
        {[](CamposAuxiliar& c) { c.documento = ""; }, "Documento inválido. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.documento = "XX"; }, "Documento não cadastrado. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.valor = "0"; }, "Valor inválido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.valor = "-5"; }, "Valor inválido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.valor = "abc"; }, "Valor inválido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.valor = "1,005"; }, "Valor inválido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.valor = "10000000000"; }, "Valor excede o permitido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.sinal = ""; },
         "Sinal do valor do lançamento deverá ser informado, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.sinal = "X"; }, "Sinal do valor do lançamento inválido, verifique e corrija"},
        {[](CamposAuxiliar& c) { c.contraPartida = "1110100009"; },
         "Conta Contábil para contrapartida não cadastrada ou esta inativa. Verifique e corrija."},
        {[](CamposAuxiliar& c) { c.contraPartida = "1100000000"; },
         "Grau da Conta para contrapartida é inválido. Verifique e corrija."},
    };
    for (const auto& caso : casos) {
        // Starting afresh for each case keeps one change, or the normalised fields of an earlier
        // validation, from leaking into the next.
        CamposAuxiliar c = campos();
        caso.muda(c);
        // The message is also streamed so that a failure tells which case of the loop it was.
        EXPECT_EQ(valida(c), QString::fromUtf8(caso.mensagem)) << caso.mensagem;
    }
    // Refusals are handed back to the caller and not shown, so no message may have appeared after
    // the whole run.
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// The counterpart of the refusals: values just inside the limits. The closed application is still
// accepted on 15 March itself, and the amount may reach 9999999999,99.
TEST_F(LancamentoAuxiliarTest, AcceptedEdges) {
    const struct {
        std::function<void(CamposAuxiliar&)> muda;
        const char* nome;
    } casos[] = {
        {[](CamposAuxiliar& c) { c.origem = "MV"; }, "MV is a free origin here"},
        {[](CamposAuxiliar& c) { c.aplicacao = "FECHADA"; c.data = "15032024"; }, "on the closing day"},
        {[](CamposAuxiliar& c) { c.valor = "9999999999,99"; }, "the largest amount"},
        {[](CamposAuxiliar& c) { c.contraPartida = "21101"; }, "a short counterpart is none"},
        {[](CamposAuxiliar& c) { c.contraPartida = "1110100001"; }, "the entry's own account"},
    };
    for (const auto& caso : casos) {
        CamposAuxiliar c = campos();
        caso.muda(c);
        EXPECT_EQ(valida(c), "") << caso.nome;
    }
    // Acceptance alone doesn't show what became of the short account. It is emptied and no
    // counterpart is requested, so what was typed doesn't reach the table.
    CamposAuxiliar c = campos();
    c.contraPartida = "21101";
    EXPECT_EQ(valida(c), "");
    EXPECT_TRUE(c.contraPartida.isEmpty());
    EXPECT_FALSE(c.contraPartidaPedida);
}

// Supplier 2 is inactive and document RG has an unusual sign and type, yet the entry is accepted.
// The list comparison also fixes the order: company first, then document sign, then document type.
TEST_F(LancamentoAuxiliarTest, WarningsDoNotRefuse) {
    CamposAuxiliar c = campos();
    c.codigoEmpresa = "2";
    c.documento = "RG";
    EXPECT_EQ(valida(c), "");
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8("Atenção, Empresa Inativa."),
                                   QString::fromUtf8("Sinal do Documento não define movimentações."),
                                   QString::fromUtf8("Tipo do Documento específico para Registros.")}));
}

// Calls the account check by itself, because full validation refuses an empty sign. With the flag
// false the sign stays empty; with true it takes the C of account 2110100001.
TEST_F(LancamentoAuxiliarTest, SignFromTheAccountOnlyWhenInteractive) {
    VerificacaoAuxiliar v("01");
    CamposAuxiliar c = campos();
    c.sinal.clear();
    c.conta = "2110100001";
    // A false result means no refusal. ASSERT stops the test here, since the sign would prove
    // nothing if the account had been refused.
    ASSERT_FALSE(v.conta(c, false));
    EXPECT_EQ(c.sinal, "");
    ASSERT_FALSE(v.conta(c, true));
    EXPECT_EQ(c.sinal, "C");
    EXPECT_EQ(c.descricaoConta, "FORNECEDORES");
}

// Follows one insertion through all its tables: the two entries, their history lines, their log
// records and the lock.
TEST_F(LancamentoAuxiliarTest, InsertWithCounterpartWritesBothEntriesInOneGo) {
    const CamposAuxiliar c = validado(campos());
    // The second argument decides whether the counterpart is written. Other tests pass false with
    // the same validated fields and get a single entry.
    const GravacaoAuxiliar g = IncluiLancamentoAuxiliar(c, true);
    ASSERT_EQ(g.resultado, ResultadoAuxiliar::Gravado);
    EXPECT_EQ(g.numero, "0000000001");
    EXPECT_EQ(g.numeroContraPartida, "0000000002");
    // The second row mirrors the first: the account and counterpart columns are swapped and D
    // becomes C, while amount, date, document and company stay the same. Both start with a blank
    // import flag and a zero import date, so they are still open to change.
    EXPECT_EQ(consulta("SELECT NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, "
                       "CT_CONTRA_PARTIDA, FLAG_DEB_CRED, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, APLICACAO, MOEDA, "
                       "VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, CODIGOUNIDADE, "
                       "DATA_CONT_LOTE, FLAG_CONT_LOTE FROM CTBALCON ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), QString("0000000001|NF        |4711      |001  |1110100001 |2110100001 |D|AX|I|OBRA1          |R$|1234.5|"
                                                         "20240315|F|00001|01|U1      |00000000| \n"
                                                         "0000000002|NF        |4711      |001  |2110100001 |1110100001 |C|AX|I|OBRA1          |R$|1234.5|"
                                                         "20240315|F|00001|01|U1      |00000000| ")));
    // One distinct value over two rows means that both entries carry the same posting date.
    EXPECT_EQ(um("SELECT COUNT(DISTINCT DATA_LANC_CONT) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "1"));
    // The history is a varying-width column written filled to its 55 places.
    const QString hist = "COMPRA D AGUA/GAS|55";
    EXPECT_EQ(consulta("SELECT NRO_LANC_CONTABIL, UNIDADE, LN_LANC_CONTABIL, RTRIM(HIST_LANC_CONTABIL), "
                       "LENGTH(HIST_LANC_CONTABIL) FROM CTBALCHI ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "0000000001|U1      |01|" + hist + "\n0000000002|U1      |01|" + hist));
    // The insertion is logged as type 5 and its counterpart as type 6, whose text also names the
    // main entry's number. The company code and the date stand side by side without a separator,
    // hence 0000115/03/2024 for code 00001 and 15/03/2024.
    EXPECT_EQ(consulta("SELECT TipoOperacao, TRIM(Operacao), TRIM(Descricao), TRIM(CodigoMatricula) FROM LOGCONTABIL "
                       "ORDER BY TipoOperacao"),
              test::ComoDevolvidoLinhas(banco(), QString::fromUtf8("5|INCLUSÃO DE LANC. AUXILIAR 01/0000000001|U1/OBRA1/F-0000115/03/2024/1.234,50 D|ANA\n"
                                                                   "6|INCLUSÃO DE CONTRAPARTIDA  01/0000000002|Lançamento: 0000000001 "
                                                                   "U1/OBRA1/F-0000115/03/2024/1.234,50 D|ANA")));
    // The lock row taken for the insertion must be gone once it has succeeded.
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "0"));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(LancamentoAuxiliarTest, InsertWithoutCounterpartLeavesItsColumnBlank) {
    // The highest number belongs to another company and another origin. The new entry still gets
    // 42, so numbering runs across companies.
    sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, ORIGEM_LANC_CONT) "
        "VALUES ('0000000041', '02', 'X', 'PM')");
    CamposAuxiliar c = validado(campos());
    c.contraPartidaPedida = false;
    const GravacaoAuxiliar g = IncluiLancamentoAuxiliar(c, false);
    EXPECT_EQ(g.numero, "0000000042");
    EXPECT_EQ(g.numeroContraPartida, "");
    // The brackets make the blanks visible: the column holds eleven spaces, its full width, and
    // not NULL or an empty text.
    EXPECT_EQ(um("SELECT '[' || CT_CONTRA_PARTIDA || ']' FROM CTBALCON WHERE NRO_LANC_CONTABIL = '0000000042'"),
              test::ComoDevolvidoLinhas(banco(), "[" + QString(11, ' ') + "]"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "2"));
}

TEST_F(LancamentoAuxiliarTest, ABusyLockRefusesInsertAndDeleteAndWritesNothing) {
    // Stands for another user holding the lock on CTBALCON. Insert and delete then report
    // TravaOcupada as a result and don't throw.
    sql("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
        "VALUES ('CTBALCON', ' ', 'OUTRO', 'ZEKOCTBCONT')");
    CamposAuxiliar c = validado(campos());
    EXPECT_EQ(IncluiLancamentoAuxiliar(c, true).resultado, ResultadoAuxiliar::TravaOcupada);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
    // The lock is lifted just long enough to create the entry that the delete below will try to
    // remove.
    sql("DELETE FROM GRLALOCK");
    const QString numero = IncluiLancamentoAuxiliar(c, false).numero;
    sql("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
        "VALUES ('CTBALCON', ' ', 'OUTRO', 'ZEKOCTBCONT')");
    // Setting the number is what turns these fields from a new entry into a reference to a stored
    // one.
    c.linha = numero;
    EXPECT_EQ(ExcluiLancamentoAuxiliar(c).resultado, ResultadoAuxiliar::TravaOcupada);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "1"));
    // An alteration takes no lock.
    c = validado(c);
    c.valor = "10";
    // The changed amount is validated again before saving, since the typed text has to be read
    // into the parsed amount too.
    c = validado(c);
    AlteraLancamentoAuxiliar(c);
    EXPECT_EQ(um("SELECT VALOR_LANC_CONT FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "10"));
    // The other user's lock row must survive the alteration, which neither needs it gone nor
    // removes it.
    EXPECT_EQ(um("SELECT TRIM(ALOCK_MATRICULA) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "OUTRO"));
}

TEST_F(LancamentoAuxiliarTest, AFailedInsertLeavesNothingAndReleasesTheLock) {
    // The counterpart's history line meets a row already there: the whole insertion goes.
    sql("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL) "
        "VALUES ('01', 'U1', '0000000002', '01', 'ORFA')");
    const CamposAuxiliar c = validado(campos());
    EXPECT_THROW(IncluiLancamentoAuxiliar(c, true), db::DbError);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
    // The one row left is the orphan planted above; the main entry's history line was undone with
    // the rest.
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCHI"), test::ComoDevolvidoLinhas(banco(), "1"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL"), test::ComoDevolvidoLinhas(banco(), "0"));
    // The lock must be released on failure as well, or every later insert and delete would find it
    // busy.
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "0"));
}

// The entry is addressed by a typed 1, but the log must show the full ten digits 0000000001.
// Emptying the counterpart field blanks the column on this entry and leaves the second entry
// alone.
TEST_F(LancamentoAuxiliarTest, AlterationChangesTheEntryAndLogsTheWholeNumber) {
    const CamposAuxiliar c0 = validado(campos());
    const QString numero = IncluiLancamentoAuxiliar(c0, true).numero;
    CamposAuxiliar c = campos();
    c.linha = "1";
    c.valor = "99,90";
    c.sinal = "C";
    c.historico = "NOVO TEXTO";
    c.contraPartida = "";
    c = validado(c);
    EXPECT_TRUE(c.existente);
    AlteraLancamentoAuxiliar(c);
    EXPECT_EQ(consulta("SELECT VALOR_LANC_CONT, FLAG_DEB_CRED, '[' || CT_CONTRA_PARTIDA || ']', CONTROLE_LANC_CONT "
                       "FROM CTBALCON WHERE NRO_LANC_CONTABIL = '0000000001'"),
              test::ComoDevolvidoLinhas(banco(), "99.9|C|[" + QString(11, ' ') + "]|I"));
    EXPECT_EQ(um("SELECT TRIM(HIST_LANC_CONTABIL) FROM CTBALCHI WHERE NRO_LANC_CONTABIL = '0000000001'"),
              test::ComoDevolvidoLinhas(banco(), "NOVO TEXTO"));
    // The counterpart is an entry of its own: untouched.
    EXPECT_EQ(um("SELECT VALOR_LANC_CONT FROM CTBALCON WHERE NRO_LANC_CONTABIL = '0000000002'"), test::ComoDevolvidoLinhas(banco(), "1234.5"));
    EXPECT_EQ(um("SELECT Operacao FROM LOGCONTABIL WHERE TipoOperacao = '7'"),
              test::ComoDevolvidoLinhas(banco(), QString::fromUtf8("ALTERAÇÃO DE LANC. AUXILIAR 01/") + numero));
}

TEST_F(LancamentoAuxiliarTest, AlterationOfAnEntryImportedMeanwhileIsRefused) {
    const CamposAuxiliar c0 = validado(campos());
    IncluiLancamentoAuxiliar(c0, false);
    CamposAuxiliar c = campos();
    c.linha = "1";
    c = validado(c);
    // Simulates an import that runs after validation and before saving. Validating again would
    // refuse the entry at once, so the new amount is set by hand in both its typed and its parsed
    // form.
    sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = 'C'");
    c.valor = "1,00";
    c.valorLido = Money::fromInteger(1);
    // The exception is caught by hand, not with EXPECT_THROW, so that its message can be compared.
    // Any other exception type escapes and fails the test.
    try {
        AlteraLancamentoAuxiliar(c);
        FAIL() << "altered an imported entry";
    } catch (const RecusaGravacaoAuxiliar& r) {
        EXPECT_EQ(r.mensagem(), MsgLancamentoImportado);
    }
    // The old amount and the absence of a type 7 log record show that the refusal came with
    // nothing written.
    EXPECT_EQ(um("SELECT VALOR_LANC_CONT FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "1234.5"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL WHERE TipoOperacao = '7'"), test::ComoDevolvidoLinhas(banco(), "0"));
}

TEST_F(LancamentoAuxiliarTest, AlterationUnderANewUnitWritesTheLineThere) {
    sql("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'U2', 'FILIAL')");
    // Without this permission the application OBRA1 would be refused under U2 and the alteration
    // would never be reached.
    sql("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) "
        "VALUES ('01', 'U2', 'OBRA1', 'S')");
    IncluiLancamentoAuxiliar(validado(campos()), false);
    CamposAuxiliar c = campos();
    c.linha = "1";
    c.unidade = "U2";
    c.historico = "NA FILIAL";
    AlteraLancamentoAuxiliar(validado(c));
    EXPECT_EQ(um("SELECT CODIGOUNIDADE FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "U2      "));
    // History lines are kept by unit as well as number. Moving the entry to U2 adds a line there,
    // and the earlier line under U1 stays as it was.
    EXPECT_EQ(consulta("SELECT TRIM(UNIDADE), TRIM(HIST_LANC_CONTABIL) FROM CTBALCHI ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "U1|COMPRA D AGUA/GAS\nU2|NA FILIAL"));
}

// Entries 1 and 2 are a pair and 3 stands alone with the same contents. Deleting 1 must take 2
// with it but not 3, so matching on equal fields alone would not be enough.
TEST_F(LancamentoAuxiliarTest, DeletingTheMainEntryDeletesItsCounterpart) {
    IncluiLancamentoAuxiliar(validado(campos()), true);
    // Another entry, typed later, is left alone.
    IncluiLancamentoAuxiliar(validado(campos()), false);
    CamposAuxiliar c = campos();
    c.linha = "1";
    const GravacaoAuxiliar g = ExcluiLancamentoAuxiliar(validado(c));
    EXPECT_EQ(g.numeroContraPartida, "0000000002");
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "NRO_LANC_CONTABIL") + " FROM (SELECT NRO_LANC_CONTABIL FROM CTBALCON ORDER BY 1)"), test::ComoDevolvidoLinhas(banco(), "0000000003"));
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "NRO_LANC_CONTABIL") + " FROM (SELECT NRO_LANC_CONTABIL FROM CTBALCHI ORDER BY 1)"), test::ComoDevolvidoLinhas(banco(), "0000000003"));
    // Each deleted entry gets its own type 8 record, the main entry's first.
    EXPECT_EQ(consulta("SELECT TRIM(Operacao) FROM LOGCONTABIL WHERE TipoOperacao = '8' ORDER BY DataLog"),
              test::ComoDevolvidoLinhas(banco(), QString::fromUtf8("EXCLUSÃO DE LANC. AUXILIAR 01/0000000001\nEXCLUSÃO DE LANC. AUXILIAR 01/0000000002")));
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "0"));

    // Deleting a counterpart deletes it alone.
    IncluiLancamentoAuxiliar(validado(campos()), true);
    c = campos();
    c.linha = "5";
    EXPECT_EQ(ExcluiLancamentoAuxiliar(validado(c)).numeroContraPartida, "");
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "NRO_LANC_CONTABIL") + " FROM (SELECT NRO_LANC_CONTABIL FROM CTBALCON ORDER BY 1)"), test::ComoDevolvidoLinhas(banco(), "0000000003,0000000004"));
}

TEST_F(LancamentoAuxiliarTest, AnImportedCounterpartKeepsItsMainEntry) {
    IncluiLancamentoAuxiliar(validado(campos()), true);
    CamposAuxiliar c = campos();
    c.linha = "1";
    c = validado(c);
    // Only the counterpart is marked as imported, and after validation, so the main entry itself
    // gives no reason to refuse. The deletion must still be refused as a whole, leaving both
    // entries, both history lines and no lock.
    sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = 'C' WHERE NRO_LANC_CONTABIL = '0000000002'");
    EXPECT_THROW(ExcluiLancamentoAuxiliar(c), RecusaGravacaoAuxiliar);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "2"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCHI"), test::ComoDevolvidoLinhas(banco(), "2"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOGCONTABIL WHERE TipoOperacao = '8'"), test::ComoDevolvidoLinhas(banco(), "0"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM GRLALOCK"), test::ComoDevolvidoLinhas(banco(), "0"));
}

TEST_F(LancamentoAuxiliarTest, GridListsEntriesWithoutTheirPartyAndSkipsTheOthers) {
    IncluiLancamentoAuxiliar(validado(campos()), true);
    // Of these four rows only 3 is listed: 4 has control G, 5 is already imported and 6 belongs to
    // another company. Row 3 has no history line and names a company that isn't registered, to
    // show that missing related data doesn't drop an entry.
    sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, PLANO_CONTAS, CONTA_CONTABIL, "
        "CT_CONTRA_PARTIDA, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, FLAG_CONT_LOTE, DATA_CONT_LOTE, DATA_CAD_LANC, "
        "DATA_LANC_CONT, TIPO_EMPRESA, COD_EMPRESA, VALOR_LANC_CONT, FLAG_DEB_CRED) VALUES "
        "('0000000003', '01', 'U1', '001  ', '1110100001 ', '           ', 'ZZ', 'I', ' ', '00000000', "
        "'20240316', '20240316', 'C', '00077', 5, 'D'), "
        "('0000000004', '01', 'U1', '001  ', '1110100001 ', ' ', 'CP', 'G', ' ', '00000000', '20240316', "
        "'20240316', 'C', '00077', 5, 'D'), "
        "('0000000005', '01', 'U1', '001  ', '1110100001 ', ' ', 'ZZ', 'I', 'C', '20240401', '20240316', "
        "'20240316', 'C', '00077', 5, 'D'), "
        "('0000000006', '02', 'U1', '001  ', '1110100001 ', ' ', 'ZZ', 'I', ' ', '00000000', '20240316', "
        "'20240316', 'C', '00077', 5, 'D')");
    // The mask shapes the displayed accounts: 1110100001 becomes 1.1.1.01.00001.
    sessao().EmpresaMascaraConta = "9.9.9.99.99999";
    const QList<LinhaGradeAuxiliar> g = LeGradeAuxiliares("01");
    // ASSERT, because the lines below index up to the third row.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].colunas.size(), 22);
    // Column 4 is compared with itself, so its value is left open here; the same goes for column
    // 18 below.
    EXPECT_EQ(g[0].colunas.mid(0, 17),
              (QStringList{"0000000001", "001", "AX", "15/03/2024", g[0].colunas[4], "1.1.1.01.00001", "CAIXA",
                           "2.1.1.01.00001", "FORNECEDORES", "U1", "OBRA1", "F 00001-FORNECEDOR UM", "NF", "4711", "D",
                           "1.234,50", "COMPRA D AGUA/GAS"}));
    // The last columns repeat date, accounts and amount in plain form, without mask or thousands
    // point.
    EXPECT_EQ(g[0].colunas.mid(17), (QStringList{"20240315", g[0].colunas[18], "1110100001", "2110100001", "1234,50"}));
    EXPECT_EQ(g[1].colunas[8], "CAIXA");
    EXPECT_EQ(g[2].colunas[0], "0000000003");
    // A blank counterpart stays ten spaces, with no mask dots in it.
    EXPECT_EQ(g[2].colunas[7], QString(10, ' '));
    EXPECT_EQ(g[2].colunas[11], "C 00077-");
    EXPECT_EQ(g[2].colunas[16], "");
}

TEST_F(LancamentoAuxiliarTest, BrowsingSkipsWhatIsNotListedAndWraps) {
    // For company 01 only 1 and 4 can be browsed. Number 2 has the exclusive origin PM, 3 belongs
    // to company 02 and 5 has control G.
    sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, "
        "FLAG_CONT_LOTE) VALUES ('0000000001', '01', 'U1', 'AX', 'I', ' '), ('0000000002', '01', 'U1', 'PM', 'I', ' '), "
        "('0000000003', '02', 'U1', 'AX', 'I', ' '), ('0000000004', '01', 'U1', 'MV', 'I', ' '), "
        "('0000000005', '01', 'U1', 'AX', 'G', ' ')");
    // Turns an empty result into a dash, so that finding nothing can be compared like a number.
    auto numero = [](const std::optional<LancamentoAuxiliarLido>& l) { return l ? l->numero : QString("-"); };
    // Going on from 1 skips 2 and 3 and reaches 4; going on from 4 passes over 5 and wraps round
    // to 1.
    EXPECT_EQ(numero(NavegaLancamentoAuxiliar("01", "0000000001", false)), "0000000004");
    EXPECT_EQ(numero(NavegaLancamentoAuxiliar("01", "0000000004", false)), "0000000001");
    EXPECT_EQ(numero(NavegaLancamentoAuxiliar("01", "0000000001", true)), "0000000004");
    // A company with a single listed entry wraps back to that same entry, while one with none
    // gives an empty result.
    EXPECT_EQ(numero(NavegaLancamentoAuxiliar("02", "0000000003", true)), "0000000003");
    EXPECT_EQ(numero(NavegaLancamentoAuxiliar("03", "0000000000", false)), "-");
}

} // namespace
