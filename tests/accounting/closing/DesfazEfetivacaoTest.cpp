/*
 * Checks that undoing a batch's effectuation takes back what the effectuation added to the monthly
 * balances, and that a refused undo changes nothing. The fixture rebuilds the stored balances and
 * the open batch L, posts it, and compares text snapshots of the balance table and of the batch
 * header taken around the undo. The order prepare, effectuate, disturb, undo matters, because the
 * disturbances stand for what happened after the batch was posted. Questions reach a test through
 * a callback, the other texts through the notices of the result.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/common/ModCTB.h"
#include "platform/db/Database.h"

#include <functional>

using namespace zeko;
using namespace zeko::accounting;

namespace {

// The parsed value is dereferenced without a check, so the text must be a well-formed amount.
Money m(const char* t) { return *Money::parse(t); }

// Balance rows are keyed by the first day of their month, while batch lines carry the day itself:
// lines of 12 May end up in the Mai rows.
const QDate Mai(2025, 5, 1), Jun(2025, 6, 1), Jul(2025, 7, 1);

class DesfazEfetivacaoTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        prepara();
    }
    // Stored figures the undo must leave as they were: openings, earlier
    // movement, a later month, another plan, another company; and the batch,
    // with amounts that would show if they were added as binary fractions.
    void prepara() {
        // Emptying the tables lets one test call this repeatedly; otherwise the rows, parameters
        // and locks of one refusal case would reach the next.
        for (const char* t : {"SALDOCONTABIL", "LOTEHISTORICO", "LOTEDETALHE", "LOTECONTABIL", "PARAMCONTABIL",
                              "DIARIO", "DOCBLOQUEIO"})
            sql(QString("DELETE FROM %1").arg(t));
        msgs.shown.clear();
        msgs.answers.clear();
        msgs.unanswered.clear();
        // ANA posts the batch, so a test that undoes it as BIA can tell from the header who acted
        // last.
        sessao().UsuarioMatricula = "ANA";
        // The batch adds debits of 0.10 and 0.20 to the 0.10 already here, so the undo has to go
        // from 0.40 back to 0.10 and not to zero.
        saldo("01", "001", "1110000001", Mai, "500.00", "0.10", "0.20");
        saldo("01", "001", "2110000001", Mai, "-120.35", "10.10", "0.05");
        // June gets no row on purpose: a row there can raise the question or refuse the undo,
        // while this July row does neither.
        saldo("01", "001", "1110000001", Jul, "77", "0", "0.30");
        saldo("01", "002", "1110000001", Mai, "7", "1", "1");
        saldo("02", "001", "1110000001", Mai, "3", "0", "0");
        const QDate d(2025, 5, 12);
        // The batch balances at 101234.85 on each side: debits 0.10 + 0.20 + 1234.56 + 99999.99,
        // credits 0.30 + 101234.55. Account 3110000001 has no balance row yet, so its May row
        // comes from the effectuation alone.
        lanca("L", {{d, "1110000001", "0.10", "D"}, {d, "1110000001", "0.20", "D"}, {d, "2110000001", "1234.56", "D"}, {d, "3110000001", "99999.99", "D"}, {d, "2110000001", "0.30", "C"}, {d, "3110000001", "101234.55", "C"}});
    }
    struct L {
        QDate data;
        QString conta;
        const char* valor;
        QString sinal;
    };
    void lanca(const QString& codigo, const std::vector<L>& ls) {
        lote(codigo, "N");
        int n = 0;
        for (const L& l : ls) linha(codigo, ++n, l.data, l.conta, l.valor, l.sinal);
    }
    void saldo(const char* empresa, const char* plano, const QString& conta, const QDate& mes, const char* anterior,
               const char* debito, const char* credito) {
        // No column names are given, so the values must keep the order of the table's columns.
        sql("INSERT INTO SALDOCONTABIL VALUES (?, ?, ?, ?, ?, ?, ?)",
            {empresa, plano, conta, mes, m(anterior), m(debito), m(credito)});
    }
    // The whole table, every company, plan and month.
    QStringList tabela() {
        QStringList t;
        // The fixed order makes two snapshots comparable as plain lists, whatever order the rows
        // were written in.
        for (db::Recordset rs = banco().snapshot("SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, "
                                                 "DEBITO, CREDITO FROM SALDOCONTABIL ORDER BY 1, 2, 3, 4");
             !rs.eof(); rs.moveNext())
            t << QString("%1|%2|%3|%4|%5|%6|%7")
                     .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString().trimmed(),
                          rs.field(3).toDate().toString("yyyyMM"), rs.field(4).toMoney().toPlain(),
                          rs.field(5).toMoney().toPlain(), rs.field(6).toMoney().toPlain());
        return t;
    }
    QString cabecalho(const QString& codigo = "L") {
        // A null operand would make the whole joined text null in SQL, hence the word NULL in
        // place of a missing EFETIVADO.
        return um("SELECT PROCESSADO || '|' || TRIM(MATREFE) || '|' || COALESCE(CAST(EFETIVADO AS VARCHAR(19)), 'NULL') FROM "
                  "LOTECONTABIL WHERE CODIGOLOTE = ?",
                  {codigo});
    }
    void efetiva(const QString& codigo = "L") {
        // The name before :: is looked up among namespaces and types only, so codigo::Lote is
        // found although the parameter is also called codigo.
        const ResultadoEfetivacao r = EfetivaLotes(ContextoLote{"01", "001", codigo::Lote(codigo)}, false);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(r.efetivados, QStringList{codigo}) << r.avisos.textos().join("\n").toStdString();
        msgs.shown.clear();
    }
};

TEST_F(DesfazEfetivacaoTest, EffectuatingThenUndoingRestoresTheWholeBalanceTable) {
    const QStringList antes = tabela();
    efetiva();
    // Without this guard the later comparison with the first snapshot would also pass if the
    // effectuation had posted nothing.
    ASSERT_NE(tabela(), antes);
    // The effectuation created the rows of 3110000001: the undo removes them.
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOCONTA = '3110000001'"), "1");

    sessao().UsuarioMatricula = "BIA";
    const ResultadoDesfazEfetivacao desfeito = DesfazEfetivacao({"01", "001", "L"});
    EXPECT_EQ(desfeito.desfecho, DesfechoDesfaz::Desfeito);
    EXPECT_EQ(tabela(), antes);
    // The undo reopens the batch, stamps the user who undid it and clears the effectuation time.
    EXPECT_EQ(cabecalho(), "N|BIA|NULL");
    EXPECT_EQ(desfeito.avisos.textos(), QStringList{MsgExcluirEquivalentes});
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    // The lines stay, the batch is open again and listed so.
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = 'L'"), "6");
    const auto abertos = LotesAEfetivar("01", "001");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].matrEfe.trimmed(), "BIA");

    // A second undo of the same batch (a stale list) subtracts nothing.
    const ResultadoDesfazEfetivacao outra = DesfazEfetivacao({"01", "001", "L"});
    EXPECT_EQ(outra.desfecho, DesfechoDesfaz::Recusado);
    EXPECT_EQ(outra.avisos.textos(), QStringList{MsgLoteNaoEfetivado});
    EXPECT_EQ(tabela(), antes);

    // Effectuated again, the figures are those of the first time.
    efetiva();
    sessao().UsuarioMatricula = "ANA";
    EXPECT_EQ(DesfazEfetivacao({"01", "001", "L"}).desfecho, DesfechoDesfaz::Desfeito);
    EXPECT_EQ(tabela(), antes);
}

// Each case effectuates the batch, changes what the case needs and undoes:
// refused ones change nothing at all.
TEST_F(DesfazEfetivacaoTest, RefusalsLeaveTheBatchEffectuatedAndEveryBalanceAsItWas) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QList<bool> respostas; // to the question, in order
        // Questions come first, then the notices of the result, in the order they arose.
        QStringList mensagens;
        DesfechoDesfaz desfecho;
    };
    const QString pergunta = PerguntaLotesEncerrados(Jun);
    // Zero opening with some movement only raises the question, whereas a June opening of -5
    // refuses the undo outright.
    const auto comMovimentoJunho = [this] {
        saldo("01", "001", "1110000001", Jun, "0", "0", "0.30");
    };
    const std::vector<Caso> casos{
        {"open month after the batch's month",
         [this] { sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL) VALUES ('01', ?)", {Jun}); },
         {},
         {MsgPeriodoJaFechado},
         DesfechoDesfaz::Recusado},
        {"open month is the batch's month",
         [this] { sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL) VALUES ('01', ?)", {Mai}); },
         {},
         {MsgExcluirEquivalentes},
         DesfechoDesfaz::Desfeito},
        {"opening balances carried into June",
         [this] { saldo("01", "001", "2110000001", Jun, "-5", "0", "0"); },
         {},
         {MsgPeriodoJaFechado},
         DesfechoDesfaz::Recusado},
        {"June's openings elsewhere: another plan does not count",
         [this] { saldo("01", "002", "2110000001", Jun, "-5", "0", "0"); },
         {},
         {MsgExcluirEquivalentes},
         DesfechoDesfaz::Desfeito},
        {"movement in June, the user declines", comMovimentoJunho, {false}, {pergunta, MsgPeriodoJaFechado}, DesfechoDesfaz::Recusado},
        {"movement in June, the user goes on", comMovimentoJunho, {true}, {pergunta, MsgExcluirEquivalentes}, DesfechoDesfaz::Desfeito},
        {"printed in journal book 2",
         [this] {
             sql("INSERT INTO DIARIO (CODIGOEMP, CODIGOPLANO, NUMDIARIO, LINHADIARIO, CODIGOLOTE, LINHALOTE) "
                 "VALUES ('01', '001', '2', '17', 'L', '00003'), ('01', '001', '3', '1', 'L', '00004')");
         },
         {},
         {MsgDiarioRegistrado("2")},
         DesfechoDesfaz::Recusado},
        {"a balance lowered since: the debit would go below zero",
         [this] {
             // The batch debited 99999.99 here, so taking it back from 99999.98 would leave -0.01.
             sql("UPDATE SALDOCONTABIL SET DEBITO = 99999.98 WHERE CODIGOCONTA = '3110000001' AND MES = ?", {Mai});
         },
         {},
         {MsgSaldoNegativo("3110000001", Mai)},
         DesfechoDesfaz::Recusado},
        {"a row removed since: nothing to subtract from",
         [this] {
             sql("DELETE FROM SALDOCONTABIL WHERE CODIGOCONTA = '3110000001' AND MES = ?", {Mai});
         },
         {},
         {MsgSaldoNegativo("3110000001", Mai)},
         DesfechoDesfaz::Recusado},
        {"another station holds the lock",
         [this] {
             // A lock taken for the closing also blocks the undo, so the two processes exclude
             // each other over the balances.
             sql("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'FECHAMENTO', 'BIA')");
         },
         {},
         {MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: BIA")},
         DesfechoDesfaz::Ocupado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara();
        efetiva();
        const QStringList efetivada = tabela();
        const QString cabecalhoEfetivado = cabecalho();
        c.prepara();
        // Taken after the disturbance, since some cases alter the balances themselves and a
        // refusal must keep that altered state.
        const QStringList preparada = tabela();
        // The case is const and takeFirst consumes the answers, so the callback works on a copy.
        QList<bool> respostas = c.respostas;
        QStringList vistos;
        const auto confirma = [&](const QString& p) {
            vistos << p;
            if (respostas.isEmpty()) ADD_FAILURE() << "unexpected question";
            // Once the answers run out the reply is no, so an unexpected question fails the case
            // without undoing anything.
            return !respostas.isEmpty() && respostas.takeFirst();
        };
        const ResultadoDesfazEfetivacao r = DesfazEfetivacao({"01", "001", "L"}, confirma);
        EXPECT_EQ(r.desfecho, c.desfecho);
        EXPECT_EQ(vistos + r.avisos.textos(), c.mensagens);
        // An answer left over means that an expected question was not asked.
        EXPECT_TRUE(respostas.isEmpty());
        if (c.desfecho == DesfechoDesfaz::Desfeito) {
            EXPECT_EQ(cabecalho().left(1), "N");
            EXPECT_NE(tabela(), efetivada);
        } else {
            EXPECT_EQ(cabecalho(), cabecalhoEfetivado);
            EXPECT_EQ(tabela(), preparada);
        }
        // The undo must release its own lock after success and refusal alike, yet leave the row of
        // the other station in place.
        const bool outraEstacao = c.desfecho == DesfechoDesfaz::Ocupado;
        EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), outraEstacao ? "1" : "0");
    }
}

// The check alone, as the double-click runs it: a batch of a month before the
// open one is refused even when the month after it carries nothing.
TEST_F(DesfazEfetivacaoTest, TheCheckRefusesAClosedMonthBeforeAnyWrite) {
    efetiva();
    // The approval comes first and leaves the batch effectuated, so the refusal below can stem
    // only from the new open month.
    EXPECT_TRUE(VerificaDesfazEfetivacao({"01", "001", "L"}).aprovado);
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL) VALUES ('01', ?)", {QDate(2025, 7, 1)});
    const ResultadoVerificaDesfaz r = VerificaDesfazEfetivacao({"01", "001", "L"});
    EXPECT_FALSE(r.aprovado);
    // A refusal by rule is kept apart from a database error, although neither approves the undo.
    EXPECT_FALSE(r.erroBanco);
    EXPECT_EQ(r.avisos.textos(), QStringList{MsgPeriodoJaFechado});
    EXPECT_EQ(cabecalho().left(1), "S");
}

} // namespace
