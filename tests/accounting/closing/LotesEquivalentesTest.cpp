/*
 * Effectuates batches of plan 001 and checks the batches this creates in the plans whose accounts
 * are equivalent to theirs. Each test sets up plans, account pairs and quotations, stores a source
 * batch with lanca, runs EfetivaLotes and reads the target plans with lotes, linhas and cabecalho.
 * The cases cover grouping and numbering, conversion between currencies, and refusals or failures,
 * after which neither the source batch nor a target plan may show a trace of the run. The last
 * test checks the conversion formula by itself.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/LotesEquivalentes.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

Money m(const char* t) { return *Money::parse(t); }

class LotesEquivalentesTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // Plan 001 is the source in every test, since equivale and lanca write that code as a
        // constant.
        plano("001", "R$");
    }
    // The plan's currency decides which quotations are looked up when amounts pass from one plan
    // to another.
    void plano(const QString& codigo, const QString& moeda) {
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', ?, 'PLANO', ?)",
            {codigo, moeda});
    }
    void equivale(const QString& contaOri, const QString& planoEqu, const QString& contaEqu) {
        sql("INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, "
            "CODIGOCONTAEQU) VALUES ('01', '001', ?, ?, ?)",
            {contaOri, planoEqu, contaEqu});
    }
    // The date is text written year, month, day, so its text order is also its date order.
    void cotacao(const QString& moeda, const char* data, const char* valor) {
        sql("INSERT INTO GRLACOTA VALUES (?, ?, ?)", {moeda, QString(data), m(valor)});
    }
    // One line of a source batch. An invalid referencia is stored as NULL, and each entry of
    // historico becomes a history row of the line.
    struct L {
        QString conta;
        const char* valor;
        QString sinal;
        QDate referencia;
        QString documento = "NF";
        QStringList historico = {};
    };
    // Stores an open batch in plan 001. Unit, centre, application and document number are the same
    // on all lines, so lines can be told apart only by account, document, sign, reference date,
    // amount and history.
    void lanca(const QString& codigo, const std::vector<L>& ls, const QDate& data = QDate(2025, 5, 10)) {
        lote(codigo, "N");
        int n = 0;
        for (const L& l : ls) {
            const QString linha = QString::number(++n).rightJustified(5, '0');
            sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, "
                "NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, "
                "SINAL, MANUAL) VALUES ('01', '001', ?, ?, ?, ?, '123', 'MATRIZ', 'ADM', 'GERAL', ?, ?, ?, ?, 'S')",
                {codigo, linha, l.conta, l.documento, data,
                 l.referencia.isValid() ? db::Param(l.referencia) : db::Param(nullptr), m(l.valor), l.sinal});
            // History rows are numbered from 001 within each line, which keeps the order in which
            // the test lists them.
            int h = 0;
            for (const QString& t : l.historico)
                sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', ?, ?, ?, ?)",
                    {codigo, linha, QString::number(++h).rightJustified(3, '0'), t});
        }
    }
    // Lines of a batch as "line|account|document|value|sign|manual|reference|history".
    QStringList linhas(const QString& plano, const QString& codigo) {
        QStringList t;
        // The histories are gathered in a subquery and joined with "+", so each batch line gives
        // one row however many histories it has, and none at all gives an empty last field.
        for (db::Recordset rs = banco().snapshot(
                 "SELECT D.LINHALOTE, D.CODIGOCONTA, D.CODIGODOCUMENTO, D.VALOR, D.SINAL, D.MANUAL, D.DATAREFERENCIA, "
                 "(SELECT " +
                     test::JuntaOrdenadaSql(banco(), "HISTORICO", "LINHAHISTORICO", "+") +
                     " FROM (SELECT HISTORICO, LINHAHISTORICO FROM LOTEHISTORICO H WHERE "
                     "H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND "
                     "H.LINHALOTE = D.LINHALOTE ORDER BY H.LINHAHISTORICO) HH) FROM LOTEDETALHE D WHERE "
                     "D.CODIGOEMP = '01' AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? ORDER BY 1",
                 {plano, codigo});
             !rs.eof(); rs.moveNext())
            t << QString("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(rs.field(0).toString(), rs.field(1).toString().trimmed(), rs.field(2).toString().trimmed(),
                          rs.field(3).toMoney().toPlain(), rs.field(4).toString(), rs.field(5).toString(),
                          rs.field(6).toDate().toString("yyyyMMdd"), rs.field(7).toString());
        return t;
    }
    // Gives "lines|value|processed|user|seconds|flags", the last part being the apportionment and
    // annual closing marks side by side, so "NN" is an ordinary batch.
    QString cabecalho(const QString& plano, const QString& codigo) {
        return um("SELECT QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") + " || '|' || PROCESSADO || '|' || TRIM(MATRCAD) || '|' || "
                                                                                          "TO_CHAR(CADASTRO, 'SS') || '|' || LOTERATEIO || LOTEENCANUAL FROM LOTECONTABIL WHERE "
                                                                                          "CODIGOEMP = '01' AND CODIGOPLANO = ? AND CODIGOLOTE = ?",
                  {plano, codigo});
    }
    // Sorted as text, not as numbers: 000000009 has nine digits and comes after 0000000042.
    QStringList lotes(const QString& plano) {
        QStringList t;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOEMP = '01' AND CODIGOPLANO = ? ORDER BY 1", {plano});
             !rs.eof(); rs.moveNext())
            t << rs.field(0).toString();
        return t;
    }
};

// Differs from lanca's default entry date of 10 May, so a test can tell which of the two dates was
// used.
const QDate Ref(2025, 5, 15);

TEST_F(LotesEquivalentesTest, EveryEquivalentPlanGetsAnOpenBatchOfTheGroupedLines) {
    plano("002", "R$");
    plano("003", "R$");
    // A and B both map to plan 002; C and D to the same account of 002; only A to 003.
    equivale("1110000001", "002", "A1");
    equivale("2110000001", "002", "B1");
    equivale("3110000001", "002", "CD");
    equivale("3110000002", "002", "CD");
    equivale("1110000001", "003", "A3");
    // The highest code of 002 holds letters; the highest all-digit one is 41.
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '002', "
        "'0000000041', 'S'), ('01', '002', 'LOTEABC', 'N'), ('01', '002', '000000009', 'N')");
    // The source balances at 105.00 on each side: 100.00 + 5.00 debit against 40.00 + 25.10 +
    // 34.90 + 5.00 credit. The last line has no equivalent account, so its 5.00 is missing from
    // the debits of plan 002.
    lanca("0000000007", {{"1110000001", "100.00", "D", Ref, "NF", {"PAGAMENTO A", "FORNECEDOR"}},
                         {"2110000001", "40.00", "C", Ref, "NF", {"B"}},
                         {"3110000001", "25.10", "C", Ref, "NF", {"C"}},
                         {"3110000002", "34.90", "C", Ref, "NF", {"D1", "D2"}},
                         // Another document: a line of its own.
                         {"3110000002", "5.00", "C", Ref, "RC", {}},
                         {"4110000001", "5.00", "D", Ref, "NF", {"SEM EQUIVALENTE"}}});

    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "0000000007"}, false);
    EXPECT_EQ(r.efetivados, QStringList{"0000000007"});
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(r.avisos.vazio()) << r.avisos.textos().join("\n").toStdString();

    // The new code is the number after 41; neither the letters nor the shorter 000000009 take part
    // in choosing it. Plan 003 had no batch and starts at 1.
    EXPECT_EQ(lotes("002"), (QStringList{"0000000041", "0000000042", "000000009", "LOTEABC"}));
    EXPECT_EQ(lotes("003"), QStringList{"0000000001"});
    const QString descricao = QString(7, ' ') + "Lote Equivalente - Origem: 001 - 0000000007";
    // Seven blanks and 43 characters of text, counted with a three-digit plan and a ten-digit
    // batch code.
    EXPECT_EQ(descricao.size(), 50);
    EXPECT_EQ(um("SELECT DESCRICAO FROM LOTECONTABIL WHERE CODIGOPLANO = '002' AND CODIGOLOTE = '0000000042'"),
              descricao);
    // Ordered by account: C and D summed with the histories of the higher line.
    EXPECT_EQ(linhas("002", "0000000042"), (QStringList{"00001|A1|NF|100.00|D|G|20250515|PAGAMENTO A+FORNECEDOR",
                                                        "00002|B1|NF|40.00|C|G|20250515|B",
                                                        "00003|CD|NF|60.00|C|G|20250515|D1+D2",
                                                        "00004|CD|RC|5.00|C|G|20250515|"}));
    // Plan 002 has 100.00 debit and 40.00 + 60.00 + 5.00 = 105.00 credit; the header shows the
    // larger side.
    EXPECT_EQ(cabecalho("002", "0000000042"), "4|105.00|N|ANA|00|NN");
    // Plan 003: one line, out of balance, left to the check of its own effectuation.
    EXPECT_EQ(linhas("003", "0000000001"), QStringList{"00001|A3|NF|100.00|D|G|20250515|PAGAMENTO A+FORNECEDOR"});
    EXPECT_EQ(cabecalho("003", "0000000001"), "1|100.00|N|ANA|00|NN");
    // Written lines carry a creation date and no change data, and take the unit of their source
    // line.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOPLANO = '002' AND DATACAD IS NOT NULL AND "
                 "MATRALT = '               ' AND DATAALT IS NULL AND CODIGOUNIDADE = 'MATRIZ'"),
              "4");

    // The undo leaves them in their plans.
    EXPECT_EQ(DesfazEfetivacao({"01", "001", "0000000007"}).desfecho, DesfechoDesfaz::Desfeito);
    EXPECT_EQ(lotes("003"), QStringList{"0000000001"});
    // The lines survive the undo as well, not just the header.
    EXPECT_EQ(linhas("002", "0000000042").size(), 4);
}

TEST_F(LotesEquivalentesTest, AnotherCurrencyTakesTheQuotationNotAfterTheReferenceDate) {
    // Plan 001 stays in R$, so every amount has to be divided by a US$ quotation.
    plano("002", "US$");
    equivale("1110000001", "002", "A");
    equivale("2110000001", "002", "B");
    // Applies to reference dates from 1 May to 9 May; from 10 May on the higher of that day's two
    // quotations takes over.
    cotacao("US$", "20250501", "5.0000");
    cotacao("US$", "20250510", "3.9000");
    cotacao("US$", "20250510", "4.0000"); // two of one date: the higher one
    cotacao("US$", "20250516", "2.0000"); // after the reference date
    // The origin currency without quotations counts as 1; lines without a
    // reference date take their entry date (10/05).
    lanca("L", {{"1110000001", "10.00", "D", Ref},
                {"1110000001", "100.01", "D", QDate(2025, 5, 9)},
                {"1110000001", "1.00", "D", QDate()},
                {"2110000001", "111.01", "C", Ref}});
    {
        const ResultadoEfetivacao e = EfetivaLotes({"01", "001", "L"}, false);
        EXPECT_EQ(e.efetivados, QStringList{"L"});
        EXPECT_TRUE(e.avisos.vazio()) << e.avisos.textos().join("\n").toStdString();
    }
    // 10 / 4 = 2.50; 100.01 / 5 = 20.002 -> 20.00; 1 / 4 = 0.25; 111.01 / 4 = 27.7525 -> 27.75.
    EXPECT_EQ(linhas("002", "0000000001"), (QStringList{"00001|A|NF|0.25|D|G||",
                                                        "00002|A|NF|20.00|D|G|20250509|",
                                                        "00003|A|NF|2.50|D|G|20250515|",
                                                        "00004|B|NF|27.75|C|G|20250515|"}));
    // The totals are those of the lines as written.
    EXPECT_EQ(cabecalho("002", "0000000001"), "4|27.75|N|ANA|00|NN");
}

TEST_F(LotesEquivalentesTest, AQuotedOriginCurrencyConvertsThroughBoth) {
    // SetUp registered the source plan in R$; this test needs a source currency that has a
    // quotation.
    sql("UPDATE PLANO SET MOEDA = 'UFIR' WHERE CODIGOPLANO = '001'");
    plano("002", "R$");
    equivale("1110000001", "002", "A");
    cotacao("UFIR", "20250501", "5");
    cotacao("R$", "20250501", "1");
    // The second line only balances the source batch; its account has no equivalent in plan 002.
    lanca("L", {{"1110000001", "10.00", "D", Ref}, {"2110000001", "10.00", "C", Ref}});
    {
        const ResultadoEfetivacao e = EfetivaLotes({"01", "001", "L"}, false);
        EXPECT_EQ(e.efetivados, QStringList{"L"});
        EXPECT_TRUE(e.avisos.vazio()) << e.avisos.textos().join("\n").toStdString();
    }
    // 10.00 x 5 / 1 = 50.00: the source quotation multiplies and the target's divides.
    EXPECT_EQ(linhas("002", "0000000001"), QStringList{"00001|A|NF|50.00|D|G|20250515|"});
    EXPECT_EQ(cabecalho("002", "0000000001"), "1|50.00|N|ANA|00|NN");
}

// The source batch is effectuated with every equivalent batch or not at all.
TEST_F(LotesEquivalentesTest, APlanThatCannotBeWrittenLeavesTheBatchOpenAndNoPlanWithABatch) {
    // moeda is the currency of plan 003, the one that fails; null leaves that plan unregistered
    // while accounts still point to it. mensagem is the only notice expected.
    struct Caso {
        const char* nome;
        const char* moeda;
        std::vector<std::pair<const char*, const char*>> cotacoes;
        QString mensagem;
    };
    // In the zero case the quotation of 14 May is the latest one not after 15 May, and the run
    // must refuse it rather than go back to the 6 of 1 May. Codes are exhausted because 9999999999
    // has no successor of ten digits.
    const std::vector<Caso> casos{
        {"no quotation at all", "EUR", {}, MsgSemCotacao("003", "EUR", Ref)},
        {"only one after the date", "EUR", {{"20250516", "6"}}, MsgSemCotacao("003", "EUR", Ref)},
        {"a zero quotation", "EUR", {{"20250501", "6"}, {"20250514", "0"}}, MsgSemCotacao("003", "EUR", Ref)},
        {"codes exhausted", "R$", {}, MsgCodigosEsgotadosEquivalente("003")},
        // 10,00 / 100000 rounds to 0,00: the first line of 003 would be a zero line.
        {"a line converted to nothing", "EUR", {{"20250501", "100000"}}, MsgValorEquivalenteZero("003", "00001")},
        {"a plan no longer registered", nullptr, {}, MsgPlanoEquivalenteInexistente},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by emptying the tables it fills;
        // SALDOCONTABIL is among them because the count below covers the whole table.
        for (const char* t : {"CONTAEQUIVALENTE", "GRLACOTA", "LOTEHISTORICO", "LOTEDETALHE", "LOTECONTABIL",
                              "SALDOCONTABIL", "PLANO"})
            sql(QString("DELETE FROM %1").arg(t));
        plano("001", "R$");
        plano("002", "R$");
        // Plan 003 stands between two plans that can be written, so the refusal is met with good
        // plans on both sides of it.
        if (c.moeda) plano("003", c.moeda);
        plano("004", "R$");
        // The case with a null moeda lists no quotations, so the null never reaches cotacao.
        for (const auto& [data, valor] : c.cotacoes) cotacao(c.moeda, data, valor);
        // The case is recognised by its name, so renaming it in the table would drop this setup.
        if (QString(c.nome) == "codes exhausted")
            sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES "
                "('01', '003', '9999999999', 'N')");
        for (const char* p : {"002", "003", "004"}) {
            equivale("1110000001", p, "A");
            equivale("2110000001", p, "B");
        }
        lanca("L", {{"1110000001", "10.00", "D", Ref}, {"2110000001", "10.00", "C", Ref}});
        // A second open batch of the same month, there to show that the run does not go on past
        // the refused one.
        lanca("M", {{"1110000001", "1.00", "D", Ref}, {"2110000001", "1.00", "C", Ref}});

        // The month run stops at the batch, which stays open with nothing posted.
        const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, true);
        EXPECT_TRUE(r.efetivados.isEmpty());
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(r.loteInterrompido, "L");
        EXPECT_EQ(r.avisos.textos(), QStringList{c.mensagem});
        // One letter for each of L and M, in code order: both are still open.
        EXPECT_EQ(um("SELECT " + test::JuntaOrdenadaSql(banco(), "PROCESSADO", "CODIGOLOTE", "") +
                     " FROM (SELECT PROCESSADO, CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOPLANO = '001' "
                     "ORDER BY CODIGOLOTE) L"),
                  "NN");
        EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
        // No plan keeps a batch of it, not even the one before the refused plan.
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOPLANO <> '001'"), "0");
        // Plan 003 is left out because the exhausted case puts a header of its own there.
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOPLANO IN ('002', '004')"), "0");
        // The interrupted run must not leave rows in DOCBLOQUEIO either.
        EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    }
}

// A failure while the equivalent batches are written undoes the source batch's
// effectuation too, and the box names the step.
TEST_F(LotesEquivalentesTest, AFailureWritingAnEquivalentBatchUndoesTheEffectuation) {
    plano("002", "R$");
    equivale("1110000001", "002", "A");
    lanca("L", {{"1110000001", "10.00", "D", Ref}, {"2110000001", "10.00", "C", Ref}});
    // Any statement of the lines' write fails: their rows, or the change that
    // moves the header's mark after a bulk write.
    for (const char* evento : {"INSERT", "UPDATE"})
        gatilho(QString("CREATE TRIGGER FALHA_EQUIVALENTE_%1 BEFORE %1 ON LOTEDETALHE WHEN NEW.CODIGOPLANO = '002' "
                        "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END")
                    .arg(evento));
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, false);
    EXPECT_TRUE(r.efetivados.isEmpty());
    EXPECT_TRUE(r.interrompido);
    ASSERT_EQ(r.avisos.textos().size(), 1);
    // The single notice must carry both the database's own error text and the step that failed.
    EXPECT_TRUE(r.avisos.textos()[0].contains("falha provocada"));
    EXPECT_TRUE(r.avisos.textos()[0].contains(
        QString::fromUtf8("Erro na Inclusão do lançamento do lote equivalente, verifique o lote")));
    // The source is open again and, as checked below, the equivalent header and the posted
    // balances are gone with it.
    EXPECT_EQ(um("SELECT PROCESSADO FROM LOTECONTABIL WHERE CODIGOPLANO = '001'"), "N");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOPLANO = '002'"), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
}

TEST_F(LotesEquivalentesTest, ConversionRoundsOnceToCents) {
    struct Caso {
        // qo is the quotation of the source currency and qe that of the target: the result is
        // valor x qo / qe, or valor unchanged when qo is zero.
        const char *valor, *qo, *qe, *esperado;
    };
    const Caso casos[] = {
        {"10.00", "5", "1", "50.00"}, // origin 5, target 1
        {"10.00", "0", "4", "10.00"}, // an origin quoted 0 keeps the amount
        {"0.01", "1", "2", "0.01"},   // 0.005: half away from zero
        {"1.00", "1", "3", "0.33"},
        {"2.00", "1", "3", "0.67"},
        {"0.01", "0.0001", "0.0001", "0.01"}, // the product is not cut to four decimals first
        {"9999999.99", "1.2345", "0.0001", "123449999876.55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // Rounding happens once, after the division: 0.01 x 0.0001 is 0.000001, which must survive
        // until it is divided by 0.0001 to give 0.01 again.
        EXPECT_EQ(ConverteValorEquivalente(m(c.valor), m(c.qo), m(c.qe)), m(c.esperado));
    }
    // The result would be about 10 to the power of 20; an amount too large must raise an error
    // instead of coming back as a wrong figure.
    EXPECT_ANY_THROW(ConverteValorEquivalente(m("99999999999.99"), m("99999"), m("0.0001")));
}

} // namespace
