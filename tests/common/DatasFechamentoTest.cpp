/*
 * Checks which closing date holds for a company and module, and whether a day may still be posted
 * to. The accounting date and the module's own date are both considered and the later day wins;
 * checks for some origins also look at that origin's latest entry. A day passes only if it lies
 * after the date that holds, so the closing day itself is refused. Expected values follow from the
 * rows seeded in SetUp, where one more row can shift several cases. When a query fails, the answer
 * is Falha or an empty optional with a message, not a permission.
 */
#include "common/DatasFechamento.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

class DatasFechamentoTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // Company 02 has a module date but no accounting row; 03 has the later date in accounting
        // and 04 in the module. The newer RE entry (10 February) goes in before the older one, so
        // the latest is found by date and not by order of insertion. The only NF entry belongs to
        // company 02 and must not hold back company 01.
        for (const char* sql : {
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, MESFECHAMENTO) VALUES ('01', '2024-01-31 10:30:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('01', 'CP', '2024-02-29 00:00:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('01', 'CR', '2024-01-15 00:00:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('01', 'MB', '2024-03-31 00:00:00')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, MESFECHAMENTO) VALUES ('03', '2020-03-31 00:00:00')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, MESFECHAMENTO) VALUES ('04', '2019-12-31 00:00:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('02', 'AT', '2020-01-31 00:00:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('03', 'AT', '2020-01-31 00:00:00')",
                 "INSERT INTO PARAMMODDATAF VALUES ('04', 'AT', '2020-01-31 00:00:00')",
                 "INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES ('U1', '0000000001', '01', 'RE', '20240210')",
                 "INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES ('U1', '0000000002', '01', 'RE', '20240201')",
                 "INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES ('U1', '0000000003', '01', 'RM', '20240305')",
                 "INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES ('U1', '0000000004', '02', 'NF', '20250101')",
                 "INSERT INTO Documento (CodigoEmp, Codigo, Contabiliza) VALUES ('01', 'NC', 'N')",
                 "INSERT INTO Documento (CodigoEmp, Codigo, Contabiliza) VALUES ('01', 'DP', 'S')",
             })
            banco().execute(sql);
    }
};

} // namespace

