/*
 * Exercises the queries about payable and receivable documents: whether dates fall within the
 * configured limits, and whether a document or instalment was imported, settled, grouped, returned
 * by the bank or given an advance. The fixture loads one small set of rows that the tests share.
 * Many answers are a Resposta of Sim, Nao or Falha, while the lookups of an account, a balance or
 * an instalment's amount give no value on failure. A failure also leaves a box in msgs_, so the
 * tests count boxes to prove that ordinary answers stay silent.
 */
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/VerificaDocumentos.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

// The expected values depend on these exact rows: a later series, a higher instalment or one more
// movement would change results further down.
class VerificaDocumentosTest : public test::SessaoTeste {
protected:
    // The base SetUp runs first, and the company and rows are laid over what it prepared. Company
    // 01 matters because the checks for imported documents take no company argument and follow the
    // session.
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // Rows contrast so that both answers can be reached: receivable instalment 01 has a
        // receipt date and 02 has none, and the advance is on payable instalment 99 but not on 01.
        // Company 03 has a null due date limit, which is not the same as the 0 of company 02.
        for (const char* sql : {
                 "INSERT INTO PARAMRECR (CodigoEmp, PermEmissaoFut, PermVencNUtil, CritDiasVenc, PermBaixaFut, CritDiasBaix) "
                 "VALUES ('01', 'S', 'N', 30, 'X', 9)",
                 "INSERT INTO PARAMRECR (CodigoEmp, PermEmissaoFut, CritDiasVenc, PermBaixaFut, CritDiasBaix) "
                 "VALUES ('02', 'N', 0, 'S', 5)",
                 "INSERT INTO PARAMRECR (CodigoEmp, CritDiasVenc, PermBaixaFut) VALUES ('03', NULL, 'S')",
                 "INSERT INTO PARAMPAGP (CodigoEmp, CritDiasVenc) VALUES ('01', 10)",
                 "INSERT INTO CtbParcelaP (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGODOCUMENTO) VALUES ('01', 'U1', '0000000001', '01', 'NF')",
                 "INSERT INTO CtbDocumentoR (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGODOCUMENTO) VALUES ('01', 'U1', '0000000002', '01', 'DP')",
                 "INSERT INTO CtbDocumentoR (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGODOCUMENTO) VALUES ('02', 'U1', '0000000003', '02', 'NF')",
                 "INSERT INTO PARCELAR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Recebimento, Valor) "
                 "VALUES ('01', 'U1', 'DP', '1', '10', '01', '2024-01-10 00:00:00', 100)",
                 "INSERT INTO PARCELAR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor) "
                 "VALUES ('01', 'U1', 'DP', '1', '10', '02', 200)",
                 "INSERT INTO PARCELAP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, Valor) "
                 "VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '20', '01', 10.5)",
                 "INSERT INTO PARCELAP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, Valor) "
                 "VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '20', '99', 77.25)",
                 "INSERT INTO RETORNOD (CodigoEmp, ECodigoUnidade, ETipoEmpresa, ECodigoEmpresa, ECodigoDocumento, ENumero, ESerie, EParcela) "
                 "VALUES ('01', 'U1', 'C', '00001', 'DP', '10', '1', '02')",
                 "INSERT INTO DOCAGRUPADOR VALUES ('01', 'U1', 'AG', '500', '1', 'U1', 'DP', '10', '1', '02')",
                 "INSERT INTO DOCAGRUPADOP VALUES ('01', 'U1', 'F', '00001', 'AG', '600', '1', 'U1', 'F', '00001', 'NF', '20', '1', '01')",
                 "INSERT INTO PAPCBANCOADT VALUES ('01', 'U1', 'F', '00001', 'NF', '20', '1', '99')",
                 "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Emissao) "
                 "VALUES ('01', 'U1', 'C', '00001', 'DP', 'A', '1', '2024-01-01 00:00:00')",
                 "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Emissao) "
                 "VALUES ('01', 'U1', 'C', '00001', 'DP', 'B', '2', '2024-03-01 00:00:00')",
                 "INSERT INTO APLICACAOR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, CodigoAplicacao, CodigoCategoria, Emissao) VALUES ('01', 'U1', 'DP', 'C', '3', '01', 'OBRA1', '01', '2024-02-01 00:00:00')",
                 "INSERT INTO ContaPadrao VALUES ('01', 'AD', '341', '0009', 'C00001')",
                 "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '341', '0009', 'C00123      ')",
                 "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, DATA, Sinal, Valor, Categoria) VALUES ('01', '341', '0009', 'C00123', '2024-01-10 00:00:00', '1', 100, '01')",
                 "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, DATA, Sinal, Valor, Categoria) VALUES ('01', '341', '0009', 'C00123', '2024-01-20 00:00:00', '2', 40, '01')",
                 "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, DATA, Sinal, Valor, Categoria) VALUES ('01', '341', '0009', 'C00123', '2024-02-20 00:00:00', '1', 1000, '01')",
                 "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, DATA, Sinal, Valor, Categoria) VALUES ('01', '341', '0009', 'C00123', '2024-01-20 00:00:00', '9', 5, '01')",
             })
            banco().execute(sql);
    }
};

} // namespace

