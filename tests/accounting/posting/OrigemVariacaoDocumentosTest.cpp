#include "accounting/posting/OrigemMovimentosFixture.h"

#include "accounting/posting/Pendentes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <map>

using namespace zeko;
using namespace zeko::accounting;

namespace {

// A supplier's invoice of USD 1,000.00 issued on 10/01/2024 (quotation 5.00) and
// a client's invoice of USD 500.00 of the same day; the plan keeps R$ (no
// quotation, so 1).
class OrigemVariacaoDocumentosTest : public test::OrigemMovimentosFixture {
protected:
    void SetUp() override {
        OrigemMovimentosFixture::SetUp();
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '020', 'VAR. CAMBIAL A REALIZAR'), "
            "('01', '021', 'VAR. CAMBIAL CLIENTES')");
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Contabiliza) VALUES ('01', 'NF', 'NOTA', 'S'), "
            "('01', 'NX', 'NAO CONTABILIZA', 'N')");
        sql("INSERT INTO PARAMCONTAS (CODIGOEMP, PLANOCONTAS, CCVMAtivAReal, CCVMPassAReal, HISTVMAtivAReal, "
            "HISTVMPassAReal) VALUES ('01', '001', '3110100001', '3110200001', '020', '021')");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CONTA) VALUES ('F', '00001', '2110100001'), "
            "('C', '00002', '1120100001'), ('F', '00003', NULL)");
        cotacao("USD", "20240110", "5.00");
        cotacao("USD", "20240131", "5.20");
        cotacao("USD", "20240229", "5.00");
        pagar("NF", "100", "F", "00001", {{"01", "OBRA1", "1000.00"}});
        receber("NF", "200", {{"01", "OBRA1", "500.00"}});
    }
    struct Parte {
        const char* parcela;
        const char* aplicacao;
        const char* valor;
        QDate recebimento = {};
    };
    void pagar(const QString& doc, const QString& numero, const QString& tipo, const QString& codigo,
               const std::vector<Parte>& partes, const QString& moeda = "USD") {
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Historico) VALUES ('01', 'U1', ?, ?, ?, '1', ?, ?, ?, ?, 'IMPORTACAO')",
            {tipo, codigo, doc, numero, QDate(2024, 1, 10), QDate(2024, 1, 10), moeda});
        // An instalment is worth the sum of its shares.
        std::map<QString, std::pair<Money, QDate>> parcelas;
        for (const Parte& p : partes) {
            sql("INSERT INTO APLICACAOP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                "Serie, Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', ?, ?, ?, '1', ?, "
                "?, ?, '01', ?)",
                {tipo, codigo, doc, numero, p.parcela, p.aplicacao, *Money::parse(p.valor)});
            parcelas[p.parcela].first += *Money::parse(p.valor);
            parcelas[p.parcela].second = p.recebimento;
        }
        for (const auto& [parcela, v] : parcelas)
            sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                "Numero, Parcela, Valor, Recebimento) VALUES ('01', 'U1', ?, ?, ?, '1', ?, ?, ?, ?)",
                {tipo, codigo, doc, numero, parcela, v.first,
                 v.second.isValid() ? db::Param(v.second) : db::Param(nullptr)});
    }
    void receber(const QString& doc, const QString& numero, const std::vector<Parte>& partes) {
        sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Historico) VALUES ('01', 'U1', 'C', '00002', ?, '1', ?, ?, ?, 'USD', "
            "'EXPORTACAO')",
            {doc, numero, QDate(2024, 1, 10), QDate(2024, 1, 10)});
        for (const Parte& p : partes) {
            sql("INSERT INTO APLICACAOR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, "
                "CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', ?, '1', ?, ?, ?, '01', ?)",
                {doc, numero, p.parcela, p.aplicacao, *Money::parse(p.valor)});
            sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor) "
                "VALUES ('01', 'U1', ?, '1', ?, ?, ?)",
                {doc, numero, p.parcela, *Money::parse(p.valor)});
        }
    }
    QString marcadoresPV() {
        return consulta("SELECT CAST(NRO_LANC_CONTABIL AS INTEGER), RTRIM(CODIGOUNIDADE), TIPOEMPRESA || "
                        "CODIGOEMPRESA, RTRIM(CODIGODOCUMENTO), RTRIM(SERIE), NUMERO, RTRIM(CODIGOAPLICACAO), "
                        "TO_CHAR(DATAGER, 'YYYY-MM-DD') FROM CTBDOCUMENTOPVM ORDER BY 1");
    }
};

