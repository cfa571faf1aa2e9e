/*
 * Tests the check a whole batch goes through, in the mode of the batch register and in that of the
 * effectuation. A test stores lines through linhas() and monthly balances through saldo(), runs
 * VerificaLote and compares approval, messages and the figures left in the batch header. Headers
 * are stored with figures that do not match their lines, which shows whether a run has rewritten
 * them. The two modes refuse the same batches on the rules in the table and part ways when a
 * single day is out of balance.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/batches/VerificaLote.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

// plano comes last with a default, so a case names a plan just when it needs a batch in another
// one.
struct Linha {
    const char* lote;
    QDate data;
    const char* conta;
    const char* valor;
    const char* sinal;
    const char* plano = "001";
};

class VerificaLoteTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // The account starting with 3 is the inactive one; the other two are active.
        for (const char* c : {"1110000001", "2110000001", "3110000001"})
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                "VALUES ('01', '001', ?, 'CONTA', '5', ?)",
                {c, QString(c).startsWith('3') ? "S" : "N"});
    }
    // Numbers the lines from 00001 at each call and keeps counting across batches. A second call
    // for the same batch would repeat numbers already used.
    void linhas(const std::vector<Linha>& ls) {
        int n = 0;
        for (const Linha& l : ls) {
            // The header is stored when a plan and batch first appear. Its 99 lines and amount of
            // 1 are wrong on purpose, so an untouched header can be told from a rewritten one.
            if (um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOEMP = '01' AND CODIGOPLANO = ? AND CODIGOLOTE = ?",
                   {l.plano, l.lote}) == "0")
                sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, QTDELINHAS, VALOR, PROCESSADO) "
                    "VALUES ('01', ?, ?, 99, 1, 'N')",
                    {l.plano, l.lote});
            sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)",
                {l.plano, l.lote, QString::number(++n).rightJustified(5, '0'), l.conta, l.data, *Money::parse(l.valor),
                 l.sinal});
        }
    }
    void saldo(const QDate& mes, const QString& conta = "1110000001") {
        // There is no column list, so the values follow the order of the table's columns.
        sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', ?, ?, 10, 0, 0)", {conta, mes});
    }
};

const QDate Mai3(2025, 5, 3), Mai4(2025, 5, 4), Abr10(2025, 4, 10), Mar10(2025, 3, 10);

TEST_F(VerificaLoteTest, EachRuleRefusesWithItsMessage) {
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        std::vector<QDate> saldos; // balance rows of the company
        QStringList mensagens;
        bool soCabecalho = false; // batch L is a header without lines
    };
    // Each case breaks one rule and satisfies the others, so its messages are the complete list
    // expected. Batches in two months give different messages depending on what lies in the month
    // before: open lines there are reported as earlier batches, otherwise the batch is outside its
    // month. In the totals case 1500,50 of debit against 1500 of credit gives both the day's
    // difference of 0,50 and the message on the totals.
    const std::vector<Caso> casos = {
        {"inactive account, listed once",
         {{"L", Mai3, "3110000001", "10", "D"}, {"L", Mai3, "3110000001", "5", "C"}, {"L", Mai3, "3110000001", "5", "C"}, {"L", Mai3, "1110000001", "1", "D"}, {"L", Mai3, "2110000001", "1", "C"}},
         {},
         {"Existem Contas Inativas no Lote:  - 3110000001. Verifique."}},
        {"own lines open in the month before",
         {{"L", Abr10, "1110000001", "10", "D"}, {"L", Abr10, "2110000001", "10", "C"}, {"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}},
         {QDate(2025, 5, 1)},
         {verifica_lote::MsgLotesAnteriores}},
        {"another plan's open batch in the month before",
         {{"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}, {"X", Abr10, "1110000001", "10", "D", "002"}},
         {QDate(2025, 5, 1)},
         {verifica_lote::MsgLotesAnteriores}},
        {"month before not closed",
         {{"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}},
         {QDate(2025, 4, 1)},
         {verifica_lote::MsgPeriodoAnterior}},
        {"two months in a company without balances",
         {{"L", Abr10, "1110000001", "10", "D"}, {"L", Abr10, "2110000001", "10", "C"}, {"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}},
         {},
         {verifica_lote::MsgForaDoMes}},
        {"March and May: April is clean, May has balances",
         {{"L", Mar10, "1110000001", "10", "D"}, {"L", Mar10, "2110000001", "10", "C"}, {"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}},
         {QDate(2025, 5, 1)},
         {verifica_lote::MsgForaDoMes}},
        {"debits differ from credits",
         {{"L", Mai3, "1110000001", "1500.50", "D"}, {"L", Mai3, "2110000001", "1000", "C"}, {"L", Mai3, "2110000001", "500", "C"}},
         {},
         {QString::fromUtf8("Saldos Períodicos com diferença \n\r03/05/2025 = 0,50\n\r Verifique."),
          QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : 1500 , e Débitos : "
                            "1500,5.")}},
        {"no lines", {{"X", Mai3, "1110000001", "1", "D"}}, {}, {verifica_lote::MsgSemLinhas}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse batch L within one test, so lines, headers and balances of the case
        // before must go first. The accounts from SetUp stay.
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        sql("DELETE FROM SALDOCONTABIL");
        if (c.soCabecalho)
            sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, QTDELINHAS, VALOR, PROCESSADO) "
                "VALUES ('01', '001', 'L', 99, 1, 'N')");
        linhas(c.linhas);
        int conta = 0;
        // A different account for each balance row, 9000000001 onwards, so rows for the same month
        // would not collide.
        for (const QDate& m : c.saldos) saldo(m, QString::number(9000000000LL + ++conta));
        // Both modes run on the same data. This works because a refused batch leaves its header
        // alone, which is checked after each run.
        for (ModoVerificaLote modo : {ModoVerificaLote::Cadastro, ModoVerificaLote::Efetivacao}) {
            const ResultadoVerificaLote r = VerificaLote({"01", "001", "L"}, modo);
            EXPECT_FALSE(r.aprovado);
            EXPECT_FALSE(r.erroBanco);
            EXPECT_EQ(r.avisos.textos(), c.mensagens);
            // A refused batch keeps its declared figures.
            EXPECT_EQ(um("SELECT QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") + " FROM LOTECONTABIL WHERE CODIGOLOTE = 'L'"), "99|1.00");
        }
    }
}

TEST_F(VerificaLoteTest, ADayOutOfBalanceWarnsInTheRegisterAndFailsTheEffectuation) {
    // The batch balances as a whole, 100 against 100, but neither day does. The report shows
    // debits minus credits, so the first day is 100,00 and the second -100,00.
    linhas({{"L", Mai3, "1110000001", "100", "D"}, {"L", Mai4, "2110000001", "100", "C"}});
    const QString relatorio = QString::fromUtf8("Saldos Períodicos com diferença \n\r03/05/2025 = 100,00\n\r"
                                                "04/05/2025 = -100,00\n\r Verifique.");
    ResultadoVerificaLote r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Cadastro);
    EXPECT_TRUE(r.aprovado);
    EXPECT_TRUE(r.diasComDiferenca);
    EXPECT_EQ(r.avisos.textos(), QStringList{relatorio});
    // Approval in the register leaves the header as declared.
    EXPECT_EQ(um("SELECT QTDELINHAS FROM LOTECONTABIL"), "99");

    r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Efetivacao);
    EXPECT_FALSE(r.aprovado);
    EXPECT_EQ(r.avisos.textos(), QStringList{relatorio});
    // The header is still rewritten from the lines.
    EXPECT_EQ(um("SELECT QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") + " FROM LOTECONTABIL"), "2|100.00");
}

TEST_F(VerificaLoteTest, APassedBatchRewritesTheHeaderOnlyForTheEffectuation) {
    // The balance in May is what lets a batch of May pass. With a balance in April alone, the
    // month before counts as not closed.
    saldo(QDate(2025, 5, 1));
    saldo(QDate(2025, 4, 1));
    // An open batch of the month before in another company does not count.
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('02', '001', 'L', 'N')");
    sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
        "SINAL) VALUES ('02', '001', 'L', '00001', '1110000001', '2025-04-30 00:00:00', 5, 'D')");
    // The second pair falls on the last day of the month, which must still belong to May. The
    // small amounts test the sums: 0,10 + 0,20 has to equal 0,30 exactly, which binary floating
    // point would miss.
    linhas({{"L", Mai3, "1110000001", "0.10", "D"}, {"L", Mai3, "2110000001", "0.10", "C"}, {"L", QDate(2025, 5, 31), "1110000001", "0.20", "D"}, {"L", QDate(2025, 5, 31), "2110000001", "0.20", "C"}});
    ResultadoVerificaLote r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Cadastro);
    EXPECT_TRUE(r.aprovado);
    EXPECT_TRUE(r.avisos.vazio());
    EXPECT_EQ(um("SELECT QTDELINHAS FROM LOTECONTABIL WHERE CODIGOEMP = '01'"), "99");
    // The effectuation runs after the register, so that the 99 read above shows the register had
    // not written the header.
    r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Efetivacao);
    EXPECT_TRUE(r.aprovado);
    EXPECT_EQ(r.linhas, 4);
    EXPECT_EQ(r.debito, *Money::parse("0.3"));
    EXPECT_EQ(r.ultimaData, QDate(2025, 5, 31));
    EXPECT_EQ(um("SELECT QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") + " FROM LOTECONTABIL WHERE CODIGOEMP = '01'"), "4|0.30");
    EXPECT_TRUE(r.avisos.vazio());
}

TEST_F(VerificaLoteTest, ADatabaseFailureEndsTheCheckFailed) {
    linhas({{"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "10", "C"}});
    // The batch itself is in order. With the balance table out of reach, a query fails halfway
    // through the check.
    sql("ALTER TABLE SALDOCONTABIL RENAME TO SALDO_FORA");
    const ResultadoVerificaLote r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Efetivacao);
    EXPECT_FALSE(r.aprovado);
    // erroBanco separates a failed database from a batch refused by the rules, where it stays
    // false.
    EXPECT_TRUE(r.erroBanco);
    ASSERT_EQ(r.avisos.textos().size(), 1);
    EXPECT_TRUE(r.avisos.textos()[0].startsWith("Error #  3146"));
}

TEST_F(VerificaLoteTest, MessagesComeBackInOrderAndNoneIsShown) {
    linhas({{"L", Mai3, "1110000001", "10", "D"}, {"L", Mai3, "2110000001", "9", "C"}});
    const QStringList vistos = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Cadastro).avisos.textos();
    EXPECT_EQ(vistos.size(), 2); // the day's report, then the totals
    EXPECT_TRUE(vistos[0].startsWith(QString::fromUtf8("Saldos Períodicos com diferença")));
    // VerificaLote returns its messages in the result and shows none itself, which leaves that to
    // the caller.
    EXPECT_TRUE(msgs.shown.isEmpty());
    // Plain form for the totals message: decimal comma, a zero before it, no thousands separator
    // and no zeros at the end, so 1500.50 reads 1500,5.
    EXPECT_EQ(verifica_lote::NumeroSimples(*Money::parse("-0.05")), "-0,05");
    EXPECT_EQ(verifica_lote::NumeroSimples(*Money::parse("1200")), "1200");
}

} // namespace
