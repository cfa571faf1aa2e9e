#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/ArvorePlano.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

class ArvorePlanoTest : public ContabilFixture {
protected:
    // Two roots: "1" with "11" (and "111" below it) and "12"; "2" alone.
    void doisRamos() {
        conta("1", "1", "000001");
        conta("11", "2", "000002");
        conta("12", "2", "000003");
        conta("111", "3", "000004");
        conta("2", "1", "000005");
    }
};

// After a change the path down to the account opens: every node whose code is
// the account's prefix of a learned grade length, a length beyond the code
// taking the whole code (so the account's own node opens too).
TEST_F(ArvorePlanoTest, ShowingAnAccountOpensThePrefixesOfTheLearnedLengths) {
    // The last grade-1 account met has two characters.
    conta("1", "1", "000001");
    conta("11", "2", "000002");
    conta("111", "3", "000003");
    conta("11101", "4", "000004");
    conta("1110100001", "5", "000005");
    conta("20", "1", "000006");
    struct Caso {
        const char* codigo;
        const char* grau;
        QStringList abertos;
    };
    const Caso casos[] = {
        {"1", "1", {"1"}},
        {"111", "3", {"11", "111"}},
        {"11101", "4", {"11", "111"}},
        {"1110100001", "5", {"11", "111", "11101"}},
        {"20", "1", {"20"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ArvorePlano arvore;
        arvore.carrega("001");
        ASSERT_EQ(arvore.linhas(), 6);
        arvore.mostraConta(QString(c.codigo).leftJustified(10), c.grau);
        QStringList abertos;
        for (QTreeWidgetItem* i : arvore.todos())
            if (i->isExpanded()) abertos << ArvorePlano::contaDoNo(i).trimmed();
        EXPECT_EQ(abertos, c.abertos);
        EXPECT_EQ(ArvorePlano::contaDoNo(arvore.currentItem()).trimmed(), c.codigo);
    }
    EXPECT_TRUE(msgs.shown.empty());
}

namespace {

// Each line's text and level, as the runner reads the tree.
QStringList linhas(const ArvorePlano& arvore) {
    QStringList l;
    for (int r = 0; r < arvore.linhas(); ++r) l << arvore.textMatrix(r, 0) + "|" + arvore.textMatrix(r, 1);
    return l;
}

} // namespace

// A saved or deleted account changes its own node, leaving the others as they
// were, and the tree ends as a rebuild would leave it; when only a rebuild can
// tell where the account goes, the change is refused and the caller rebuilds.
TEST_F(ArvorePlanoTest, ASavedAccountChangesItsNodeInPlaceAsARebuildWould) {
    doisRamos();
    ArvorePlano arvore;
    arvore.carrega("001");
    QTreeWidgetItem* intocado = arvore.no("2");
    struct Caso {
        const char* acao; // I insert, A alter, E delete
        const char* plano;
        const char* codigo;
        const char* grau;
        bool noLugar;
    };
    const Caso casos[] = {
        {"I", "001", "11101", "4", true}, // the first account of a grade
        {"I", "001", "1110100002", "5", true},
        {"I", "001", "1110100001", "5", true}, // before its sibling
        {"I", "001", "0", "1", true},          // the first root
        {"I", "001", "13", "2", true},
        {"A", "001", "11", "2", true}, // a new description
        {"E", "001", "1110100001", "5", true},
        {"E", "001", "0", "1", true},
        {"E", "001", "111", "3", false},  // still has accounts below it
        {"I", "001", "1121", "3", false}, // a second length in grade 3
        {"A", "001", "13", "3", false},   // a changed grade
        {"I", "002", "3", "1", false},    // another plan than the tree's
    };
    int n = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString acao = c.acao;
        const QString descricao = "CONTA " + QString::number(++n);
        if (acao == "I")
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO) "
                "VALUES ('01', ?, ?, ?, ?, ?)",
                {QString(c.plano), QString(c.codigo), descricao, QString(c.grau), QString::number(n)});
        else if (acao == "A")
            sql("UPDATE PLANODETALHE SET DESCRICAO = ?, GRAU = ? WHERE CODIGOCONTA = ?",
                {descricao, QString(c.grau), QString(c.codigo)});
        else
            sql("DELETE FROM PLANODETALHE WHERE CODIGOCONTA = ?", {QString(c.codigo)});
        const bool noLugar = acao == "E" ? arvore.retiraConta(c.plano, c.codigo)
                                         : arvore.gravaConta(c.plano, c.codigo, descricao, c.grau);
        EXPECT_EQ(noLugar, c.noLugar);
        if (!noLugar) {
            arvore.carrega("001");
            intocado = arvore.no("2");
        }
        EXPECT_EQ(arvore.no("2"), intocado);
        ArvorePlano refeita;
        refeita.carrega("001");
        EXPECT_EQ(linhas(arvore), linhas(refeita));
        for (const char* g : {"1", "2", "3", "4"}) {
            arvore.mostraConta(c.codigo, g);
            refeita.mostraConta(c.codigo, g);
            for (int r = 0; r < refeita.linhas(); ++r)
                for (int col : {2, 3}) EXPECT_EQ(arvore.textMatrix(r, col), refeita.textMatrix(r, col)) << r;
        }
    }
}

// A tree with an account left out for want of its parent is only ever rebuilt.
TEST_F(ArvorePlanoTest, AnAccountWithoutItsParentMakesEveryChangeARebuild) {
    conta("1", "1", "000001");
    conta("222", "3", "000002");
    ArvorePlano arvore;
    arvore.carrega("001");
    ASSERT_EQ(msgs.shown.size(), 1);
    conta("11", "2", "000003");
    EXPECT_FALSE(arvore.gravaConta("001", "11", "CONTA", "2"));
    EXPECT_FALSE(arvore.retiraConta("001", "1"));
}

// The nodes' items are made as the tree shows them: the roots at once, a
// node's children when it opens or when one of them is asked for; a node
// added or taken away below an unopened one shows when it opens.
TEST_F(ArvorePlanoTest, NodesAreMadeWhenShownOrReached) {
    doisRamos();
    ArvorePlano arvore;
    arvore.carrega("001");
    ASSERT_EQ(arvore.topLevelItemCount(), 2);
    QTreeWidgetItem* um = arvore.topLevelItem(0);
    EXPECT_EQ(um->childCount(), 0);
    EXPECT_EQ(um->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(arvore.topLevelItem(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Opening the node makes its children, each marked when it has its own.
    um->setExpanded(true);
    ASSERT_EQ(um->childCount(), 2);
    EXPECT_EQ(ArvorePlano::contaDoNo(um->child(1)).trimmed(), "12");
    EXPECT_EQ(um->child(0)->childCount(), 0);
    // Asking for a deep node makes the path to it.
    ASSERT_NE(arvore.no("111"), nullptr);
    EXPECT_EQ(arvore.no("111")->parent(), um->child(0));
    EXPECT_EQ(arvore.no("3"), nullptr);
    // A new account below an unopened node waits for it; the last one taken
    // away leaves a node without its mark.
    conta("121", "3", "000006");
    ASSERT_TRUE(arvore.gravaConta("001", "121", "CONTA", "3"));
    QTreeWidgetItem* doze = um->child(1);
    EXPECT_EQ(doze->childCount(), 0);
    EXPECT_EQ(doze->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    ASSERT_TRUE(arvore.retiraConta("001", "121"));
    EXPECT_EQ(doze->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    doze->setExpanded(true);
    EXPECT_EQ(doze->childCount(), 0);
    EXPECT_EQ(arvore.linhas(), 5);
    EXPECT_TRUE(msgs.shown.empty());
}