TEST_F(OrigemVariacaoDocumentosTest, APayableRevaluedAcrossTwoDatesContinuesFromItsLastVariation) {
    // 31/01: 1,000.00 x 5.20 against 5.00 at the invoice date: the debt grew by 200.00.
    ResultadoOrigem r = executa("PV", {2024, 1, 31});
    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(r.lancamentos, 2);
    EXPECT_FALSE(estado.semVariacao);
    EXPECT_EQ(lancamentos("PV"), "1|2110100001|C|200.00|20240131|U1|F00001\n"
                                 "2|3110100001|D|200.00|20240131|U1|F00001");
    EXPECT_EQ(historico(1), "VAR. CAMBIAL A REALIZAR IMPORTACAO NF/1/100");
    EXPECT_EQ(marcadoresPV(), test::ComoDevolvidoLinhas(banco(), "1|U1|F00001|NF|1|100     |OBRA1|2024-01-31\n"
                                                                 "2|U1|F00001|NF|1|100     |OBRA1|2024-01-31"));

    // 29/02: back to 5.00, measured from 31/01 (5.20): the variation is reversed.
    r = executa("PV", {2024, 2, 29});
    EXPECT_EQ(r.lancamentos, 2);
    EXPECT_EQ(lancamentos("PV").section('\n', 2), "3|3110100001|C|200.00|20240229|U1|F00001\n"
                                                  "4|2110100001|D|200.00|20240229|U1|F00001");
    EXPECT_EQ(ObtemUltimaVariacaoDocumento("PV", "U1", "NF", "F", "00001", "100", "1", "OBRA1"), "20240229");

    // 31/03: the quotation did not move since 29/02: nothing, and the run says so.
    r = executa("PV", {2024, 3, 31});
    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(r.lancamentos, 0);
    EXPECT_TRUE(estado.semVariacao);
    EXPECT_EQ(desequilibrios("PV"), "");
    EXPECT_EQ(estado.proximoNumero, 5);
}

TEST_F(OrigemVariacaoDocumentosTest, AReceivableThatGrewDebitsTheClientAgainstItsOwnVariationAccount) {
    sql("INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, CCVMPassAReal) VALUES "
        "('01', 'C', '00002', '3110299999')");
    const ResultadoOrigem r = executa("RV", {2024, 1, 31});
    EXPECT_EQ(r.lancamentos, 2);
    // 500.00 x (5.20 - 5.00) = 100.00; the party's own "PAR" account instead of the company's.
    EXPECT_EQ(lancamentos("RV"), "1|3110299999|C|100.00|20240131|U1|C00002\n"
                                 "2|1120100001|D|100.00|20240131|U1|C00002");
    EXPECT_EQ(historico(2), "VAR. CAMBIAL CLIENTES EXPORTACAO NF/1/200");
    EXPECT_EQ(consulta("SELECT COUNT(*), MIN(TO_CHAR(DATAGER, 'YYYY-MM-DD')) FROM CTBDOCUMENTORVM"), test::ComoDevolvidoLinhas(banco(), "2|2024-01-31"));
}

