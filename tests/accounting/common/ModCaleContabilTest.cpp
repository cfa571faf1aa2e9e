/*
 * Checks how the calendar table is filled with one yyyyMM row per month, from the earliest
 * effectuated entry to an end date. Each test sets up batches, runs the update and compares the
 * list of periods, whose ends and size show which months were added.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/common/ModCaleContabil.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

class ModCaleContabilTest : public ContabilFixture {
protected:
    // Sorted as text, which for yyyyMM is also time order, so first and last are the calendar's
    // ends.
    QStringList periodos() {
        QStringList p;
        for (db::Recordset rs = banco().snapshot("SELECT PERIODO FROM CALECONTABIL ORDER BY PERIODO"); !rs.eof();
             rs.moveNext())
            p << rs.field(0).toString();
        return p;
    }
};

TEST_F(ModCaleContabilTest, MonthsFromTheEarliestEffectuatedEntryToTheEndDate) {
    lote("0000000001", "S");
    linha("0000000001", 1, {2005, 3, 15}, "1101000001", "1.00", "D");
    lote("0000000002", "N"); // open batches do not count
    linha("0000000002", 1, {2001, 1, 1}, "1101000001", "1.00", "D");
    calendario::atualizaAte({2024, 7, 10});
    QStringList p = periodos();
    // 10 months of 2005, 18 full years (216) and 7 months of 2024 make 233.
    ASSERT_EQ(p.size(), 233);
    EXPECT_EQ(p.first(), "200503");
    EXPECT_EQ(p.last(), "202407");

    // Both ends covered: nothing is looked at, a gap in the middle stays.
    sql("DELETE FROM CALECONTABIL WHERE PERIODO = '201001'");
    calendario::atualizaAte({2024, 7, 1});
    EXPECT_EQ(periodos().size(), 232);

    // An older effectuated entry extends the calendar backwards, the gap is filled on the way.
    lote("0000000003", "S");
    linha("0000000003", 1, {2004, 11, 30}, "1101000001", "1.00", "D");
    calendario::atualizaAte({2024, 7, 1});
    p = periodos();
    // The 232 rows gain 200411 to 200502, four months, and the deleted 201001.
    EXPECT_EQ(p.size(), 237);
    EXPECT_EQ(p.first(), "200411");
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(ModCaleContabilTest, WithoutEffectuatedBatchesItStartsIn1980AndEndsNextMonth) {
    AtualizaCalendarioContabil();
    const QStringList p = periodos();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.first(), "198001");
    EXPECT_EQ(p.last(), QDate::currentDate().addMonths(1).toString("yyyyMM"));
    const QDate fim = QDate::currentDate().addMonths(1);
    // Counts months from January 1980: an end in August 2024 gives 44 * 12 + 8 = 536.
    EXPECT_EQ(p.size(), (fim.year() - 1980) * 12 + fim.month());
}
