#include "accounting/posting/OrigemPagarReceberTeste.h"

#include "accounting/posting/VerificaContabilizacao.h"
#include "platform/db/DbError.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::OrigemPagarReceberFixture;

namespace {

class OrigemRegistrosTest : public OrigemPagarReceberFixture {
protected:
    void SetUp() override {
        OrigemPagarReceberFixture::SetUp();
        // Share OBRA1 has its own debit account; OBRA2 falls back to the category's.
        sql("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, ContaContabilC, ContaContabilD) "
            "VALUES ('01', '01', 'OBRA1', '3110100009', '4110100009')");
        estado.ultimaData["PM"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        estado.ultimaData["RM"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        estado.contas = {{"CCIRRFP", "2150100001 "}, {"HISTIRRFP", "020"}, {"CCISSP", "2150100006 "}, {"HISTISSP", "020"}, {"CCIRRFR", "1150100001 "}, {"HISTIRRFR", "020"}, {"CCRURALP", "2150100007 "}, {"HISTRURALP", "020"}};
    }

    // A payables document of NF/1/<numero> from supplier F00001, in two
    // instalments shared between the applications OBRA1 and OBRA2 (60/40).
    void documentoPagar(const QString& numero, const QString& chegada, const QString& moeda = "R$",
                        const QString& manual = "M", const QString& documento = "NF        ",
                        const QString& categoria = "01") {
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Historico, Manual) VALUES ('01', 'U1', 'F', '00001', ?, '1', ?, "
            "'2024-03-05 00:00:00', ?, ?, 'PEDIDO 77', ?)",
            {documento, numero, chegada, moeda, manual});
        const char* parcelas[][5] = {{"01", "600", "9", "3", "1.5"}, {"02", "400", "6", "2", "1"}};
        for (const auto& p : parcelas) {
            sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                "Numero, Parcela, Valor, ValorIRRF, ValorISS, ValorRURAL) VALUES ('01', 'U1', 'F', '00001', ?, '1', ?, "
                "?, ?, ?, ?, ?)",
                {documento, numero, p[0], p[1], p[2], p[3], p[4]});
            const Money v = *Money::parse(p[1]);
            const Money obra1 = v.multipliedBy(*Money::parse("0.6"));
            sql("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                "Serie, Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES "
                "('01', 'U1', 'F', '00001', ?, '1', ?, ?, 'OBRA1', ?, ?), "
                "('01', 'U1', 'F', '00001', ?, '1', ?, ?, 'OBRA2', ?, ?)",
                {documento, numero, p[0], categoria, obra1, documento, numero, p[0], categoria, v - obra1});
        }
    }
    // A receivables document DP/1/<numero> of client C00002, one instalment of 1,000.00.
    void documentoReceber(const QString& numero, const QVariant& manual, const QString& docRef = "") {
        sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Historico, Manual, DocRef) VALUES ('01', 'U2', 'C', '00002', "
            "'DP        ', '1', ?, '2024-03-12 00:00:00', '2024-03-14 00:00:00', 'R$', 'VENDA 9', ?, ?)",
            {numero, db::Param::fromVariant(manual), docRef});
        sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor, "
            "ValorIRRF, ValorCSLL) VALUES ('01', 'U2', 'DP        ', '1', ?, '01', 1000, 15, 10)",
            {numero});
        sql("INSERT INTO AplicacaoR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, "
            "CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U2', 'DP        ', '1', ?, '01', 'OBRA1', "
            "'01', 1000)",
            {numero});
    }

    ResultadoOrigem roda(const QString& origem, bool impostos) {
        estado.origem = origem;
        const SelecaoContabilizacao s = SelecaoRegistros(estado);
        db::Recordset rs = banco().snapshot(s.sql, s.params);
        return impostos ? ContabilizaRegistrosImpostos(estado, rs) : ContabilizaRegistros(estado, rs);
    }
};