TEST_F(OrigemVariacaoDocumentosTest, OnlyOpenInstalmentsOfPostedForeignDocumentsAreRevaluedPerShare) {
    // Two shares of one invoice, one of them on an instalment settled on 20/01.
    pagar("NF", "101", "F", "00001",
          {{"01", "OBRA1", "300.00"}, {"01", "OBRA2", "100.00"}, {"02", "OBRA1", "50.00", QDate(2024, 1, 20)}});
    // Not posted, in the plan's currency, or fully settled: no row.
    pagar("NX", "102", "F", "00001", {{"01", "OBRA1", "999.00"}});
    pagar("NF", "103", "F", "00001", {{"01", "OBRA1", "999.00"}}, "R$");
    pagar("NF", "104", "F", "00001", {{"01", "OBRA1", "999.00", QDate(2024, 1, 30)}});
    estado.origem = "PV";
    estado.fimJanela = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    const SelecaoContabilizacao sel = SelecaoOrigem(estado);
    EXPECT_EQ(consulta("SELECT RTRIM(Numero), RTRIM(Aplicacao), " + test::DuasCasasSql(banco(), "ValorLiq") + " FROM (" + sel.sql + ")",
                       sel.params),
              test::ComoDevolvidoLinhas(banco(), "100|OBRA1|1000.00\n101|OBRA1|300.00\n101|OBRA2|100.00"));
    executa("PV", {2024, 1, 31});
    EXPECT_EQ(consulta("SELECT RTRIM(NRO_DOC_CONTABIL), RTRIM(APLICACAO), " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + " "
                                                                                                                               "FROM CTBALCON WHERE FLAG_DEB_CRED = 'C' ORDER BY NRO_LANC_CONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "100|OBRA1|200.00\n101|OBRA1|60.00\n101|OBRA2|20.00"));
    EXPECT_EQ(desequilibrios("PV"), "");
}

TEST_F(OrigemVariacaoDocumentosTest, TheRegistrationsDateOptionPlacesTheDocument) {
    // Issued in January, arrived in February: in January's revaluation only by its issue date.
    sql("UPDATE DocumentoP SET Chegada = ? WHERE Numero = '100'", {QDate(2024, 2, 2)});
    estado.origem = "PV";
    estado.fimJanela = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    const auto linhas = [&] {
        const SelecaoContabilizacao sel = SelecaoOrigem(estado);
        return consulta("SELECT RTRIM(Numero), TO_CHAR(Emissao, 'YYYY-MM-DD') FROM (" + sel.sql + ")", sel.params);
    };
    EXPECT_EQ(linhas(), "");
    estado.colunaAtualPM = "DOCUMENTOP.EMISSAO";
    EXPECT_EQ(linhas(), "100|2024-01-10");
    // The column is spliced into the statement: only the two known ones pass.
    estado.colunaAtualPM = "DOCUMENTOP.EMISSAO OR 1 = 1";
    EXPECT_THROW(SelecaoOrigem(estado), RecusaContabilizacao);
}

TEST_F(OrigemVariacaoDocumentosTest, APartyWithoutLedgerAccountRefusesTheRunAndWritesNothing) {
    pagar("NF", "105", "F", "00003", {{"01", "OBRA1", "10.00"}});
    try {
        executa("PV", {2024, 1, 31});
        FAIL() << "expected a refusal";
    } catch (const RecusaContabilizacao& e) {
        EXPECT_TRUE(e.mensagem().contains("F 00003")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBDOCUMENTOPVM"), test::ComoDevolvidoLinhas(banco(), "0"));
}

// An open instalment without an application share is left out by the
// selection's joins: it is listed and the run writes nothing, also when it is
// the only one, rather than move the variation date past it.
TEST_F(OrigemVariacaoDocumentosTest, AnOpenInstalmentWithoutAShareIsListedAndNothingIsWritten) {
    pagar("NF", "106", "F", "00001", {{"01", "OBRA1", "10.00"}});
    sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
        "Parcela, Valor) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '106', '02', 20)");
    sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor) VALUES "
        "('01', 'U1', 'NF', '1', '200', '02', 30)");
    const struct {
        const char* origem;
        const char* parcela;
    } casos[] = {{"PV", "NF/1/106 parcela 02"}, {"RV", "NF/1/200 parcela 02"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        for (const bool sozinha : {false, true}) {
            if (sozinha) sql(QString("DELETE FROM %1 WHERE Parcela = '01'").arg(c.origem == QString("PV") ? "ParcelaP" : "ParcelaR"));
            try {
                executa(c.origem, {2024, 1, 31});
                ADD_FAILURE() << "expected a refusal";
            } catch (const RecusaContabilizacao& e) {
                EXPECT_EQ(e.mensagem(),
                          QString::fromUtf8("Parcelas que não podem ser contabilizadas, nenhum lançamento gravado:\n") +
                              c.parcela + QString::fromUtf8(": sem aplicação cadastrada"));
            }
            EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
            EXPECT_EQ(consulta("SELECT (SELECT COUNT(*) FROM CTBDOCUMENTOPVM) + (SELECT COUNT(*) FROM CTBDOCUMENTORVM)"),
                      test::ComoDevolvidoLinhas(banco(), "0"));
        }
    }
    // With its share the instalment is revalued with the others.
    sql("INSERT INTO APLICACAOR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, CodigoAplicacao, "
        "CodigoCategoria, Valor) VALUES ('01', 'U1', 'NF', '1', '200', '02', 'OBRA1', '01', 30)");
    EXPECT_FALSE(executa("RV", {2024, 1, 31}).vazia);
}

TEST_F(OrigemVariacaoDocumentosTest, NoOpenDocumentLeavesTheNoVariationFlagAsItWas) {
    sql("DELETE FROM ParcelaP");
    estado.semVariacao = true;
    const ResultadoOrigem r = executa("PV", {2024, 1, 31});
    EXPECT_TRUE(r.vazia);
    EXPECT_TRUE(estado.semVariacao);
    EXPECT_EQ(lancamentos("PV"), "");
}

} // namespace
