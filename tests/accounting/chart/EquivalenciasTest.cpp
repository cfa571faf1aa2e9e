#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/Equivalencias.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class EquivalenciasTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        for (const char* p : {"001", "002", "003"})
            sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', ?, 'PLANO', 'R$')", {p});
    }
    void contaNoPlano(const QString& plano, const QString& codigo, const QString& grau, const QString& descricao,
                      const QString& inativa = "N") {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
            "VALUES ('01', ?, ?, ?, ?, ?)",
            {plano, codigo, descricao, grau, inativa});
    }
    // Every equivalence of the company as "origin plan/account>plan/account[note]".
    QString todas() {
        const db::Recordset rs = banco().snapshot(
            "SELECT CODIGOPLANOORI || '/' || TRIM(CODIGOCONTAORI) || '>' || CODIGOPLANOEQU || '/' || "
            "TRIM(CODIGOCONTAEQU) || '[' || OBSERVACAO || ']' FROM CONTAEQUIVALENTE ORDER BY 1");
        QStringList l;
        for (int r = 0; r < rs.recordCount(); ++r) l << rs.at(r, 0).toString();
        return l.join("\n");
    }
};

} // namespace

// An account mapped into two plans: the grid rows in plan order with the
// equivalent account's description, the one-per-plan lookup, the note changed
// and a pair deleted; the notes are written blank-padded to their column.
TEST_F(EquivalenciasTest, AnAccountMappedIntoTwoPlansListsBothAndKeepsOnePerPlan) {
    contaNoPlano("002", "2000000001", "5", "CAIXA DOIS");
    contaNoPlano("003", "3000000001", "5", "CAIXA TRES");
    const GravacaoEquivalencia eq({"01", "001", "1110100001"});
    eq.insere("003", "3000000001", "");
    eq.insere("002", "2000000001", "VIA FILIAL");
    GravacaoEquivalencia({"01", "001", "1110100002"}).insere("002", "2000000001", "OUTRA ORIGEM");

    const QList<LinhaEquivalencia> linhas = eq.linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].plano, "002");
    EXPECT_EQ(linhas[0].conta, "2000000001");
    EXPECT_EQ(linhas[0].descricao, "CAIXA DOIS");
    EXPECT_EQ(linhas[0].observacao, "VIA FILIAL");
    EXPECT_EQ(linhas[1].plano, "003");
    EXPECT_EQ(linhas[1].descricao, "CAIXA TRES");
    EXPECT_EQ(linhas[1].observacao, "");
    EXPECT_EQ(um("SELECT '[' || OBSERVACAO || ']' FROM CONTAEQUIVALENTE WHERE CODIGOPLANOEQU = '003'"),
              test::ComoDevolvido(banco(), "[" + QString(50, ' ') + "]", ']'));

    EXPECT_EQ(eq.outraNoPlano("002", "2000000009"), std::optional<QString>("2000000001"));
    EXPECT_EQ(eq.outraNoPlano("002", "2000000001"), std::nullopt);
    EXPECT_EQ(eq.observacao("002", "2000000001"), std::optional<QString>("VIA FILIAL"));
    EXPECT_EQ(eq.observacao("002", "2000000009"), std::nullopt);

    EXPECT_EQ(eq.altera("002", "2000000001", "NOVA NOTA"), 1);
    EXPECT_EQ(eq.exclui("003", "3000000001"), 1);
    EXPECT_EQ(todas(), test::ComoDevolvido(banco(),
                                           "001/1110100001>002/2000000001[NOVA NOTA" + QString(41, ' ') + "]\n" +
                                               "001/1110100002>002/2000000001[OUTRA ORIGEM" + QString(38, ' ') + "]",
                                           ']'));
}

// Plans sharing some analytic codes: equal codes analytic on both sides are
// paired (inactive ones too), synthetic or missing ones are not; every old row
// from the origin into the destination goes, rows of other pairs of plans stay;
// a second run gives the same rows.
TEST_F(EquivalenciasTest, TheGenerationPairsEqualAnalyticCodesAndGivesTheSameRowsTwice) {
    contaNoPlano("001", "1", "1", "ATIVO");
    contaNoPlano("001", "1110100001", "5", "A");
    contaNoPlano("001", "1110100002", "5", "B");
    contaNoPlano("001", "1110100003", "5", "C");
    contaNoPlano("001", "1110100004", "5", "D");
    contaNoPlano("002", "1", "1", "ATIVO");
    contaNoPlano("002", "1110100001", "5", "A");
    contaNoPlano("002", "1110100003", "5", "C INATIVA", "S");
    contaNoPlano("002", "1110100004", "4", "D SINTETICA");
    contaNoPlano("002", "2220000001", "5", "OUTRA");
    GravacaoEquivalencia({"01", "001", "1110100002"}).insere("002", "2220000001", "A MAO");
    GravacaoEquivalencia({"01", "002", "1110100001"}).insere("001", "1110100001", "DE VOLTA");
    GravacaoEquivalencia({"01", "001", "1110100001"}).insere("003", "3000000001", "TERCEIRO");

    const QString esperado = "001/1110100001>002/1110100001[" + QString(50, ' ') + "]\n" +
                             "001/1110100001>003/3000000001[TERCEIRO" + QString(42, ' ') + "]\n" +
                             "001/1110100003>002/1110100003[" + QString(50, ' ') + "]\n" +
                             "002/1110100001>001/1110100001[DE VOLTA" + QString(42, ' ') + "]";
    EXPECT_EQ(GeraEquivalencias("01", "001", "002"), 2);
    EXPECT_EQ(todas(), test::ComoDevolvido(banco(), esperado, ']'));
    EXPECT_EQ(GeraEquivalencias("01", "001", "002"), 2);
    EXPECT_EQ(todas(), test::ComoDevolvido(banco(), esperado, ']'));

    // An origin without analytic accounts only removes what it had.
    EXPECT_EQ(GeraEquivalencias("01", "003", "001"), 0);
    GravacaoEquivalencia({"01", "003", "3000000001"}).insere("002", "2220000001", "");
    EXPECT_EQ(GeraEquivalencias("01", "003", "002"), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CONTAEQUIVALENTE WHERE CODIGOPLANOORI = '003'"), "0");
}

// A failure midway (a row the database refuses) leaves the old equivalences whole.
TEST_F(EquivalenciasTest, AFailedGenerationKeepsTheOldEquivalences) {
    contaNoPlano("001", "1110100001", "5", "A");
    contaNoPlano("001", "1110100002", "5", "B");
    contaNoPlano("002", "1110100001", "5", "A");
    contaNoPlano("002", "1110100002", "5", "B");
    GravacaoEquivalencia({"01", "001", "1110100001"}).insere("002", "1110100002", "ANTIGA");
    gatilho("CREATE TRIGGER FALHA BEFORE INSERT ON CONTAEQUIVALENTE WHEN NEW.CODIGOCONTAORI = '1110100002' "
            "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_THROW(GeraEquivalencias("01", "001", "002"), db::DbError);
    EXPECT_EQ(todas(), test::ComoDevolvido(banco(), "001/1110100001>002/1110100002[ANTIGA" + QString(44, ' ') + "]", ']'));
}