TEST_F(DatasFechamentoTest, EffectiveClosingDatePerModule) {
    // Today by the server's date, at midnight. It serves the check further down that a company
    // without any row may post today.
    const QDateTime hoje(ObtemDataHoraServidor().date(), QTime(0, 0));
    // The time survives when the accounting date stands alone: 31 January 10:30. Once a module
    // date is compared with it, the result is a bare day. For "CR" the module's 15 January loses
    // to 31 January, which comes back at 00:00.
    const struct {
        const char* empresa;
        const char* modulo;
        QDateTime esperado;
    } casos[] = {
        {"01", "  ", QDateTime(QDate(2024, 1, 31), QTime(10, 30))}, // the stored date, time included
        {"01", "AT", QDateTime(QDate(2024, 1, 31), QTime(10, 30))}, // no module row: the same
        {"01", "CP", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},   // the later of the two days
        {"01", "CR", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {"02", "AT", QDateTime(QDate(2020, 1, 31), QTime(0, 0))}, // no accounting row: the module's date
        {"03", "AT", QDateTime(QDate(2020, 3, 31), QTime(0, 0))},
        {"04", "AT", QDateTime(QDate(2020, 1, 31), QTime(0, 0))},
    };
    for (const auto& c : casos) {
        const std::optional<QDateTime> d = Mostrado(ObtemDataFechamento(c.empresa, c.modulo));
        ASSERT_TRUE(d.has_value()) << c.empresa << c.modulo;
        EXPECT_EQ(*d, c.esperado) << c.empresa << c.modulo;
    }
    // A company without any row has nothing closed (not every day up to today).
    for (const char* modulo : {"  ", "AT"}) {
        const std::optional<QDateTime> nenhuma = Mostrado(ObtemDataFechamento("09", modulo));
        ASSERT_TRUE(nenhuma.has_value());
        // No closing at all is an answer with its own value, apart from the empty optional of a
        // failed query.
        EXPECT_EQ(*nenhuma, SemFechamentoRegistrado);
    }
    EXPECT_EQ(Mostrado(ValidaDataContabilBanco("09", hoje.toString("ddMMyyyy"))), Resposta::Sim);
    EXPECT_EQ(ObtemColunaDataModulo("RM"), "DocumentoR.EMISSAO");
    // An unknown module gives an empty column name, not an error.
    EXPECT_EQ(ObtemColunaDataModulo("XX"), "");
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(DatasFechamentoTest, DayChecksPerOrigin) {
    // The days are texts in ddMMyyyy form. RE shows the entry winning over the closing: accounting
    // closed on 31 January, but the entry of 10 February pushes the first open day to the 11th.
    // For payments the document type is looked at first: "NC" is marked as not posted and passes
    // even on 01012000, long closed, while "ZZ" has no row and is tested like a posted type.
    const struct {
        Resposta obtido;
        Resposta esperado;
        const char* caso;
    } casos[] = {
        {Mostrado(ValidaDataContabilNF("31012024")), Resposta::Nao, "NF: the closing day itself"},
        {Mostrado(ValidaDataContabilNF("01022024")), Resposta::Sim, "NF: the day after, no entry"},
        {Mostrado(ValidaDataContabilRecebimentoNF("10022024")), Resposta::Nao, "RE: the latest entry's day"},
        {Mostrado(ValidaDataContabilRecebimentoNF("11022024")), Resposta::Sim, "RE: after the latest entry"},
        {Mostrado(ValidaDataContabilAtivo("31012024")), Resposta::Nao, "AT: no module row, accounting date"},
        {Mostrado(ValidaDataContabilPagamento("29022024", "DP")), Resposta::Nao, "CP: module closing day"},
        {Mostrado(ValidaDataContabilPagamento("01032024", "DP")), Resposta::Sim, "CP: after it"},
        {Mostrado(ValidaDataContabilPagamento("01012000", "NC")), Resposta::Sim, "a type not posted passes"},
        {Mostrado(ValidaDataContabilPagamento("01012000", "ZZ")), Resposta::Nao, "an unknown type is tested"},
        {Mostrado(ValidaDataContabilPagar("01032024", "", "DP")), Resposta::Sim, "PM: after the CP closing"},
        {Mostrado(ValidaDataContabilRecebimento("01022024", "", "DP")), Resposta::Sim, "CR: after the accounting date"},
        {Mostrado(ValidaDataContabilReceber("05032024", "", "DP")), Resposta::Nao, "RM: the latest entry's day"},
        {Mostrado(ValidaDataContabilReceber("06032024", "01011900", "DP")), Resposta::Sim, "RM: the second day plays no part"},
        {Mostrado(ValidaDataContabilBanco("01", "31032024")), Resposta::Nao, "MB: module closing day"},
        {Mostrado(ValidaDataContabilBanco("01", "01042024")), Resposta::Sim, "MB: after it"},
        {Mostrado(ValidaDataContabilNF("31022024")), Resposta::Nao, "a day no calendar has is never after the closing"},
        {Mostrado(ValidaDataContabilNF("3102202")), Resposta::Nao, "nor a text too short for a date"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.caso;
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(DatasFechamentoTest, LatestRegistrationDate) {
    // The latest of the two RE entries, returned as ddMMyyyy. Without an argument the session's
    // company, 01, is used.
    EXPECT_EQ(Mostrado(ObtemDataContabilRecebimentoNF()), QString("10022024"));
    EXPECT_EQ(Mostrado(ObtemDataContabilReceber("01")), QString("05032024"));
    EXPECT_EQ(Mostrado(ObtemDataContabilNF("02")), QString("01012025"));
    // No entry of the origin: the closing date.
    EXPECT_EQ(Mostrado(ObtemDataContabilPagar()), QString("29022024"));
    // Company 01 has no NF entry; the one in the table belongs to company 02, so the accounting
    // date of 31 January answers.
    EXPECT_EQ(Mostrado(ObtemDataContabilNF("01")), QString("31012024"));
}

// A stored date that is no date.
TEST_F(DatasFechamentoTest, AnImpossibleStoredDateIsAFailure) {
    // Month 13 and day 99. Company 05 has no other row, so this entry is the one the lookup has to
    // read.
    banco().execute("INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES ('U1', '0000000005', '05', 'RM', '20241399')");
    EXPECT_FALSE(Mostrado(ObtemDataContabilReceber("05")).has_value());
    // Exactly one box, which also makes the index below valid.
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.contains(QString::fromUtf8("Erro obtendo data contábil do Contas a Receber")));
}

// Views and triggers read these tables, so each goes away under another name.
TEST_F(DatasFechamentoTest, FailuresAreNeverAPermission) {
    // The renames add up: a table moved away stays away for the rest of the test, so the order of
    // these steps decides which query fails first in each call.
    banco().execute("ALTER TABLE Documento RENAME TO Documento_Fora");
    // 1 January 2030 lies after every seeded date, so a swallowed failure would show up as Sim.
    // The document type is read first, and the failure there ends the check.
    EXPECT_EQ(Mostrado(ValidaDataContabilPagar("01012030", "", "DP")), Resposta::Falha);
    banco().execute("ALTER TABLE PARAMMODDATAF RENAME TO PARAMMODDATAF_FORA");
    EXPECT_FALSE(Mostrado(ObtemDataFechamento("01", "CP")).has_value());
    EXPECT_EQ(Mostrado(ValidaDataContabilBanco("01", "01012030")), Resposta::Falha);
    // There is no entry to answer with, so the closing date is needed, and that query now fails.
    EXPECT_FALSE(Mostrado(ObtemDataContabilPagar()).has_value());
    banco().execute("ALTER TABLE CTBALCON RENAME TO CTBALCON_FORA");
    // The closing table is still away here, yet the expected message speaks of the entry's date:
    // the entries are read before the closing date.
    EXPECT_FALSE(Mostrado(ObtemDataContabilReceber("05")).has_value());
    EXPECT_EQ(Mostrado(ValidaDataContabilNF("01012030")), Resposta::Falha);
    // One text per failed call, in the order of the calls above; a call added or moved there needs
    // the same change here.
    const char* textos[] = {"Erro verificando parâmetro de contabilização do documento DP",
                            "Erro obtendo data de fechamento contábil",
                            "Erro obtendo data de fechamento contábil",
                            "Erro obtendo data de fechamento contábil",
                            "Erro obtendo data contábil do Contas a Receber",
                            "Erro verificando data contábil em Notas Fiscais"};
    // Must hold before the loop, which indexes the messages by the length of textos.
    ASSERT_EQ(msgs_.shown.size(), int(std::size(textos)));
    for (int i = 0; i < int(std::size(textos)); ++i)
        EXPECT_TRUE(msgs_.shown[i].text.contains(QString::fromUtf8(textos[i]))) << msgs_.shown[i].text.toStdString();
}