// The module is part of the lookup: C is a full confirmation for PAGAR but a cancellation for REC.
// The code keeps its two-character width, so A without its trailing blank is unknown.
TEST_F(VerificaDocumentosTest, StatusTexts) {
    const struct {
        const char* modulo;
        const char* status;
        const char* texto;
    } casos[] = {{"PAGAR", "C ", "Confirmado Total"}, {"REC", "C ", "Cancelado"}, {"PAGAR", "A ", "Aberto"}, {"REC", "A ", "Aberto"}, {"PAGAR", "A", "Status Desconhecido"}, {"REC", "T ", "Status Desconhecido"}, {"PAGAR", "P ", "Confirmado com devolução parcial"}};
    for (const auto& c : casos)
        EXPECT_EQ(DescricaoStatusDocumento(c.modulo, c.status), QString::fromUtf8(c.texto)) << c.modulo << c.status;
}

TEST_F(VerificaDocumentosTest, ReceivablePermission) {
    // The calls run while the table is being built, so the check for no boxes after the loop
    // covers all four. PERMBAIXAFUT shows that the case of a column name does not matter.
    const std::pair<Resposta, Resposta> casos[] = {
        {Mostrado(ParametroRecebimentoAtivo("01", "PermEmissaoFut")), Resposta::Sim},
        {Mostrado(ParametroRecebimentoAtivo("01", "PermVencNUtil")), Resposta::Nao},
        {Mostrado(ParametroRecebimentoAtivo("01", "PERMBAIXAFUT")), Resposta::Sim},   // any value but "N"
        {Mostrado(ParametroRecebimentoAtivo("09", "PermEmissaoFut")), Resposta::Nao}, // no row
    };
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado);
    EXPECT_TRUE(msgs_.shown.isEmpty());
    // Column names come from a fixed list; anything else is refused, never read.
    EXPECT_EQ(Mostrado(ParametroRecebimentoAtivo("01", "CodigoEmp FROM GRLAMATR --")), Resposta::Falha);
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.contains(QString::fromUtf8("Erro obtendo parâmetros para o Contas a Receber")));
}

TEST_F(VerificaDocumentosTest, DueDateLimits) {
    // A fixed reference day makes the limits easy to count: 30 days from 1 March is 31 March,
    // still allowed, and 1 April is day 31. Sim means outside the limit, so it is the answer that
    // refuses.
    const QDate marco(2024, 3, 1);
    const struct {
        const char* modulo;
        const char* empresa;
        QDate vencimento;
        Resposta esperado;
    } casos[] = {
        {"REC", "01", QDate(2024, 3, 31), Resposta::Nao}, // 30 days: the limit itself
        {"REC", "01", QDate(2024, 4, 1), Resposta::Sim},
        {"REC", "02", QDate(2030, 1, 1), Resposta::Nao},  // 0: no limit
        {"REC", "09", QDate(2030, 1, 1), Resposta::Nao},  // no row
        {"PAG", "01", QDate(2024, 3, 11), Resposta::Nao}, // the payables parameters
        {"PAG", "01", QDate(2024, 3, 12), Resposta::Sim},
        {"REC", "03", QDate(2030, 1, 1), Resposta::Falha}, // a null limit is an error
    };
    for (const auto& c : casos)
        EXPECT_EQ(Mostrado(VencimentoForaDoPrazo(c.modulo, c.empresa, c.vencimento, marco)), c.esperado)
            << c.modulo << c.empresa << c.vencimento.toString().toStdString();
    // Seven rows give one box: the null limit is a failure, while a limit of 0 or an absent row
    // leaves the date free.
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.contains(
        QString::fromUtf8("Erro obtendo parâmetros para critica de data de vencimento do Contas a Receber")));
}

