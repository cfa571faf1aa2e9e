#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/frmTabCtbRelGravacao.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QString Lista = QString("LST").leftJustified(10);
const Carimbo Ana{"ANA", QDate(2024, 3, 15)};

class ListaContasTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        for (const char* p : {"001", "002"})
            sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', ?, 'PLANO', 'R$')", {p});
        // Plan 001: a synthetic account, three active analytic ones, an inactive one.
        for (const auto& [plano, codigo, grau, inativa] :
             {std::tuple{"001", "11", "1", "N"}, {"001", "1110000001", "5", "N"}, {"001", "1110000002", "5", "N"}, {"001", "1110000003", "5", "S"}, {"001", "1120000001", "5", "N"}, {"002", "1110000001", "5", "N"}})
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                "VALUES ('01', ?, ?, 'CONTA', ?, ?)",
                {QString(plano), QString(codigo), QString(grau), QString(inativa)});
    }
    // The list's accounts as "plan/account" and whether its header exists.
    QString contas() {
        QStringList l;
        for (const ContaDaLista& c : ContasDaLista({"01", Lista}, "")) l << c.plano + "/" + c.conta;
        return l.join(' ');
    }
    QString cabecalho() {
        return um("SELECT RTRIM(TITULO) || '|' || RTRIM(CODIGOMATRICULA) FROM CCRELATORIO WHERE RELATORIO = ?",
                  {Lista});
    }
};

} // namespace

// The first account writes the header with the title, day and user; the same
// account again writes nothing; the last account's delete takes the header too,
// and a later first account writes a new header with the title then given.
TEST_F(ListaContasTest, TheHeaderComesWithTheFirstAccountAndGoesWithTheLast) {
    EXPECT_TRUE(IncluiContaLista({"01", Lista}, "CAIXA 'GERAL'", "001", "1110000001", Ana));
    EXPECT_EQ(cabecalho(), "CAIXA  GERAL|ANA");
    EXPECT_EQ(banco().snapshot("SELECT DATAATUAL FROM CCRELATORIO").field(0).toDate(), QDate(2024, 3, 15));
    EXPECT_FALSE(IncluiContaLista({"01", Lista}, "OUTRO", "001", "1110000001", Ana));
    EXPECT_TRUE(IncluiContaLista({"01", Lista}, "OUTRO", "002", "1110000001", Ana));
    EXPECT_EQ(cabecalho(), "CAIXA  GERAL|ANA");
    EXPECT_EQ(contas(), "001/1110000001 002/1110000001");

    ExcluiContaLista({"01", Lista}, "001", "1110000001");
    EXPECT_EQ(cabecalho(), "CAIXA  GERAL|ANA");
    ExcluiContaLista({"01", Lista}, "002", "1110000001");
    EXPECT_EQ(cabecalho(), "<none>");
    EXPECT_EQ(AlteraTituloLista({"01", Lista}, "NADA", Ana), 0);
    EXPECT_EQ(cabecalho(), "<none>");

    IncluiContaLista({"01", Lista}, "", "001", "1120000001", Ana);
    EXPECT_EQ(um("SELECT TITULO FROM CCRELATORIO"), test::ComoDevolvido(banco(), QString(80, ' ')));
    EXPECT_EQ(AlteraTituloLista({"01", Lista}, "NOVO", {"BIA", QDate(2024, 4, 1)}), 1);
    EXPECT_EQ(cabecalho(), "NOVO|BIA");
}

// A failure of the account's insert leaves no header behind.
TEST_F(ListaContasTest, AFailedFirstAccountLeavesNoHeader) {
    gatilho("CREATE TRIGGER falha BEFORE INSERT ON CCRELATORIODET BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(IncluiContaLista({"01", Lista}, "T", "001", "1110000001", Ana));
    EXPECT_EQ(cabecalho(), "<none>");
}

// The range copy adds only the active analytic accounts of the plan in the range
// that the list does not hold; a second run adds nothing; an empty range writes
// no header.
TEST_F(ListaContasTest, TheRangeCopyAddsOnlyMissingActiveAnalyticAccounts) {
    EXPECT_EQ(CopiaFaixaLista({"01", Lista}, "T", "001", "1130000000", "ZZZZZZZZZZ", Ana), 0);
    EXPECT_EQ(cabecalho(), "<none>");

    IncluiContaLista({"01", Lista}, "LISTA", "001", "1110000002", Ana);
    EXPECT_EQ(CopiaFaixaLista({"01", Lista}, "OUTRO", "001", QString(10, ' '), "111ZZZZZZZ", Ana), 1);
    EXPECT_EQ(contas(), "001/1110000001 001/1110000002");
    EXPECT_EQ(CopiaFaixaLista({"01", Lista}, "OUTRO", "001", QString(10, ' '), "ZZZZZZZZZZ", Ana), 1);
    EXPECT_EQ(contas(), "001/1110000001 001/1110000002 001/1120000001");
    EXPECT_EQ(CopiaFaixaLista({"01", Lista}, "OUTRO", "001", QString(10, ' '), "ZZZZZZZZZZ", Ana), 0);
    EXPECT_EQ(cabecalho(), "LISTA|ANA");

    const QString nova = QString("NOVA").leftJustified(10);
    EXPECT_EQ(CopiaFaixaLista({"01", nova}, "NOVA LISTA", "002", "1110000001", "1110000001", Ana), 1);
    EXPECT_EQ(um("SELECT RTRIM(TITULO) FROM CCRELATORIO WHERE RELATORIO = ?", {nova}), "NOVA LISTA");
}

// The walk visits each pair of list and plan, the next showing its lowest
// account and the previous its highest, and wraps around at both ends.
TEST_F(ListaContasTest, TheWalkVisitsEachListAndPlanAndWraps) {
    EXPECT_FALSE(PassaLista("01", QString(10, ' '), "   ", false));
    for (const auto& [lista, plano, conta] : {std::tuple{"A", "001", "1110000001"}, {"A", "001", "1110000002"}, {"A", "002", "1110000001"}, {"B", "001", "1120000001"}})
        IncluiContaLista({"01", QString(lista).leftJustified(10)}, "T", plano, conta, Ana);
    const struct {
        QString codigo, plano;
        bool anterior;
        QString esperado;
    } casos[] = {
        {QString(10, ' '), "   ", false, "A/001/1110000001"},
        {"A         ", "001", false, "A/002/1110000001"},
        {"A         ", "002", false, "B/001/1120000001"},
        {"B         ", "001", false, "A/001/1110000001"},
        {"B         ", "001", true, "A/002/1110000001"},
        {"A         ", "002", true, "A/001/1110000002"},
        {"A         ", "001", true, "B/001/1120000001"},
    };
    for (const auto& c : casos) {
        const auto p = PassaLista("01", c.codigo, c.plano, c.anterior);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->codigo.trimmed() + "/" + p->plano + "/" + p->conta, c.esperado) << c.codigo.toStdString()
                                                                                     << c.plano.toStdString();
    }
}
