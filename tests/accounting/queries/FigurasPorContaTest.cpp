// The figures by account come in code order from a grouped statement on the
// embedded database, in any order from a server's hashed grouping: both give
// the same sums, each account's and those below a synthetic code.
#include "accounting/queries/FigurasPorConta.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

struct Soma {
    int valor = 0;
    Soma& operator+=(const Soma& o) {
        valor += o.valor;
        return *this;
    }
};

TEST(FigurasPorConta, InOrderOrNotTheSameSums) {
    const std::vector<std::vector<std::pair<const char*, int>>> ordens{
        {{"1101", 1}, {"1101", 2}, {"1102", 4}, {"1201", 8}, {"2101", 16}},
        {{"1201", 8}, {"1101", 1}, {"2101", 16}, {"1101", 2}, {"1102", 4}},
        {{"1101", 1}, {"1102", 4}, {"1101", 2}, {"2101", 16}, {"1201", 8}},
    };
    for (const auto& linhas : ordens) {
        PorConta<Soma> p;
        for (const auto& [conta, v] : linhas) p[conta].valor += v;
        p.ordena();
        EXPECT_EQ(p.daConta("1101").valor, 3);
        EXPECT_EQ(p.daConta("1102").valor, 4);
        EXPECT_EQ(p.daConta("1103").valor, 0);
        EXPECT_EQ(p.abaixoDe("11").valor, 7);
        EXPECT_EQ(p.abaixoDe("1").valor, 15);
        EXPECT_EQ(p.abaixoDe("2").valor, 16);
    }
}

} // namespace
} // namespace zeko::accounting
