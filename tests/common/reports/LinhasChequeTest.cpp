// The cheque's lines from its layout: each field at its line and column, the
// date parts sharing a line, unused lines, the words split over two fields,
// and the refusal of an amount that does not fit.
#include "common/reports/LinhasCheque.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::reports {
namespace {

LeiauteCheque leiaute() {
    LeiauteCheque l;
    l.totalLinhas = 6;
    l.valor = {1, 40, 20};
    l.extenso1 = {2, 5, 40};
    l.extenso2 = {3, 1, 50};
    l.favorecido = {4, 5, 30};
    l.cidade = {5, 20, 12};
    l.dia = {5, 33, 2};
    l.mes = {5, 37, 9};
    l.ano = {5, 48, 4};
    return l;
}

TEST(LinhasCheque, FieldsAtTheirLinesAndColumns) {
    const QStringList l = GravaLinhasCheque(leiaute(), QString::fromUtf8("José da Silva"), *Money::parseBr("1.234,56"),
                                            QString::fromUtf8("São Paulo"), QDate(2024, 3, 7));
    EXPECT_EQ(l, (QStringList{QString(49, ' ') + "(1.234,56)",
                              QString(4, ' ') + "Um Mil, Duzentos e Trinta e Quatro Reais",
                              " e Cinquenta e Seis Centavos" + QString(22, '*'),
                              QString(4, ' ') + "Jose da Silva" + QString(17, '*'),
                              QString(19, ' ') + "Sao Paulo    07  marco      2024", "    "}));
    // The month on a line of its own leaves the year to its own line.
    LeiauteCheque outro = leiaute();
    outro.ano.linha = 6;
    const QStringList o = GravaLinhasCheque(outro, "A", *Money::parseBr("1,00"), "X", QDate(2024, 3, 7));
    EXPECT_EQ(o[4], QString(19, ' ') + "X           ");
    EXPECT_EQ(o[5], QString(47, ' ') + "2024");
}

TEST(LinhasCheque, AmountThatDoesNotFitIsRefused) {
    LeiauteCheque l = leiaute();
    l.valor.largura = 9; // "(1.234,56)" takes ten
    EXPECT_THROW(GravaLinhasCheque(l, "A", *Money::parseBr("1.234,56"), "X", QDate(2024, 3, 7)), std::invalid_argument);
    l = leiaute();
    l.extenso1.largura = 5;
    l.extenso2.largura = 5; // the words take more than two lines of ten
    EXPECT_THROW(GravaLinhasCheque(l, "A", *Money::parseBr("1.234,56"), "X", QDate(2024, 3, 7)), std::invalid_argument);
}

TEST(LinhasCheque, LayoutReadFromTheCompanyAndBank) {
    test::TestDb db;
    db.db().execute("INSERT INTO PARAMCHEQUE (CodigoEmp, CodigoBanco, TotalChequeAv, LinValAv, ColIValAv, ColTValAv, "
                    "Lin1ExAv, ColI1ExAv, ColT1ExAv, LinAnoAv, ColIAnoAv, ColTAnoAv) "
                    "VALUES ('01', '341', 7, 1, 40, 20, 2, 5, 60, 5, 48, 4)");
    const LeiauteCheque l = LeLeiauteCheque(db.db(), "01", "341");
    EXPECT_EQ(l.totalLinhas, 7);
    EXPECT_EQ(l.valor.coluna, 40);
    EXPECT_EQ(l.extenso1.largura, 60);
    EXPECT_EQ(l.extenso2.linha, 0); // NULL counts as 0
    EXPECT_EQ(l.ano.coluna, 48);
    // No layout: no lines at all.
    EXPECT_TRUE(GravaLinhasCheque(LeLeiauteCheque(db.db(), "01", "001"), "A", Money(), "X", QDate(2024, 3, 7))
                    .isEmpty());
}

} // namespace
} // namespace zeko::reports
