#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/GravacaoConta.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using GravacaoContaTest = ContabilFixture;

namespace {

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
        sql("DROP TRIGGER IF EXISTS FALHA_SUBCONTA");
        conta("1", "1", "000001");
        conta("101", "3", "000003", {2024, 1, 1});
        conta("10101", "4", "000004", {2024, 1, 1});
        if (!incluindo) conta("10", "2", "000010", {2024, 1, 1});

        sessao().UsuarioMatricula = "BIA";
        const ContaPlano c = contaDez("CIRCULANTE");
        incluindo ? GravacaoConta::insere(c, true) : GravacaoConta::altera(c, true);
        EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOCONTA LIKE '10%' "
                     "AND DATAATUAL = '2024-03-01 00:00:00' AND CODIGOMATRICULA = 'BIA'"),
                  "3");
        EXPECT_EQ(um("SELECT DATAATUAL FROM PLANODETALHE WHERE CODIGOCONTA = '1'"), "2024-01-01 00:00:00");

        // Now the raise of one sub-account fails.
        sql("UPDATE PLANODETALHE SET DATAATUAL = '2024-01-01 00:00:00', DESCRICAO = 'ANTES' "
            "WHERE CODIGOCONTA LIKE '10%'");
        if (incluindo) sql("DELETE FROM PLANODETALHE WHERE CODIGOCONTA = '10'");
        sql("CREATE TRIGGER FALHA_SUBCONTA BEFORE UPDATE ON PLANODETALHE WHEN NEW.CODIGOCONTA = '10101' "
            "BEGIN SELECT RAISE(ABORT, 'falha'); END");
        const ContaPlano depois = contaDez("DEPOIS");
        EXPECT_ANY_THROW(incluindo ? GravacaoConta::insere(depois, true) : GravacaoConta::altera(depois, true));
        EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOCONTA LIKE '10%' "
                     "AND DATAATUAL = '2024-01-01 00:00:00'"),
                  incluindo ? "2" : "3");
        EXPECT_EQ(um("SELECT TRIM(DESCRICAO) FROM PLANODETALHE WHERE CODIGOCONTA = '10'"),
                  incluindo ? "<none>" : "ANTES");
    }
}