TEST_F(OrigemRegistrosTest, PayablesShareAgainstThePartyWithTheTaxesWithheldAtRegistration) {
    documentoPagar("123", "2024-03-10 00:00:00");
    // IRRF at registration, ISS at payment, RURAL at registration.
    estado.impostos = {{"PerCPAIRRF", "R"}, {"PerCPAISS", "B"}, {"PerCPARURAL", "R"}};

    const ResultadoOrigem r = roda("PM", true);

    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(r.lancamentos, 10);
    // Per share: party C, share D, party D the taxes, each tax C; ISS is left
    // for the payment. Taxes are prorated 60/40 like the share.
    EXPECT_EQ(lancamentos(),
              "0000000001|2110100001|C|600.00|NF|123|20240310|F00001|U1|OBRA1\n"
              "0000000002|4110100009|D|600.00|NF|123|20240310|F00001|U1|OBRA1\n"
              "0000000003|2110100001|D|10.50|NF|123|20240310|F00001|U1|OBRA1\n"
              "0000000004|2150100001|C|9.00|NF|123|20240310|F00001|U1|OBRA1\n"
              "0000000005|2150100007|C|1.50|NF|123|20240310|F00001|U1|OBRA1\n"
              "0000000006|2110100001|C|400.00|NF|123|20240310|F00001|U1|OBRA2\n"
              "0000000007|4110100001|D|400.00|NF|123|20240310|F00001|U1|OBRA2\n"
              "0000000008|2110100001|D|7.00|NF|123|20240310|F00001|U1|OBRA2\n"
              "0000000009|2150100001|C|6.00|NF|123|20240310|F00001|U1|OBRA2\n"
              "0000000010|2150100007|C|1.00|NF|123|20240310|F00001|U1|OBRA2");
    EXPECT_EQ(saldos("CTBDOCUMENTOP"), "123 0.00");
    EXPECT_EQ(estado.proximoNumero, 11);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON WHERE ORIGEM_LANC_CONT = 'PM' AND MOEDA = 'R$' AND "
                 "CONTROLE_LANC_CONT = 'G' AND PLANO_CONTAS = '001  ' AND DATA_LANC_CONT = '20240401'"),
              "10");

    // The reference fills the first line; the tax total says what it is.
    const QString ref = QString("COMPRA DE MATERIAL  NF/1/123").leftJustified(55, ' ');
    EXPECT_EQ(historico("0000000001"), "01[" + ref + "]\n02[PEDIDO 77]");
    EXPECT_EQ(historico("0000000003"), "01[" + ref + "]\n02[IMP. RETIDOS NA FONTE PEDIDO 77]");
    EXPECT_EQ(historico("0000000004"),
              "01[" + QString("IRRF RETIDO  NF/1/123").leftJustified(55, ' ') + "]\n02[PEDIDO 77]");
    // One marker per entry, with the share's application and category.
    EXPECT_EQ(consulta("SELECT NRO_LANC_CONTABIL, CODIGOUNIDADE, TIPOEMPRESA || CODIGOEMPRESA, RTRIM(CODIGODOCUMENTO), "
                       "SERIE, NUMERO, CODIGOAPLICACAO, CODIGOCATEGORIA FROM CTBDOCUMENTOP "
                       "WHERE NRO_LANC_CONTABIL IN ('0000000001', '0000000010') ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "0000000001|U1|F00001|NF|1|123     |OBRA1|01\n"
                                                 "0000000010|U1|F00001|NF|1|123     |OBRA2|01"));
    EXPECT_EQ(linhasDe("CTBDOCUMENTOP"), 10);
}

TEST_F(OrigemRegistrosTest, WithoutTaxesAtRegistrationOnlyTheTwoEntriesPerShare) {
    documentoPagar("123", "2024-03-10 00:00:00");
    estado.impostos = {{"PerCPAIRRF", "B"}, {"PerCPAISS", "B"}};
    // The operation with taxes writes no tax entry when none is flagged 'R';
    // the one without taxes ignores the flags.
    for (bool impostos : {true, false}) {
        SCOPED_TRACE(impostos);
        sql("DELETE FROM CTBALCON");
        sql("DELETE FROM CTBALCHI");
        estado.proximoNumero = 1;
        if (!impostos) estado.impostos = {{"PerCPAIRRF", "R"}};
        EXPECT_EQ(roda("PM", impostos).lancamentos, 4);
        EXPECT_EQ(consulta("SELECT RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + " "
                                                                                                                              "FROM CTBALCON ORDER BY NRO_LANC_CONTABIL"),
                  test::ComoDevolvidoLinhas(banco(), "2110100001|C|600.00\n4110100009|D|600.00\n2110100001|C|400.00\n4110100001|D|400.00"));
    }
}

