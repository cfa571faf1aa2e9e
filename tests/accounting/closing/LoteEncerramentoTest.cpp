/*
 * Runs GeraLoteEncerramento on a small chart with balances worked out by hand and reads back the
 * batch it stores: first for a normal year, then with nothing to close, with a failing insert and
 * with the batch code already taken. SetUp registers the plan and its accounts; a test adds
 * monthly balances through saldo, calls the generator and compares its outcome with what linhas
 * reads. The first test goes on to effectuate the batch and generate again, so its later checks
 * rest on the balances posted by the earlier steps.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/LoteEncerramento.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

// The result of parse is dereferenced without a look, so every text given here must be a
// well-formed amount.
Money m(const char* t) { return *Money::parse(t); }

// Balance rows are keyed by the first day of their month, while the closing lines are dated on its
// last day.
const QDate Dez(2024, 12, 1);
const QString Resultado = "2410000001";

class LoteEncerramentoTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO UM')");
        // A small chart: revenue and expenses closing into the result account,
        // an asset without a result account.
        const struct {
            // An empty resultado marks an account that takes no part in the closing.
            const char *conta, *resultado;
        } contas[] = {{"1110000001", ""}, {"2410000001", ""}, {"3110000001", "2410000001"}, {"4110000001", "2410000001"}, {"4110000002", "2410000001"}, {"4110000003", "2410000001"}};
        int n = 0;
        for (const auto& c : contas) {
            // The counter gives each account a six-digit code of its own, 000001 for the first.
            conta(c.conta, "5", QString::number(++n).rightJustified(6, '0'));
            // The result account is set after the account exists; an empty one is stored as ten
            // blanks, not as NULL.
            sql("UPDATE PLANODETALHE SET CONTARESULTADO = ? WHERE CODIGOCONTA = ?",
                {QString(c.resultado).leftJustified(10, ' '), QString(c.conta)});
        }
    }
    // The balance at the end of the month is anterior + debito - credito, so credit balances are
    // negative: -1000.00 + 0 - 500.00 = -1500.00.
    void saldo(const char* conta, const QDate& mes, const char* anterior, const char* debito, const char* credito) {
        sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', ?, ?, ?, ?, ?)",
            {QString(conta), mes, m(anterior), m(debito), m(credito)});
    }
    QStringList linhas() {
        // The left join keeps a line that has no history, and a line with two history rows would
        // show up twice, so the comparison also proves one history per line.
        QStringList l;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT D.LINHALOTE, TRIM(D.CODIGOCONTA), D.VALOR, D.SINAL, TO_CHAR(D.DATALANCAMENTO, 'YYYY-MM-DD'), "
                 "TO_CHAR(D.DATAREFERENCIA, 'YYYY-MM-DD'), D.MANUAL, H.LINHAHISTORICO, H.HISTORICO FROM LOTEDETALHE D "
                 "LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND "
                 "H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE WHERE D.CODIGOLOTE = 'FECHAM2024' "
                 "ORDER BY 1");
             !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < rs.fieldCount(); ++i)
                c << (i == 2 ? rs.field(i).toMoney().toPlain() : rs.field(i).toString());
            l << c.join("|");
        }
        return l;
    }
};

TEST_F(LoteEncerramentoTest, ASmallChartClosesItsResultAccountsAsComputedByHand) {
    // December closing balances: revenue 1500.00 credit, expense 1000.00 debit,
    // an expense back at zero, the asset (no result account) and an expense
    // with a November row only give nothing.
    saldo("3110000001", Dez, "-1000.00", "0", "500.00");
    // 800.00 + 200.00 - 0 is 1000.00 debit, which leaves by a credit and reaches the result
    // account as a debit.
    saldo("4110000001", Dez, "800.00", "200.00", "0");
    saldo("4110000002", Dez, "100.00", "0", "100.00");
    saldo("1110000001", Dez, "9000.00", "0", "0");
    saldo("4110000003", QDate(2024, 11, 1), "300.00", "0", "0");
    // This cent gives no line, since the account has no result account of its own, but it stays in
    // the final balance checked below.
    saldo("2410000001", Dez, "0", "0", "0.01");
    saldo("1110000001", QDate(2025, 1, 1), "9000.00", "0", "0");

    const ResultadoEncerramento r = GeraLoteEncerramento("01", "001", "2024");
    EXPECT_TRUE(r.avisos.vazio()) << r.avisos.textos().join("\n").toStdString();
    ASSERT_EQ(r.desfecho, DesfechoEncerramento::Gerado);
    EXPECT_EQ(r.linhas, 4);
    // The value counts one side only: debits of 1500.00 and 1000.00, matched by equal credits.
    EXPECT_EQ(r.valor, m("2500"));
    const QString hist = QString::fromUtf8("Lançamento de Resultado");
    // Each closed account gives a pair: its balance with the opposite sign, then the same amount
    // on the result account with the balance's own sign.
    EXPECT_EQ(linhas(), (QStringList{"00001|3110000001|1500.00|D|2024-12-31|2024-12-31|G|000|" + hist,
                                     "00002|2410000001|1500.00|C|2024-12-31|2024-12-31|G|000|" + hist,
                                     "00003|4110000001|1000.00|C|2024-12-31|2024-12-31|G|000|" + hist,
                                     "00004|2410000001|1000.00|D|2024-12-31|2024-12-31|G|000|" + hist}));
    // The header must be open, flagged as annual closing and not as apportionment, with its
    // creation time cut to the whole minute.
    EXPECT_EQ(um("SELECT QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") + " || '|' || PROCESSADO || '|' || LOTEENCANUAL || '|' || "
                                                                                         "LOTERATEIO || '|' || DESCRICAO || '|' || MATRCAD || '|' || TO_CHAR(CADASTRO, 'SS') FROM "
                                                                                         "LOTECONTABIL WHERE CODIGOLOTE = 'FECHAM2024'"),
              test::ComoDevolvido(banco(), "4|2500.00|N|S|N|       Lote de Fechamento - Ano: 2024|ANA            |00"));
    EXPECT_EQ(um("SELECT SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE -VALOR END) FROM LOTEDETALHE"), "0");
    // Unit, centre and application hold blanks to their full width instead of NULL; a count of 4
    // means that no line departs from this.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOUNIDADE = '        ' AND CODIGOCENTRO = "
                 "'          ' AND APLICACAO = '               ' AND DATAALT IS NULL AND MATRALT = "
                 "'               ' AND MATRCAD = 'ANA            '"),
              "4");

    // Effectuated like any batch, it brings the result accounts to zero.
    const ResultadoEfetivacao e = EfetivaLotes({"01", "001", "FECHAM2024"}, false);
    // An assertion, because the balances below mean nothing unless the batch was posted.
    ASSERT_EQ(e.efetivados, QStringList{"FECHAM2024"}) << e.avisos.textos().join("\n").toStdString();
    // Applies the same sum as saldo's figures; an account without a December row counts as
    // Money().
    auto fechamento = [&](const char* conta) {
        db::Recordset rs = banco().snapshot("SELECT SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL WHERE "
                                            "CODIGOCONTA = ? AND MES = ?",
                                            {QString(conta), Dez});
        return rs.eof() ? Money() : rs.field(0).toMoney() + rs.field(1).toMoney() - rs.field(2).toMoney();
    };
    EXPECT_TRUE(fechamento("3110000001").isZero());
    EXPECT_TRUE(fechamento("4110000001").isZero());
    EXPECT_TRUE(fechamento("4110000002").isZero());
    // -0.01 already there, less 1500.00 credited, plus 1000.00 debited, gives -500.01.
    EXPECT_EQ(fechamento("2410000001"), m("-500.01"));
    EXPECT_EQ(fechamento("1110000001"), m("9000"));
    // Generated again after effectuation, nothing qualifies any more.
    sql("DELETE FROM LOTECONTABIL WHERE CODIGOLOTE = 'FECHAM2024'");
    // Lines and histories go along with the header, so the code is free again and the outcome
    // depends on the posted balances alone.
    sql("DELETE FROM LOTEDETALHE");
    sql("DELETE FROM LOTEHISTORICO");
    EXPECT_EQ(GeraLoteEncerramento("01", "001", "2024").desfecho, DesfechoEncerramento::SemRegistros);
}

TEST_F(LoteEncerramentoTest, NothingToCloseOrAFailedLineLeavesNoBatch) {
    // Neither row qualifies: the asset has no result account, and the revenue balance belongs to
    // December of the year before.
    saldo("1110000001", Dez, "9000.00", "0", "0");
    saldo("3110000001", QDate(2023, 12, 1), "-1.00", "0", "0");
    const ResultadoEncerramento nada = GeraLoteEncerramento("01", "001", "2024");
    EXPECT_EQ(nada.desfecho, DesfechoEncerramento::SemRegistros);
    EXPECT_EQ(nada.avisos.textos(), QStringList{MsgSemRegistrosEncerramento});
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL"), "0");

    saldo("3110000001", Dez, "-10", "0", "0");
    saldo("4110000001", Dez, "10", "0", "0");
    // The two accounts would give four lines. The trigger lets the first pair through and stops at
    // the third line's history, so the empty tables below show that rows already written are taken
    // back.
    gatilho("CREATE TRIGGER FALHA_HIST BEFORE INSERT ON LOTEHISTORICO WHEN NEW.LINHALOTE = '00003' "
            "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
    const ResultadoEncerramento r = GeraLoteEncerramento("01", "001", "2024");
    EXPECT_EQ(r.desfecho, DesfechoEncerramento::Falhou);
    ASSERT_EQ(r.avisos.textos().size(), 1);
    EXPECT_TRUE(r.avisos.textos()[0].contains(
        QString::fromUtf8("Erro na Inclusão do Histórico do Lote de Fechamento, verifique o lote")))
        << r.avisos.textos()[0].toStdString();
    for (const char* t : {"LOTECONTABIL", "LOTEDETALHE", "LOTEHISTORICO"})
        EXPECT_EQ(um(QString("SELECT COUNT(*) FROM %1").arg(t)), "0") << t;
}

// Another station generated the year's batch after the window looked: this one
// writes nothing and says so; the program goes on.
TEST_F(LoteEncerramentoTest, TheYearsBatchStoredMeanwhileIsLeftAsItIs) {
    saldo("3110000001", Dez, "-10", "0", "0");
    // The competing header is written through a second connection, and there is a balance to
    // close, so only the existing code can stop the run.
    auto outra = tdb.openAnother();
    outra->execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) "
                   "VALUES ('01', '001', 'FECHAM2024', 'DA OUTRA', 'N')");
    const ResultadoEncerramento r = GeraLoteEncerramento("01", "001", "2024");
    EXPECT_EQ(r.desfecho, DesfechoEncerramento::Existente);
    EXPECT_EQ(r.avisos.textos(), QStringList{MsgLoteEncerramentoGerado});
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) FROM LOTECONTABIL"), "DA OUTRA");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE"), "0");
    // The refusal must also leave no transaction open, or the program's next statements would run
    // inside it.
    EXPECT_EQ(banco().transactionDepth(), 0);
}

} // namespace