TEST_F(VerificaDocumentosTest, FutureSettlementDates) {
    // The limit is measured from the current day, so the rows are offsets from the server's date
    // and not fixed dates.
    const QDate hoje = ObtemDataHoraServidor().date();
    // Company 01 has 9 in CritDiasBaix, but its PermBaixaFut is X and not S, so the 9 is not used
    // and tomorrow is already too late.
    const struct {
        const char* empresa;
        QDate data;
        Resposta esperado;
    } casos[] = {
        {"01", hoje, Resposta::Nao}, // not "S": today only
        {"01", hoje.addDays(1), Resposta::Sim},
        {"09", hoje.addDays(1), Resposta::Sim}, // no row: the same
        {"02", hoje.addDays(5), Resposta::Nao}, // "S" with 5 days
        {"02", hoje.addDays(6), Resposta::Sim},
        {"03", hoje, Resposta::Falha}, // "S" with a null limit
    };
    for (const auto& c : casos)
        EXPECT_EQ(Mostrado(DataBaixaForaDoPrazo(c.empresa, c.data)), c.esperado) << c.empresa << c.data.toString().toStdString();
    EXPECT_EQ(msgs_.shown.size(), 1);
}

TEST_F(VerificaDocumentosTest, DocumentAndInstalmentChecks) {
    // The scope word decides what is matched. DOC takes the whole document whatever instalment is
    // passed, so the bank return stored for 02 answers Sim even with 01; PAR looks for that
    // instalment and answers Nao. GER looks up the grouping document itself, AG 500, so the
    // grouped DP 10 is not found that way.
    const std::pair<Resposta, Resposta> casos[] = {
        {Mostrado(ExistePagamentoImportado("NF")), Resposta::Sim},
        {Mostrado(ExistePagamentoImportado("DP")), Resposta::Nao},
        {Mostrado(ExisteRecebimentoImportado("NF")), Resposta::Nao},
        {Mostrado(ExisteDocumentoReceberImportado("NF")), Resposta::Nao}, // another company's
        {Mostrado(ExisteDocumentoReceberImportado("DP")), Resposta::Sim},
        {Mostrado(ExisteDocumentoPagarImportado("DP")), Resposta::Nao},
        {Mostrado(ParcelaBaixada("REC", "01", "U1", "", "", "DP", "1", "10", "01")), Resposta::Sim},
        {Mostrado(ParcelaBaixada("REC", "01", "U1", "", "", "DP", "1", "10", "02")), Resposta::Nao},
        {Mostrado(ParcelaBaixada("PAG", "01", "U1", "F", "00001", "NF", "1", "20", "01")), Resposta::Nao},
        {Mostrado(ExisteRetornoBancario("DOC", "01", "U1", "C", "00001", "DP", "1", "10", "01")), Resposta::Sim},
        {Mostrado(ExisteRetornoBancario("PAR", "01", "U1", "C", "00001", "DP", "1", "10", "01")), Resposta::Nao},
        {Mostrado(ExisteRetornoBancario("PAR", "01", "U1", "C", "00001", "DP", "1", "10", "02")), Resposta::Sim},
        {Mostrado(ExisteAgrupamentoReceber("PAR", "01", "U1", "DP", "1", "10", "02")), Resposta::Sim},
        {Mostrado(ExisteAgrupamentoReceber("GER", "01", "U1", "AG", "1", "500", "")), Resposta::Sim},
        {Mostrado(ExisteAgrupamentoReceber("GER", "01", "U1", "DP", "1", "10", "")), Resposta::Nao},
        {Mostrado(ExisteAgrupamentoPagar("PAR", "01", "U1", "F", "00001", "NF", "1", "20", "01")), Resposta::Sim},
        {Mostrado(ExisteAgrupamentoPagar("GER", "01", "U1", "F", "00001", "AG", "1", "600", "")), Resposta::Sim},
        {Mostrado(ParcelaComAdiantamento("PAG", "DOC", "01", "U1", "F", "00001", "NF", "1", "20", "")), Resposta::Sim},
        {Mostrado(ParcelaComAdiantamento("PAG", "PAR", "01", "U1", "F", "00001", "NF", "1", "20", "01")), Resposta::Nao},
        {Mostrado(ParcelaComAdiantamento("REC", "DOC", "01", "U1", "", "", "DP", "1", "10", "")), Resposta::Nao},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado) << "caso " << i++;
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(VerificaDocumentosTest, SeriesInstalment99AndAdvances) {
    // Without an application the series comes from DocumentoR, where B was issued after A; with
    // OBRA1 it comes from APLICACAOR, giving C. A document type with no series gives three blanks,
    // not an empty text.
    EXPECT_EQ(Mostrado(ObtemUltimaSerie("", "DP")), QString("B"));
    EXPECT_EQ(Mostrado(ObtemUltimaSerie("OBRA1", "DP")), QString("C"));
    EXPECT_EQ(Mostrado(ObtemUltimaSerie("", "NF")), QString("   "));
    // With no instalment passed, the value is given when the highest one is 99: payable 20 gives
    // 77.25, while receivable 10 stops at 02 and gives zero. Passing 01 gives the value of
    // instalment 01, which is 10.5.
    EXPECT_EQ(Mostrado(ObtemValorParcela99("PAG", "01", "U1", "F", "00001", "NF", "1", "20", "")), *Money::parse("77.25"));
    EXPECT_EQ(Mostrado(ObtemValorParcela99("PAG", "01", "U1", "F", "00001", "NF", "1", "20", "01")), *Money::parse("10.5"));
    EXPECT_EQ(Mostrado(ObtemValorParcela99("REC", "01", "U1", "", "", "DP", "1", "10", "")), Money()); // highest is 02
    // The account code is the company type followed by its code, C plus 00123. Bank, agency and
    // account come back joined at widths of 3, 10 and 12 characters. An account that does not
    // exist gives an empty text, which is still a value and so differs from a failure.
    EXPECT_EQ(Mostrado(ObtemContaAdiantamentoCFT("01", "C", "00123")), QString("341") + "0009      " + "C00123      ");
    EXPECT_EQ(Mostrado(ObtemContaAdiantamentoCFT("01", "C", "00999")), QString());
    // Up to 31 January, 100 with sign 1 less 40 with sign 2 leaves 60; the row with sign 9 counts
    // for nothing and the 1000 of February is too late. RECEBER reverses the sign. A blank date
    // sets no end, so the 1000 comes in and the balance is 1060.
    EXPECT_EQ(Mostrado(ObtemSaldoAdiantamento("PAGAR", "01", "341", "0009", "C00123", "31012024")), Money::fromInteger(60));
    EXPECT_EQ(Mostrado(ObtemSaldoAdiantamento("RECEBER", "01", "341", "0009", "C00123", "31012024")), Money::fromInteger(-60));
    EXPECT_EQ(Mostrado(ObtemSaldoAdiantamento("PAGAR", "01", "341", "0009", "C00123", "        ")), Money::fromInteger(1060));
    EXPECT_TRUE(msgs_.shown.isEmpty());
    // Without the company's advance agency: a warning and no account.
    EXPECT_EQ(Mostrado(ObtemContaAdiantamentoCFT("02", "C", "00123")), QString());
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].text,
              QString::fromUtf8("Agência padrão de adiantamento não foi cadastrada, verifique e corrija."));
}

