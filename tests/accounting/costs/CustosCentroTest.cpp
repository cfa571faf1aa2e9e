// The cost readers over CustosCentroDados: the opening balance as the sum of
// the earlier months of the user's companies and registered centres, and the
// grid rows of both queries in each position and type.
#include "accounting/costs/CustosCentroDados.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::CustosCentroDados;

QStringList L(std::initializer_list<const char*> celulas) {
    QStringList l;
    for (const char* c : celulas) l << QString::fromUtf8(c);
    return l;
}
QString Anterior() { return QStringLiteral(" Saldo Anterior ").leftJustified(30); }
QString Rotulo(const char* texto) { return QString::fromUtf8(texto).leftJustified(30); }

class CustosCentro : public CustosCentroDados {};

TEST_F(CustosCentro, SaldoInicialSomaOsMesesAnteriores) {
    const struct {
        PosicaoCustos posicao;
        const char* uniI;
        const char* uniF;
        const char* centro;
        const char* mes;
        const char* saldo;
    } casos[] = {
        // The unregistered unit U9 and the forbidden company 03 never count.
        {PosicaoCustos::Empresa, "", "ZZZZZZZZ", "C1", "202401", "500"},
        {PosicaoCustos::Empresa, "U1", "U1", "C1", "202403", "1800"},
        {PosicaoCustos::Empresa, "", "ZZZZZZZZ", "C1", "202403", "1900"},
        {PosicaoCustos::Geral, "", "ZZZZZZZZ", "C1", "202401", "540"},
        {PosicaoCustos::Unidade, "U2      ", "U2      ", "C1        ", "202402", "100"},
        {PosicaoCustos::Empresa, "", "ZZZZZZZZ", "C2", "202401", "0"},
    };
    for (const auto& c : casos) {
        const CriteriosCustos cr = criterios(c.posicao);
        EXPECT_EQ(SaldoInicialCentro(db_.db(), cr, c.uniI, c.uniF, c.centro, c.mes), *Money::parse(c.saldo))
            << c.centro << " " << c.mes;
    }
    const CriteriosCustos cr = criterios(PosicaoCustos::Geral);
    EXPECT_EQ(SaldoInicialAplicacao(db_.db(), cr, "A1", "202401"), *Money::parse("200"));
    EXPECT_EQ(SaldoInicialAplicacao(db_.db(), cr, "A1", "202402"), *Money::parse("1210"));
    EXPECT_EQ(SaldoInicialAplicacao(db_.db(), cr, "AX", "202402"), Money());
}

// A centre over two units under two descriptions is one group: one line per
// description and month, the description on its first line only.
TEST_F(CustosCentro, PorCentroMesAMes) {
    const std::vector<QStringList> esperado = {
        L({"", "", "", "", "", "500,00"}),
        L({"C1        ", "CENTRO UM", "01/2024", "1.000,00", "400,00", "1.100,00"}),
        L({"", "", "01/2024", "100,00", "0,00", "1.200,00"}),
        L({"", "", "02/2024", "1.000,00", "300,00", "1.900,00"}),
        L({"", "", "03/2024", "500,00", "300,00", "2.100,00"}),
        L({"", "", "", "2.600,00", "1.000,00", "2.100,00"}),
        L({"", "", "", "", "", ""}),
        L({"", "", "", "", "", "0,00"}),
        L({"C2        ", "CENTRO DOIS", "03/2024", "200,00", "50,00", "150,00"}),
        L({"", "", "", "200,00", "50,00", "150,00"}),
        L({"", "", "", "", "", ""}),
    };
    std::vector<QStringList> comRotulos = esperado;
    comRotulos[0][1] = comRotulos[7][1] = Anterior();
    comRotulos[5][1] = Rotulo("Total no C.Contábil C1        ");
    comRotulos[9][1] = Rotulo("Total no C.Contábil C2        ");
    EXPECT_EQ(LinhasCustosCentro(db_.db(), criterios(PosicaoCustos::Empresa)), comRotulos);
}

