/*
 * Tests the posting of fixed asset depreciation, origin "AT". Each test inserts movements of the
 * assets that SetUp registers, calls executa with the final day, and compares entries, histories
 * and posted marks with text. A movement gives one credit to the asset's account and one debit for
 * each apportionment line, and the debits must add up to the credit. A refusal must leave the
 * entries, their links to the movements and the marks untouched, even for movements that were
 * good.
 */
#include "accounting/posting/OrigemMovimentosFixture.h"

#include "accounting/posting/Pendentes.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

// Asset B1 (unit U1) apportions its depreciation 60/40 over two expense
// accounts; asset B2 (unit U2) has the same expense line twice, 50% each.
class OrigemAtivoFixoTest : public test::OrigemMovimentosFixture {
protected:
    void SetUp() override {
        OrigemMovimentosFixture::SetUp();
        // This party, type O and code 00099, is the one the entries carry, since an asset movement
        // has none of its own.
        sql("INSERT INTO Empresa (Codigo, TipoEmpresa, CodigoEmpresa) VALUES ('01', 'O', '00099')");
        sql("INSERT INTO TRANSATIVO (CODIGOEMP, CODIGO, DEPRECIA, SINAL) VALUES ('01', 'DEP', 'S', '2'), "
            "('01', 'BAI', 'N', '2')");
        sql("INSERT INTO PARAMATIVO (CODIGOEMP, MOEDA1, Periodicidade) VALUES ('01', 'R$', 1)");
        // B3 has an account but no row in CONTARATATV, which makes it the case for a refusal. The
        // trailing blanks in the name of B1 must not show in the history.
        sql("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, UNIDADEDEST, APLICACAODEST, ContaContabilI, ABREVIADO, "
            "INCORPORACAO) VALUES ('01', 'B1', 'U1', 'OBRA1', '1230100001', 'TORNO CNC  ', ?), "
            "('01', 'B2', 'U2', 'OBRA2', '1230100002', 'VEICULO', ?), ('01', 'B3', 'U1', 'OBRA1', '1230100003', "
            "'SEM RATEIO', ?)",
            {QDate(2024, 1, 15), QDate(2023, 6, 1), QDate(2024, 1, 1)});
        sql("INSERT INTO CONTARATATV (CODIGOEMP, NUMEROBEM, CodigoContaDesp, APLICACAO, PERCRATEIO) VALUES "
            "('01', 'B1', '3310100001', 'OBRA1', 60), ('01', 'B1', '3310100002', 'OBRA2', 40), "
            "('01', 'B2', '3310100003', 'OBRA2', 50), ('01', 'B2', '3310100003', 'OBRA2', 50)");
        // The window opens on 01/03/2024, so a movement at any hour of 29/02 is left out.
        estado.ultimaData["AT"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    }
    void movimento(const QString& bem, const QDateTime& data, const QString& transacao, const char* valor) {
        // The text in valor must be a valid amount, because the parsed result is dereferenced
        // unchecked. VALOR1 is in the currency that PARAMATIVO names in MOEDA1.
        sql("INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, DATAMOV, TRANSACAO, VALOR1, CONTABILIZADO) VALUES "
            "('01', ?, ?, ?, ?, 'N')",
            {bem, data, transacao, *Money::parse(valor)});
    }
    QString marcados() {
        return consulta("SELECT RTRIM(NUMEROBEM) || '/' || RTRIM(TRANSACAO) || '/' || TO_CHAR(DATAMOV, 'YYYY-MM-DD') "
                        "FROM MOVIMENTOBENS WHERE CONTABILIZADO = 'S' ORDER BY 1");
    }
    // 18:00 on the final day: executa gets only a date, so the window has to reach to the end of
    // that day for this movement to count.
    const QDateTime marco{QDate(2024, 3, 31), QTime(18, 0)};
};

TEST_F(OrigemAtivoFixoTest, DepreciationCreditsTheAssetAndDebitsEveryApportionmentLine) {
    movimento("B1", marco, "DEP", "300.00");
    movimento("B2", marco, "DEP", "100.01");
    // A movement of another transaction and one before the window.
    movimento("B1", {QDate(2024, 3, 15), QTime(8, 0)}, "BAI", "999.00");
    movimento("B1", {QDate(2024, 2, 29), QTime(10, 0)}, "DEP", "300.00");

    const ResultadoOrigem r = executa("AT", {2024, 3, 31});
    // B1 gives a credit and two debits, and so does B2. The BAI movement and the one of February
    // add nothing.
    EXPECT_EQ(r.lancamentos, 6);
    // The two equal lines of B2 are two debits; the last takes the cent that
    // rounding 50.005 twice would add.
    EXPECT_EQ(lancamentos("AT"), "1|1230100001|C|300.00|20240331|U1|O00099\n"
                                 "2|3310100001|D|180.00|20240331|U1|O00099\n"
                                 "3|3310100002|D|120.00|20240331|U1|O00099\n"
                                 "4|1230100002|C|100.01|20240331|U2|O00099\n"
                                 "5|3310100003|D|50.01|20240331|U2|O00099\n"
                                 "6|3310100003|D|50.00|20240331|U2|O00099");
    EXPECT_EQ(desequilibrios("AT"), "");
    // The credit takes the application of the asset itself, while each debit takes that of its
    // apportionment line, so only the third entry has OBRA2.
    EXPECT_EQ(consulta("SELECT RTRIM(DOCUMENTO_CONTABIL), RTRIM(NRO_DOC_CONTABIL), RTRIM(APLICACAO) FROM CTBALCON "
                       "WHERE NRO_LANC_CONTABIL <= '0000000003' ORDER BY NRO_LANC_CONTABIL"),
              "DEP|B1|OBRA1\nDEP|B1|OBRA1\nDEP|B1|OBRA2");
    // Only the credit names the quota and the asset. Months are counted with both ends included:
    // January to March 2024 is 3 for B1, and June 2023 to March 2024 is 10 for B2.
    EXPECT_EQ(historico(1), QString::fromUtf8("DEPRECIAÇÃO ACUM. QUOTA 3 TORNO CNC"));
    EXPECT_EQ(historico(2), QString::fromUtf8("DESPESA DE DEPRECIAÇÃO"));
    EXPECT_EQ(historico(4), QString::fromUtf8("DEPRECIAÇÃO ACUM. QUOTA 10 VEICULO"));
    // Each of the three entries of B1 is tied to the movement, whose key includes the time of day.
    EXPECT_EQ(consulta("SELECT COUNT(*), MIN(RTRIM(NUMEROBEM) || '/' || TRANSACAO || '/' || DATAMOV) FROM "
                       "CTBMOVIMENTOBENS WHERE CTBCODIGOUNIDADE = 'U1'"),
              "3|B1/DEP/2024-03-31 18:00:00");
    // Only the movements that were posted.
    EXPECT_EQ(marcados(), "B1/DEP/2024-03-31\nB2/DEP/2024-03-31");
}

TEST_F(OrigemAtivoFixoTest, TheQuotaCountsMonthsFromTheIncorporationByThePeriodicity) {
    // The quota is the number of months divided by the periodicity and rounded, and a result of
    // zero leaves the number out of the text. The day of the month plays no part: 30/11/2023 to
    // March 2024 counts as 5 months.
    struct Caso {
        QDate incorporacao;
        int periodicidade;
        const char* historico;
    } casos[] = {
        {{2024, 1, 15}, 1, "DEPRECIAÇÃO ACUM. QUOTA 3 TORNO CNC"},
        {{2024, 1, 15}, 3, "DEPRECIAÇÃO ACUM. QUOTA 1 TORNO CNC"},
        // 1/3 rounds to nothing.
        {{2024, 3, 1}, 3, "DEPRECIAÇÃO ACUM. QUOTA  TORNO CNC"},
        // 5/2 rounds up.
        {{2023, 11, 30}, 2, "DEPRECIAÇÃO ACUM. QUOTA 3 TORNO CNC"},
    };
    movimento("B1", marco, "DEP", "300.00");
    for (const Caso& c : casos) {
        sql("DELETE FROM CTBALCON");
        sql("UPDATE CADBENS SET INCORPORACAO = ? WHERE NUMEROBEM = 'B1'", {c.incorporacao});
        sql("UPDATE PARAMATIVO SET Periodicidade = ?", {c.periodicidade});
        // Numbers go on from pass to pass even though the entries are deleted. The next number,
        // read before the run, is therefore that of the credit, the entry that has the quota in
        // its history.
        const qint64 primeiro = estado.proximoNumero;
        executa("AT", {2024, 3, 31});
        EXPECT_EQ(historico(int(primeiro)), QString::fromUtf8(c.historico)) << c.periodicidade;
    }
}

TEST_F(OrigemAtivoFixoTest, RefusalsWriteAndMarkNothing) {
    struct Caso {
        const char* bem;
        const char* valor;
        int periodicidade;
        const char* mensagem;
    } casos[] = {
        {"B1", "300.00", 0, "Periodicidade"},
        {"B3", "10.00", 1, "B3"}, // no apportionment: the credit would stand alone
        {"B1", "-300.00", 1, "Valor negativo"},
    };
    for (const Caso& c : casos) {
        sql("DELETE FROM MOVIMENTOBENS");
        // A good movement, at the first instant of the window, goes with each bad one. If entries
        // were kept or marks set before the refusal, this movement would show it.
        movimento("B2", {QDate(2024, 3, 1), QTime(0, 0)}, "DEP", "10.00");
        movimento(c.bem, marco, "DEP", c.valor);
        sql("UPDATE PARAMATIVO SET Periodicidade = ?", {c.periodicidade});
        try {
            executa("AT", {2024, 3, 31});
            // Unlike FAIL, ADD_FAILURE does not leave the test, so the tables are still checked
            // and the other cases still run.
            ADD_FAILURE() << "expected a refusal: " << c.mensagem;
        } catch (const RecusaContabilizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(c.mensagem)) << e.mensagem().toStdString();
        }
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), "0") << c.mensagem;
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBMOVIMENTOBENS"), "0") << c.mensagem;
        EXPECT_EQ(marcados(), "") << c.mensagem;
    }
}

TEST_F(OrigemAtivoFixoTest, AnAmountInAnotherCurrencyIsConvertedOnceAndApportioned) {
    sql("UPDATE PARAMATIVO SET MOEDA1 = 'USD'");
    // The movement is of 31/03 and the only quotation of 01/03, so the latest one before the date
    // applies: 100.00 x 4.9731 = 497.31.
    cotacao("USD", "20240301", "4.9731");
    movimento("B1", marco, "DEP", "100.00");
    executa("AT", {2024, 3, 31});
    // 497.31 at 60% is 298.386 and at 40% 198.924: 298.39 and what is left, 198.92.
    EXPECT_EQ(lancamentos("AT"), "1|1230100001|C|497.31|20240331|U1|O00099\n"
                                 "2|3310100001|D|298.39|20240331|U1|O00099\n"
                                 "3|3310100002|D|198.92|20240331|U1|O00099");
}

} // namespace