TEST_F(OrigemRegistrosTest, TheSelectionTakesOnlyPostableDocumentsOfTheWindow) {
    documentoPagar("100", "2024-03-10 00:00:00");                                // taken
    documentoPagar("101", "2024-02-29 12:00:00");                                // the day of the last posting
    documentoPagar("102", "2024-04-01 00:00:00");                                // after the final date
    documentoPagar("103", "2024-03-10 00:00:00", "R$", "A");                     // not typed in the module
    documentoPagar("104", "2024-03-10 00:00:00", "R$", "M", "XX        ");       // type not posted
    documentoPagar("105", "2024-03-10 00:00:00", "R$", "M", "NF        ", "02"); // advance category
    sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
        "Numero, Chegada, Moeda, Manual) VALUES ('02', 'U1', 'F', '00001', 'NF        ', '1', '106', "
        "'2024-03-10 00:00:00', 'R$', 'M')"); // another company

    roda("PM", false);
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "N") +
                 " FROM (SELECT DISTINCT RTRIM(NRO_DOC_CONTABIL) AS N FROM CTBALCON) T"),
              "100");

    // With the issue date chosen the window reads that column: 101..105 were
    // issued on 5 March as well, but only 100 qualifies otherwise.
    sql("DELETE FROM CTBALCON");
    sql("DELETE FROM CTBDOCUMENTOP");
    estado.colunaAtualPM = estado.colunaAnteriorPM = "DOCUMENTOP.EMISSAO";
    roda("PM", false);
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "N") +
                 " FROM (SELECT DISTINCT RTRIM(NRO_DOC_CONTABIL) || ' ' || DATA_CAD_LANC AS N FROM CTBALCON "
                 "ORDER BY N) T"),
              "100 20240305,101 20240305,102 20240305");
}

TEST_F(OrigemRegistrosTest, ReceivablesSwapEverySide) {
    documentoReceber("77", "M");
    documentoReceber("78", QVariant(), "PEDIDO    "); // an order's document without a mark is taken too
    documentoReceber("79", QVariant(), "OUTRO     "); // any other is not
    estado.impostos = {{"PerCRBIRRF", "R"}, {"PerCRBCSLL", "B"}, {"PerCPARURAL", "R"}};

    EXPECT_EQ(roda("RM", true).lancamentos, 8);

    // Share C, party D, party C the taxes, IRRF D; never RURAL on receivables.
    EXPECT_EQ(consulta("SELECT NRO_LANC_CONTABIL, RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + ", "
                                                                                                                                             "RTRIM(NRO_DOC_CONTABIL), DATA_CAD_LANC, TIPO_EMPRESA || COD_EMPRESA FROM CTBALCON "
                                                                                                                                             "ORDER BY NRO_LANC_CONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "0000000001|3110100009|C|1000.00|77|20240312|C00002\n"
                                                 "0000000002|1120100002|D|1000.00|77|20240312|C00002\n"
                                                 "0000000003|1120100002|C|15.00|77|20240312|C00002\n"
                                                 "0000000004|1150100001|D|15.00|77|20240312|C00002\n"
                                                 "0000000005|3110100009|C|1000.00|78|20240312|C00002\n"
                                                 "0000000006|1120100002|D|1000.00|78|20240312|C00002\n"
                                                 "0000000007|1120100002|C|15.00|78|20240312|C00002\n"
                                                 "0000000008|1150100001|D|15.00|78|20240312|C00002"));
    EXPECT_EQ(saldos("CTBDOCUMENTOR"), "77 0.00\n78 0.00");
    EXPECT_EQ(consulta("SELECT CODIGOUNIDADE, RTRIM(CODIGODOCUMENTO), SERIE, NUMERO, CODIGOAPLICACAO, CODIGOCATEGORIA "
                       "FROM CTBDOCUMENTOR WHERE NRO_LANC_CONTABIL = '0000000004'"),
              test::ComoDevolvidoLinhas(banco(), "U2|DP|1|77      |OBRA1|01"));
}

