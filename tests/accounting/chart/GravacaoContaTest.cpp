/*
 * Exercises the saving of one chart account against a test database, for both its all-or-nothing
 * writing and its cost. The first test saves account 10 while raising its sub-accounts' dates,
 * then has a trigger break the raise and checks what remains in PLANODETALHE. The second validates
 * a new account through EstruturaConta, passes the answer of elevaSubContas on to
 * GravacaoConta::insere, and compares the steps PassosBanco counts in two chart sizes.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/EstruturaConta.h"
#include "accounting/chart/GravacaoConta.h"
#include "platform/db/Database.h"
#include "support/PassosBanco.h"

#include <memory>
#include <vector>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using GravacaoContaTest = ContabilFixture;

namespace {

// Dated 2024-03-01, later than the 2024-01-01 of the rows already in the chart, so a raised date
// can be told from an untouched one. Texts are blank-padded to fixed widths; the second test
// reuses the rest and replaces code, level and reduced code.
ContaPlano contaDez(const QString& descricao) {
    ContaPlano c;
    c.plano = "001";
    c.codigo = "10        ";
    c.descricao = descricao.leftJustified(50);
    c.sinal = "D";
    c.grau = "2";
    c.padMonetario = "H";
    c.encerramento = c.resultado = c.incideIrrf = c.exigeAplicacao = c.exigeCCusto = c.inativa = "N";
    c.reduzido = "000010";
    c.contaResultado = QString(10, ' ');
    c.grupo = "Ativo     ";
    c.alterna = QString(20, ' ');
    c.data = QDate(2024, 3, 1);
    return c;
}

} // namespace

// The account and the raise of its sub-accounts' dates go together: when the
// raise fails, the account's insert or change is undone too.
TEST_F(GravacaoContaTest, AccountAndSubAccountDatesAreWrittenWholeOrNotAtAll) {
    for (const bool incluindo : {true, false}) {
        SCOPED_TRACE(incluindo ? "insert" : "change");
        sql("DELETE FROM PLANODETALHE");
        // The trigger made at the end of the insert pass would otherwise still be there and break
        // the change pass's first, successful save.
        gatilho("DROP TRIGGER IF EXISTS FALHA_SUBCONTA");
        conta("1", "1", "000001");
        conta("101", "3", "000003", {2024, 1, 1});
        conta("10101", "4", "000004", {2024, 1, 1});
        if (!incluindo) conta("10", "2", "000010", {2024, 1, 1});

        sessao().UsuarioMatricula = "BIA";
        const ContaPlano c = contaDez("CIRCULANTE");
        incluindo ? GravacaoConta::insere(c, true) : GravacaoConta::altera(c, true);
        // The three rows are 10 itself plus 101 and 10101, all carrying the new date and the
        // session's user.
        EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOCONTA LIKE '10%' "
                     "AND DATAATUAL = '2024-03-01 00:00:00' AND CODIGOMATRICULA = 'BIA'"),
                  "3");
        // The raise goes downwards only: the parent account 1 keeps its date.
        EXPECT_EQ(um("SELECT DATAATUAL FROM PLANODETALHE WHERE CODIGOCONTA = '1'"), "2024-01-01 00:00:00");

        // Now the raise of one sub-account fails.
        sql("UPDATE PLANODETALHE SET DATAATUAL = '2024-01-01 00:00:00', DESCRICAO = 'ANTES' "
            "WHERE CODIGOCONTA LIKE '10%'");
        // The insert pass needs code 10 free again, so that the failure comes from the trigger and
        // not from a repeated key.
        if (incluindo) sql("DELETE FROM PLANODETALHE WHERE CODIGOCONTA = '10'");
        gatilho("CREATE TRIGGER FALHA_SUBCONTA BEFORE UPDATE ON PLANODETALHE WHEN NEW.CODIGOCONTA = '10101' "
                "BEGIN SELECT RAISE(ABORT, 'falha'); END");
        const ContaPlano depois = contaDez("DEPOIS");
        EXPECT_ANY_THROW(incluindo ? GravacaoConta::insere(depois, true) : GravacaoConta::altera(depois, true));
        // Insert leaves only 101 and 10101 with the old date, hence 2; change also has the old row
        // of 10, hence 3.
        EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOCONTA LIKE '10%' "
                     "AND DATAATUAL = '2024-01-01 00:00:00'"),
                  incluindo ? "2" : "3");
        EXPECT_EQ(um("SELECT TRIM(DESCRICAO) FROM PLANODETALHE WHERE CODIGOCONTA = '10'"),
                  incluindo ? "<none>" : "ANTES");
    }
}

using test::PassosBanco;

// Checking and writing one new analytic account reads only what it needs: the
// same work in a chart of a few accounts and in one of hundreds.
TEST_F(GravacaoContaTest, AnAccountSaveDoesTheSameWorkInASmallAndALargeChart) {
    std::vector<long> passos;
    for (const int porNivel : {2, 25}) {
        SCOPED_TRACE(porNivel);
        sql("DELETE FROM PLANODETALHE");
        int reduzido = 0;
        auto nova = [&](const QString& codigo, const char* grau) {
            conta(codigo, grau, QString::number(++reduzido).rightJustified(6, '0'), {2020, 1, 1});
        };
        db::Transaction t(banco());
        nova("1", "1");
        nova("11", "2");
        // With 2 per level the chart has 2 + 2 + 2 + 4 = 10 accounts; with 25 it has 2 + 9 + 25 +
        // 625 = 661. Level 3 stops at nine because its code has a single digit for i.
        for (int i = 1; i <= porNivel; ++i) {
            const QString g3 = "11" + QString::number(i % 10);
            if (i <= 9) nova(g3, "3");
            const QString g4 = g3 + QString::number(i).rightJustified(2, '0');
            nova(g4, "4");
            for (int j = 1; j <= porNivel; ++j) nova(g4 + QString::number(j).rightJustified(5, '0'), "5");
        }
        t.commit();
        auto medida = std::make_unique<PassosBanco>();
        EstruturaConta e("001");
        // The parent 11101 exists in both charts (i = 1), and the suffix 99999 is beyond the
        // highest j, so the code is free.
        CamposConta c{"1110199999", "NOVA", "5", "000000", "", "", "Ativo", "01012024"};
        ASSERT_EQ(e.ValidacaoCompleta(c, true, false), EstruturaConta::Campo::Nenhum);
        ContaPlano p = contaDez("NOVA");
        p.codigo = c.codigo;
        p.grau = "5";
        p.reduzido = c.reduzido;
        GravacaoConta::insere(p, e.elevaSubContas());
        // Taken before the query below, which is not part of the save.
        passos.push_back(medida->total);
        medida.reset();
        EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOCONTA = '1110199999'"), "1");
    }
    // Two zero counts would also be equal, so the counter must first be shown to have counted
    // something.
    EXPECT_GT(passos[0], 0);
    EXPECT_EQ(passos[0], passos[1]);
    EXPECT_TRUE(msgs.shown.isEmpty());
}
