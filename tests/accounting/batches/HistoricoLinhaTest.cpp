/*
 * Checks that a history text survives being cut into numbered rows of fifty characters and joined
 * again, first on the text functions alone and then through the database, where blanks at the end
 * of a piece are easily lost.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/HistoricoLinha.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

using HistoricoLinhaTest = LoteFixture;

TEST(HistoricoLinha, SplitsIntoPiecesOfFiftyAndJoinsBack) {
    // One character but two UTF-16 units: 49 letters plus this one make a piece of size 51, so
    // pieces are cut by character and a surrogate pair is not split.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    struct {
        const char* nome;
        QString texto;
        QList<int> tamanhos;
    } casos[] = {
        {"empty", "", {}},
        {"exactly 50", QString(50, 'x'), {50}},
        {"120", QString(120, 'x'), {50, 50, 20}},
        {"piece ending in blanks", QString(45, 'a') + "     " + "fim", {50, 3}},
        {"text ending in blanks", "fim   ", {6}},
        {"character outside the basic plane", QString(49, 'a') + emoji + "b", {51, 1}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const QStringList p = DivideHistorico(k.texto);
        QList<int> tamanhos;
        for (const QString& s : p) tamanhos << int(s.size());
        EXPECT_EQ(tamanhos, k.tamanhos);
        EXPECT_EQ(JuntaHistorico(p), k.texto);
    }
    // 999 pieces, 49950 characters, is the limit; one more character throws instead of truncating.
    EXPECT_EQ(DivideHistorico(QString(999 * 50, 'x')).size(), 999);
    EXPECT_ANY_THROW(DivideHistorico(QString(999 * 50 + 1, 'x')));
}

TEST(HistoricoLinha, CleaningBlanksControlsApostrophesAndBars) {
    // Carriage return and line feed become a blank apiece, hence the two before c.
    EXPECT_EQ(LimpaHistorico(QString::fromUtf8("a\tb\r\nc|d'e ção")), QString::fromUtf8("a b  c/d e ção"));
}

// A piece ending in blanks and a word split across rows come back whole.
TEST_F(HistoricoLinhaTest, StoredPiecesKeepTheirBlanks) {
    // Pieces end after the five blanks and after the last b; the third holds an apostrophe that
    // must be stored as plain text.
    const QString texto = QString(45, 'a') + "     " + "PALAVRA" + QString(43, 'b') + "  " + "'; DROP TABLE X --";
    db::Transaction t(banco());
    GravaHistoricoLinha(ctx(), "00001", texto);
    t.commit();
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "LINHAHISTORICO") + " FROM (SELECT LINHAHISTORICO FROM LOTEHISTORICO ORDER BY 1)"), "001,002,003");
    EXPECT_EQ(LeHistoricoLinha(ctx(), "00001"), texto);
    EXPECT_EQ(LeHistoricoLinha(ctx(), "00002"), "");
}