TEST_F(OrigemRegistrosTest, ForeignCurrencyDocumentsAreConvertedAtTheirDate) {
    documentoPagar("123", "2024-03-10 00:00:00", "US$");
    cotacao("US$", "20240301", "5.0000");
    cotacao("US$", "20240311", "9.0000"); // after the document: not used
    estado.impostos = {{"PerCPAIRRF", "R"}};

    roda("PM", true);

    EXPECT_EQ(consulta("SELECT RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + ", MOEDA "
                                                                                                                          "FROM CTBALCON WHERE APLICACAO = 'OBRA1' ORDER BY NRO_LANC_CONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "2110100001|C|3000.00|R$\n4110100009|D|3000.00|R$\n2110100001|D|45.00|R$\n2150100001|C|45.00|R$"));
}

TEST_F(OrigemRegistrosTest, ANegativeAmountIsRefusedAndNothingIsWritten) {
    documentoPagar("123", "2024-03-10 00:00:00");
    documentoPagar("124", "2024-03-11 00:00:00");
    sql("UPDATE AplicacaoP SET Valor = -Valor WHERE Numero = '124'");
    estado.impostos = {{"PerCPAIRRF", "R"}};

    {
        // The run's transaction: the refusal rolls back what came before it.
        db::Transaction t(banco());
        try {
            roda("PM", true);
            ADD_FAILURE() << "posted a negative share";
        } catch (const RecusaContabilizacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8("Valor negativo (-600,00) no documento NF/1/124, "
                                                      "contabilização não efetuada."));
        }
        EXPECT_GT(linhasDe("CTBALCON"), 0); // NF/1/123 came first
    }
    EXPECT_EQ(linhasDe("CTBALCON") + linhasDe("CTBALCHI") + linhasDe("CTBDOCUMENTOP"), 0);
}

// A party or share without its account, or a tax account left blank, refuses
// the run naming it, instead of an entry without account.
TEST_F(OrigemRegistrosTest, AMissingAccountRefusesTheRunNamingIt) {
    struct Caso {
        const char* origem;
        const char* preparo;
        bool impostos;
        const char* mensagem;
    } casos[] = {
        {"PM", "UPDATE SUPAEMPR SET AEMPR_CONTA = ' ' WHERE AEMPR_CODIGO = '00001'", false,
         "Conta contábil do participante F 00001 não cadastrada, documento NF/1/123 não contabilizado."},
        {"RM", "DELETE FROM SUPAEMPR WHERE AEMPR_CODIGO = '00002'", false,
         "Conta contábil do participante C 00002 não cadastrada, documento DP/1/77 não contabilizado."},
        {"PM", "UPDATE Categoria SET ContaContabil = NULL WHERE Codigo = '01'", false,
         "Conta contábil da categoria 01 e aplicação OBRA2 não cadastrada, documento NF/1/123 não contabilizado."},
        {"PM", "UPDATE Categoria SET ContaContabil = ContaContabil", true,
         "Conta Contábil para IRRF (CCIRRFP) não foi parametrizada, documento NF/1/123 não contabilizado."},
    };
    estado.impostos = {{"PerCPAIRRF", "R"}};
    estado.contas["CCIRRFP"] = QString(11, ' ');
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each case is undone with its transaction.
        db::Transaction t(banco());
        if (QString(c.origem) == "PM") documentoPagar("123", "2024-03-10 00:00:00");
        else documentoReceber("77", "M");
        sql(c.preparo);
        try {
            roda(c.origem, c.impostos);
            ADD_FAILURE() << "posted without an account";
        } catch (const RecusaContabilizacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Instalments of the window's documents that the selection cannot take (no
// share, a share of an unknown category) are counted by the checks and listed
// by the run, which writes nothing.
TEST_F(OrigemRegistrosTest, InstalmentsTheSelectionCannotTakeAreListedAndRefuseTheRun) {
    documentoPagar("123", "2024-03-10 00:00:00");
    documentoPagar("124", "2024-03-10 00:00:00");
    sql("DELETE FROM AplicacaoP WHERE Numero = '124'");
    documentoPagar("125", "2024-03-11 00:00:00", "R$", "M", "NF        ", "07");
    documentoPagar("126", "2024-03-11 00:00:00", "R$", "M", "NF        ", "02"); // advance category: not posted here
    estado.origem = "PM";
    EXPECT_EQ(ContaDocumentosOrigem(estado), 3);
    {
        db::Transaction t(banco());
        try {
            roda("PM", false);
            ADD_FAILURE() << "posted leaving instalments behind";
        } catch (const RecusaContabilizacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8("Parcelas que não podem ser contabilizadas, nenhum lançamento "
                                                      "gravado:\n"
                                                      "NF/1/124 parcela 01: sem aplicação cadastrada\n"
                                                      "NF/1/124 parcela 02: sem aplicação cadastrada\n"
                                                      "NF/1/125 parcela 01: categoria 07 da aplicação OBRA1 não "
                                                      "cadastrada\n"
                                                      "NF/1/125 parcela 01: categoria 07 da aplicação OBRA2 não "
                                                      "cadastrada\n"
                                                      "NF/1/125 parcela 02: categoria 07 da aplicação OBRA1 não "
                                                      "cadastrada\n"
                                                      "NF/1/125 parcela 02: categoria 07 da aplicação OBRA2 não "
                                                      "cadastrada"));
        }
    }
    EXPECT_EQ(linhasDe("CTBALCON") + linhasDe("CTBDOCUMENTOP"), 0);
}

TEST_F(OrigemRegistrosTest, AnEmptySelectionWritesNothing) {
    const ResultadoOrigem r = roda("PM", true);
    EXPECT_TRUE(r.vazia);
    EXPECT_EQ(linhasDe("CTBALCON"), 0);
}

} // namespace
