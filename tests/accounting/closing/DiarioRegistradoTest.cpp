#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/DiarioRegistrado.h"
#include "common/MostraErro.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

class DiarioRegistradoTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // Batch A: line 1 (debit, three history lines), line 2 (credit, two),
        // line 3 (no history). Batch B: one line in June.
        linha("A", 1, QDate(2025, 5, 2), "1110000001", "1500.00", "D");
        linha("A", 2, QDate(2025, 5, 2), "2110000001", "1500.00", "C");
        linha("A", 3, QDate(2025, 5, 3), "3110000001", "7.5", "D");
        linha("B", 1, QDate(2025, 6, 1), "1110000001", "9.00", "C");
        historico("A", 1, {"VENDA", "NOTA 12", "CLIENTE X"});
        historico("A", 2, {"VENDA", "NOTA 12"});
        historico("B", 1, {"JUNHO"});
        // The book printed A's line 1 on its lines 9-11 (line 10 before 9 in text
        // order), line 2 on 12-13, line 3 on 14, and B on 15.
        registro("1", "9", "A", 1);
        registro("1", "10", "A", 1);
        registro("1", "11", "A", 1);
        registro("1", "12", "A", 2);
        registro("1", "13", "A", 2);
        registro("1", "14", "A", 3);
        registro("1", "15", "B", 1);
        // A register row whose entry line is gone: neither listed nor deleted.
        registro("1", "16", "A", 4);
    }
    void historico(const QString& lote, int n, const QStringList& textos) {
        int h = 0;
        for (const QString& t : textos)
            sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', ?, ?, ?, ?)",
                {lote, QString::number(n).rightJustified(5, '0'), QString::number(++h).rightJustified(3, '0'), t});
    }
    void registro(const QString& livro, const QString& linhaLivro, const QString& lote, int n) {
        sql("INSERT INTO DIARIO VALUES ('01', '001', ?, ?, ?, ?)",
            {livro, linhaLivro, lote, QString::number(n).rightJustified(5, '0')});
    }
    CriteriosDiario criterios(const QDate& fim = QDate(2025, 6, 30), const QString& ini = "",
                              const QString& fimLote = "ZZZZZZZZZZ") {
        return {"01", "001", ini.leftJustified(10, ' '), fimLote, QDate(2025, 5, 1), fim};
    }
};

TEST_F(DiarioRegistradoTest, EachRegisterRowShowsTheHistoryOfItsOwnEntryLine) {
    const ListaDiario l = LeDiarioRegistrado(criterios());
    EXPECT_EQ(l.registros, 7);
    QStringList linhas;
    for (const QStringList& r : l.linhas) linhas << r.join("|");
    EXPECT_EQ(linhas, (QStringList{
                          "1|A|00001|02/05/2025|VENDA|1.500,00|0,00",
                          "||||NOTA 12||",
                          "||||CLIENTE X||",
                          "1|A|00002|02/05/2025|VENDA|0,00|1.500,00",
                          "||||NOTA 12||",
                          "1|A|00003|03/05/2025|" + SemHistoricoDiario + "|7,50|0,00",
                          "1|B|00001|01/06/2025|JUNHO|0,00|9,00",
                      }));
    // Batch and date ranges.
    EXPECT_EQ(LeDiarioRegistrado(criterios(QDate(2025, 5, 31))).registros, 6);
    EXPECT_EQ(LeDiarioRegistrado(criterios(QDate(2025, 6, 30), "B")).registros, 1);
    EXPECT_EQ(LeDiarioRegistrado(criterios(QDate(2025, 6, 30), "C")).linhas.size(), 0);
}

TEST_F(DiarioRegistradoTest, AnEntryLineWithFewerRowsThanHistoriesNeverTakesTheNextLinesRows) {
    // Line 1 has three history lines but only two register rows (one was
    // added since the book was printed): line 2's first row stays line 2's.
    sql("DELETE FROM DIARIO WHERE LINHADIARIO = '11'");
    const ListaDiario l = LeDiarioRegistrado(criterios(QDate(2025, 5, 31)));
    ASSERT_EQ(l.linhas.size(), 5);
    EXPECT_EQ(l.linhas[1].join("|"), "||||NOTA 12||");
    EXPECT_EQ(l.linhas[2].join("|"), "1|A|00002|02/05/2025|VENDA|0,00|1.500,00");
    // More rows than history lines: the extra row shows no text of another line.
    registro("1", "131", "A", 2);
    registro("2", "1", "A", 3);
    const ListaDiario m = LeDiarioRegistrado(criterios(QDate(2025, 5, 31)));
    ASSERT_EQ(m.linhas.size(), 7);
    EXPECT_EQ(m.linhas[5].join("|"), "||||||");
    // Another book starts the line again.
    EXPECT_EQ(m.linhas[6].join("|"), "2|A|00003|03/05/2025|" + SemHistoricoDiario + "|7,50|0,00");
}

TEST_F(DiarioRegistradoTest, TheDeleteTakesTheCriteriaRowsAndLogsIt) {
    EXPECT_EQ(ContaDiarioRegistrado(criterios(QDate(2025, 5, 31))), 6);
    const ExclusaoDiario e = ExcluiDiarioRegistrado(criterios(QDate(2025, 5, 31)));
    EXPECT_TRUE(e.logGravado);
    EXPECT_EQ(e.excluidos, 6);
    // B's row and the row of the deleted entry line stay.
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "LINHADIARIO") + " FROM (SELECT LINHADIARIO FROM DIARIO ORDER BY 1)"), "15,16");
    EXPECT_EQ(um("SELECT TipoOperacao || '|' || TRIM(Operacao) || '|' || TRIM(Descricao) || '|' || "
                 "TRIM(CodigoMatricula) FROM LOGCONTABIL"),
              "9|EXCLUSAO DIARIO REGISTRADO PLANO 001|Lotes:  a ZZZZZZZZZZ Datas: 01/05/2025 a 31/05/2025 "
              "Linhas: 6|ANA");
    EXPECT_EQ(LeDiarioRegistrado(criterios(QDate(2025, 5, 31))).registros, 0);
}

TEST_F(DiarioRegistradoTest, WithoutItsLogRowNothingIsDeleted) {
    gatilho("CREATE TRIGGER FALHA BEFORE INSERT ON LOGCONTABIL BEGIN SELECT RAISE(ABORT, 'falha'); END");
    const ExclusaoDiario e = ExcluiDiarioRegistrado(criterios());
    EXPECT_FALSE(e.logGravado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DIARIO"), "8");
    // The log routine's failure comes with the answer: its one box when the window shows it.
    EXPECT_TRUE(e.avisos.falhou());
    EXPECT_TRUE(textos().isEmpty());
    MostraAvisos(e.avisos);
    EXPECT_EQ(textos().size(), 1);
}

} // namespace
