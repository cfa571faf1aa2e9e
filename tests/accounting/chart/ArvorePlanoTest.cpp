#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/ArvorePlano.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using ArvorePlanoTest = ContabilFixture;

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