TEST_F(VerificaDocumentosTest, FailuresAreNeverAPlausibleAnswer) {
    // One table is dropped for each of the seven calls below, so that each has its own cause of
    // failure and its own box.
    for (const char* t : {"CtbParcelaP", "PARCELAR", "RETORNOD", "PAPCBANCOADT", "CONTA", "MovimentoBanco", "PARCELAP"})
        banco().execute(QString("DROP TABLE %1").arg(t));
    EXPECT_EQ(Mostrado(ExistePagamentoImportado("NF")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ParcelaBaixada("REC", "01", "U1", "", "", "DP", "1", "10", "01")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ExisteRetornoBancario("DOC", "01", "U1", "C", "00001", "DP", "1", "10", "01")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ParcelaComAdiantamento("PAG", "DOC", "01", "U1", "F", "00001", "NF", "1", "20", "")), Resposta::Falha);
    // These return no value on failure, since an empty account or a zero balance would read as a
    // real answer.
    EXPECT_FALSE(Mostrado(ObtemContaAdiantamentoCFT("01", "C", "00123")).has_value());
    EXPECT_FALSE(Mostrado(ObtemSaldoAdiantamento("PAGAR", "01", "341", "0009", "C00123", "")).has_value());
    EXPECT_FALSE(Mostrado(ObtemValorParcela99("PAG", "01", "U1", "F", "00001", "NF", "1", "20", "")).has_value());
    EXPECT_EQ(msgs_.shown.size(), 7);
    // Boxes are kept in call order, so index 4 is the fifth call, the advance account.
    EXPECT_TRUE(msgs_.shown[4].text.contains(QString::fromUtf8("Erro obtendo conta de adiantamento para empresa C-00123")));
}
