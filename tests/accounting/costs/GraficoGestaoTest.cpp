// The chart's points for each mode over CustosCentroDados, and the fitted line.
#include "accounting/costs/CustosCentroDados.h"
#include "accounting/costs/GraficoGestao.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

class GraficoGestao : public test::CustosCentroDados {};

// "rotulo debito credito saldo" of every point.
QStringList Descreve(const std::vector<PontoGrafico>& pontos) {
    QStringList l;
    for (const PontoGrafico& p : pontos)
        l << QString("%1 %2 %3 %4").arg(p.rotulo).arg(EmMilhares(p.debito)).arg(EmMilhares(p.credito)).arg(EmMilhares(p.saldo));
    return l;
}

TEST_F(GraficoGestao, PontosDeCadaModo) {
    using Modo = PedidoGrafico::Modo;
    const struct {
        Modo modo;
        PosicaoCustos posicao;
        const char* uniI;
        const char* uniF;
        const char* chave1;
        const char* chave2;
        QStringList pontos;
    } casos[] = {
        // Debits 2.500,00, credits 1.000,00 and an opening of 500,00: 2,5, 1 and 2.
        {Modo::BotaoCC, PosicaoCustos::Empresa, "U1", "U1", "", "", {"C1 2.5 1 2", "C2 0.2 0.05 0.15"}},
        // The running balance from the opening before January.
        {Modo::GridCC, PosicaoCustos::Unidade, "", "ZZZZZZZZ", "U1      ", "C1        ", {"01/2024 1 0.4 1.1", "02/2024 1 0.3 1.8", "03/2024 0.5 0.3 2"}},
        {Modo::GridCC, PosicaoCustos::Empresa, "", "ZZZZZZZZ", "C1        ", "", {"01/2024 1.1 0.4 1.2", "02/2024 1 0.3 1.9", "03/2024 0.5 0.3 2.1"}},
        {Modo::BotaoApl, PosicaoCustos::Empresa, "", "", "", "", {"A1 1 0.25 0.95", "A2 0.05 0.02 0.03"}},
        {Modo::GridApl, PosicaoCustos::Geral, "", "", "A1             ", "", {"01/2024 1.01 0 1.21", "03/2024 0 0.25 0.96"}},
    };
    for (const auto& c : casos) {
        PedidoGrafico p;
        p.modo = c.modo;
        p.criterios = criterios(c.posicao);
        p.criterios.unidadeInicial = c.uniI;
        p.criterios.unidadeFinal = c.uniF;
        p.chave1 = c.chave1;
        p.chave2 = c.chave2;
        EXPECT_EQ(Descreve(PontosGrafico(db_.db(), p)), c.pontos) << int(c.modo);
    }
}

TEST(RetaAjustada, MinimosQuadrados) {
    const struct {
        std::vector<double> valores;
        double a, b;
    } casos[] = {
        {{1, 2, 3}, 0, 1},
        {{2.5, 0.2}, 4.8, -2.3},
        {{5}, 5, 0},
        {{3, 1, 3}, 2.3333333, 0},
    };
    for (const auto& c : casos) {
        const RetaAjustada r = AjustaReta(c.valores);
        EXPECT_NEAR(r.a, c.a, 1e-6);
        EXPECT_NEAR(r.b, c.b, 1e-6);
    }
}

} // namespace
} // namespace zeko::accounting