// Per unit: each unit's centres with their totals, then the unit's total of
// their sums and final balances.
TEST_F(CustosCentro, PorUnidadeComTotaisDaUnidade) {
    const QString a = Anterior();
    auto linha = [](std::initializer_list<QString> c) { return QStringList(c); };
    const std::vector<QStringList> esperado = {
        linha({"", "", "", a, "", "", "", "500,00"}),
        linha({"U1      ", "UN1", "C1        ", "CENTRO UM", "01/2024", "1.000,00", "400,00", "1.100,00"}),
        linha({"", "", "", "", "02/2024", "1.000,00", "300,00", "1.800,00"}),
        linha({"", "", "", "", "03/2024", "500,00", "300,00", "2.000,00"}),
        linha({"", "", "", Rotulo("Total no C.Contábil C1        "), "", "2.500,00", "1.000,00", "2.000,00"}),
        linha({"", "", "", "", "", "", "", ""}),
        linha({"", "", "", a, "", "", "", "0,00"}),
        linha({"U1      ", "UN1", "C2        ", "CENTRO DOIS", "03/2024", "200,00", "50,00", "150,00"}),
        linha({"", "", "", Rotulo("Total no C.Contábil C2        "), "", "200,00", "50,00", "150,00"}),
        linha({"", "", "", "", "", "", "", ""}),
        linha({"", "", "", Rotulo("Total na Unidade U1      "), "", "2.700,00", "1.050,00", "2.150,00"}),
        linha({"", "", "", "", "", "", "", ""}),
        linha({"", "", "", a, "", "", "", "0,00"}),
        linha({"U2      ", "UN2", "C1        ", "CENTRO UM U2", "01/2024", "100,00", "0,00", "100,00"}),
        linha({"", "", "", Rotulo("Total no C.Contábil C1        "), "", "100,00", "0,00", "100,00"}),
        linha({"", "", "", "", "", "", "", ""}),
        linha({"", "", "", Rotulo("Total na Unidade U2      "), "", "100,00", "0,00", "100,00"}),
        linha({"", "", "", "", "", "", "", ""}),
    };
    EXPECT_EQ(LinhasCustosCentro(db_.db(), criterios(PosicaoCustos::Unidade)), esperado);
}

// "Total" gives one line per centre and description with the end month; "Geral"
// adds the permitted company 02 and leaves 03 out.
TEST_F(CustosCentro, TotalGeralSoDasEmpresasPermitidas) {
    const auto linhas = LinhasCustosCentro(db_.db(), criterios(PosicaoCustos::Geral, false));
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[0][5], "540,00");
    EXPECT_EQ(linhas[1], L({"C1        ", "CENTRO UM", "03/2024", "2.530,00", "1.000,00", "2.070,00"}));
    EXPECT_EQ(linhas[2], L({"", "", "03/2024", "100,00", "0,00", "2.170,00"}));
    EXPECT_EQ(linhas[3].mid(3), L({"2.630,00", "1.000,00", "2.170,00"}));
    EXPECT_EQ(linhas[6], L({"C2        ", "CENTRO DOIS", "03/2024", "200,00", "50,00", "150,00"}));
}

// Applications: the unregistered one is not listed; "Geral" sums the months
// over the permitted companies.
TEST_F(CustosCentro, Aplicacoes) {
    std::vector<QStringList> esperado = {
        L({"", "", "", "", "", "200,00"}),
        L({"A1             ", "OBRA UM", "01/2024", "1.000,00", "0,00", "1.200,00"}),
        L({"", "", "03/2024", "0,00", "250,00", "950,00"}),
        L({"", "", "", "1.000,00", "250,00", "950,00"}),
        L({"", "", "", "", "", ""}),
        L({"", "", "", "", "", "0,00"}),
        L({"A2             ", "OBRA DOIS", "02/2024", "50,00", "20,00", "30,00"}),
        L({"", "", "", "50,00", "20,00", "30,00"}),
        L({"", "", "", "", "", ""}),
    };
    esperado[0][1] = esperado[5][1] = Anterior();
    // The label keeps the whole code.
    esperado[3][1] = QString::fromUtf8("Total na Aplicação A1             ");
    esperado[7][1] = QString::fromUtf8("Total na Aplicação A2             ");
    EXPECT_EQ(LinhasCustosAplicacao(db_.db(), criterios(PosicaoCustos::Empresa)), esperado);

    const auto geral = LinhasCustosAplicacao(db_.db(), criterios(PosicaoCustos::Geral, false));
    ASSERT_EQ(geral.size(), 8u);
    EXPECT_EQ(geral[1], L({"A1             ", "OBRA UM", "03/2024", "1.010,00", "250,00", "960,00"}));
}

} // namespace
} // namespace zeko::accounting
