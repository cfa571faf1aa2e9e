/*
 * Checks what a posting run records about itself. DescricaoLogContabilizacao turns the run's state
 * and a set of date labels per origin into one line of text, and GravaLogContabilizacao stores it
 * in LOGCONTABIL. GravaParametrosContabilizacao keeps the date column and tax choice of an origin
 * in PARAMCTB and also moves the state's previous column on to the current one. The state is built
 * by hand here, so no posting is run.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/LogContabilizacao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Linhas.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class LogContabilizacaoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        estado.empresa = "01";
        estado.plano = "001";
        estado.dataFinal = "29022024";
        // The dates all differ, so the expected text reveals whose label was read: PV, for
        // example, must show 31/01/2024 from PM and not its own 05/01/2024.
        rotulos = {{"PM", "31/01/2024"}, {"RM", "15/01/2024"}, {"MB", "10/01/2024"}, {"AT", QString::fromUtf8("Sem Lançamentos")}, {"CP", "20/01/2024"}, {"CR", "25/01/2024"}, {"PV", "05/01/2024"}, {"RV", "06/01/2024"}, {"MV", "07/01/2024"}, {"OU", "08/01/2024"}};
    }
    // Tax flags as PARAMCTBIMP holds them, and the four moments derived from them.
    void impostos(const QHash<QString, QString>& flags) {
        // Keys starting with PerCPA count as payable and the rest as receivable; R sets the
        // registration moment, B the payment or receipt. Case is ignored, so PERCRBISS works too.
        // The moments are set but not cleared, so a case needs a fresh state.
        estado.impostos = flags;
        for (auto it = flags.begin(); it != flags.end(); ++it) {
            const bool pagar = it.key().startsWith("PerCPA", Qt::CaseInsensitive);
            if (it.value().toUpper() == "R") (pagar ? estado.pagarNoRegistro : estado.receberNoRegistro) = true;
            if (it.value().toUpper() == "B") (pagar ? estado.pagarNoPagamento : estado.receberNoRecebimento) = true;
        }
    }
    QString consulta(const QString& q) { return test::Tabela(banco(), q); }
    EstadoContabilizacao estado;
    QHash<QString, QString> rotulos;
};

TEST_F(LogContabilizacaoTest, DescriptionNamesPeriodDateKindsAndTaxes) {
    // With all nine taxes at R the text says com Impostos without naming them; the list appears in
    // cases where just some apply.
    const QHash<QString, QString> todosR = {{"PerCPAIRRF", "R"}, {"PerCPAINSS", "R"}, {"PerCPACSLL", "R"}, {"PerCPACOFINS", "R"}, {"PerCPAPIS", "R"}, {"PerCPAISS", "R"}, {"PerCPARURAL", "R"}, {"PerCPARAT", "R"}, {"PerCPASENAR", "R"}};
    struct Caso {
        const char* origem;
        QHash<QString, QString> flags;
        const char* colunaPM; // previous and current PM column ("" keeps the default)
        const char* colunaAtualRM;
        const char* colunaAnteriorCR;
        const char* esperado;
    } casos[] = {
        {"PM", {}, "", "", "", "DE 31/01/2024 (Chegada)  ATE 29/02/2024 (Chegada)  sem Impostos "},
        {"PM", {{"PerCPAIRRF", "R"}, {"PerCPAINSS", "R"}, {"PerCPAPIS", "B"}}, "", "", "", "DE 31/01/2024 (Chegada)  ATE 29/02/2024 (Chegada)  com Impostos ( IRRF INSS)"},
        {"PM", todosR, "DOCUMENTOP.EMISSAO", "", "",
         "DE 31/01/2024 (Emissão)  ATE 29/02/2024 (Emissão)  com Impostos "},
        // Payment-time taxes with some at registration: the list names those of the payment.
        {"CP", {{"PerCPAIRRF", "R"}, {"PerCPAPIS", "B"}, {"PerCPASENAR", "B"}}, "", "", "", "DE 20/01/2024 ATE 29/02/2024 com Impostos ( PIS SENAR)"},
        {"CP", {{"PerCPAIRRF", "R"}}, "", "", "", "DE 20/01/2024 ATE 29/02/2024 sem Impostos "},
        {"RM", {{"PerCRBISS", "R"}}, "", "DOCUMENTOR.CHEGADA", "", "DE 15/01/2024 (Emissão)  ATE 29/02/2024 (Chegada)  com Impostos "},
        {"CR", {{"PerCRBIRRF", "R"}, {"PERCRBISS", "B"}, {"PerCRBPIS", "b"}}, "", "", "PARCELAR.MOVIMENTO", "DE 25/01/2024 (Movimento)  ATE 29/02/2024 (Recebimento)  com Impostos ( PIS ISS)"},
        // The variation of documents reads the registrations' dates and kinds.
        {"PV", {{"PerCPAIRRF", "R"}}, "DOCUMENTOP.EMISSAO", "", "", "DE 31/01/2024 (Emissão)  ATE 29/02/2024 (Emissão) "},
        {"RV", {}, "", "", "", "DE 15/01/2024 (Emissão)  ATE 29/02/2024 (Emissão) "},
        {"MB", {}, "", "", "", "DE 10/01/2024 ATE 29/02/2024"},
        {"AT", {}, "", "", "", "DE Sem Lançamentos ATE 29/02/2024"},
        {"MV", {}, "", "", "", "DE  ATE 29/02/2024"},
        {"X ", {}, "", "", "", "DE  ATE 29/02/2024"},
    };
    // Where a list is expected it has a fixed order: the CR case, with ISS and PIS at B, reads PIS
    // ISS, while QHash itself promises no order.
    for (const Caso& c : casos) {
        // Columns and tax moments would otherwise leak from one case into the next. The final date
        // has to be set again because this wipes it.
        estado = EstadoContabilizacao();
        estado.dataFinal = "29022024";
        estado.origem = c.origem;
        impostos(c.flags);
        if (*c.colunaPM) estado.colunaAnteriorPM = estado.colunaAtualPM = c.colunaPM;
        if (*c.colunaAtualRM) estado.colunaAtualRM = c.colunaAtualRM;
        if (*c.colunaAnteriorCR) estado.colunaAnteriorCR = c.colunaAnteriorCR;
        EXPECT_EQ(DescricaoLogContabilizacao(estado, rotulos), QString::fromUtf8(c.esperado)) << c.origem;
    }
}

TEST_F(LogContabilizacaoTest, LogRowOfTheRunCutToItsColumns) {
    estado.origem = "PM";
    // Every payables tax at registration and, through another flag, some at payment.
    for (const char* t : {"IRRF", "INSS", "CSLL", "COFINS", "PIS", "ISS", "RURAL", "RAT", "SENAR"})
        estado.impostos[QString("PerCPA") + t] = "R";
    // R alone would leave the names out, as in the case with all nine taxes. With the list the
    // text reaches 112 characters: 64 up to com Impostos and 48 for the names in brackets.
    estado.pagarNoRegistro = estado.pagarNoPagamento = true;
    const QString descricao = DescricaoLogContabilizacao(estado, rotulos);
    // A shorter text would pass through uncut and prove nothing about the limit of 100.
    ASSERT_GT(descricao.size(), 100);
    GravaLogContabilizacao(estado, rotulos);
    EXPECT_EQ(consulta("SELECT CodigoEmp, TipoOperacao, Operacao, Descricao, CodigoMatricula FROM LOGCONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "01|3|" + QString("GERA CONTAB. PLANO/ORIGEM 001/PM").leftJustified(40) + "|" + descricao.left(100) +
                                                     "|ANA            "));
}

TEST_F(LogContabilizacaoTest, ParametersOfTheRunKeepTheirCreationTime) {
    estado.colunaAtualPM = "DOCUMENTOP.EMISSAO";
    estado.pagarNoPagamento = true;
    // The old row differs in both columns and in IMPOSTOS, so the update must replace all three
    // and leave the date alone.
    sql("INSERT INTO PARAMCTB (CODIGOEMP, ORIGEM, CAMPOANTERIOR, CAMPOATUAL, IMPOSTOS, DATAATUAL) "
        "VALUES ('01', 'PM', 'DOCUMENTOP.CHEGADA', 'DOCUMENTOP.CHEGADA', 'S', ?)",
        {QDateTime(QDate(2020, 1, 2), QTime(3, 4, 0))});
    // A CP run writes the rows of CP and then PM.
    GravaParametrosContabilizacao(estado, "CP");
    GravaParametrosContabilizacao(estado, "PM");
    // CP has no date column and stores blanks. Its S comes from pagarNoPagamento; PM reads
    // pagarNoRegistro, which is unset, hence N.
    EXPECT_EQ(consulta("SELECT ORIGEM, CAMPOANTERIOR, CAMPOATUAL, IMPOSTOS FROM PARAMCTB ORDER BY ORIGEM"),
              test::ComoDevolvidoLinhas(banco(), "CP|                    |                    |S\n"
                                                 "PM|DOCUMENTOP.EMISSAO  |DOCUMENTOP.EMISSAO  |N"));
    EXPECT_EQ(um("SELECT DATAATUAL FROM PARAMCTB WHERE ORIGEM = 'PM'"), "2020-01-02 03:04:00");
    // A new row is stamped to the minute.
    EXPECT_TRUE(um("SELECT DATAATUAL FROM PARAMCTB WHERE ORIGEM = 'CP'").endsWith(":00"));
    EXPECT_EQ(estado.colunaAnteriorPM, "DOCUMENTOP.EMISSAO");

    estado.colunaAtualCR = "PARCELAR.MOVIMENTO";
    estado.receberNoRecebimento = true;
    GravaParametrosContabilizacao(estado, "CR");
    EXPECT_EQ(consulta("SELECT CAMPOANTERIOR, IMPOSTOS FROM PARAMCTB WHERE ORIGEM = 'CR'"), test::ComoDevolvidoLinhas(banco(), "PARCELAR.MOVIMENTO  |S"));
    EXPECT_EQ(estado.colunaAnteriorCR, "PARCELAR.MOVIMENTO");
    // Saving CR leaves the RM column at its default.
    EXPECT_EQ(estado.colunaAnteriorRM, "DOCUMENTOR.EMISSAO");

    // The other origins keep no parameters.
    GravaParametrosContabilizacao(estado, "MB");
    // The three rows are CP, PM and CR.
    EXPECT_EQ(um("SELECT COUNT(*) FROM PARAMCTB"), "3");
}

} // namespace
