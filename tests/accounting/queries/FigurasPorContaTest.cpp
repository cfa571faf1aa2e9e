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
    std::vector<std::vector<std::pair<const char*, int>>> ordens{
        {{"1101", 1}, {"1101", 2}, {"1102", 4}, {"1201", 8}, {"2101", 16}},
        {{"1201", 8}, {"1101", 1}, {"2101", 16}, {"1101", 2}, {"1102", 4}},
        {{"1101", 1}, {"1102", 4}, {"1101", 2}, {"2101", 16}, {"1201", 8}},
        // Two sorted runs sharing accounts (stored openings, then the month's sums).
        {{"1101", 1}, {"1201", 8}, {"2101", 10}, {"1101", 2}, {"1102", 4}, {"2101", 6}},
    };
    // More runs than are merged one by one (each account below the one before): sorted whole.
    ordens.push_back({{"2101", 16}, {"1201", 8}, {"1102", 4}, {"1101", 2}, {"1101", 1}});
    for (const char* zero : {"9", "8", "7", "6", "5", "4", "3", "0"}) ordens.back().push_back({zero, 0});
    for (const auto& linhas : ordens) {
        PorConta<Soma> p;
        for (const auto& [conta, v] : linhas) p[conta].valor += v;
        p.ordena();
        EXPECT_EQ(p.daConta(u"1101").valor, 3);
        EXPECT_EQ(p.daConta(u"1102").valor, 4);
        EXPECT_EQ(p.daConta(u"1103").valor, 0);
        EXPECT_EQ(p.abaixoDe(u"11").valor, 7);
        EXPECT_EQ(p.abaixoDe(u"1").valor, 15);
        EXPECT_EQ(p.abaixoDe(u"2").valor, 16);
        // The same answers walking the codes in order, and asked out of order.
        PorConta<Soma>::EmOrdem busca(p);
        EXPECT_EQ(busca.abaixoDe(u"1").valor, 15);
        EXPECT_EQ(busca.abaixoDe(u"11").valor, 7);
        EXPECT_EQ(busca.daConta(u"1101").valor, 3);
        EXPECT_EQ(busca.daConta(u"1103").valor, 0);
        EXPECT_EQ(busca.daConta(u"1201").valor, 8);
        EXPECT_EQ(busca.abaixoDe(u"2").valor, 16);
        EXPECT_EQ(busca.daConta(u"1102").valor, 4);
        EXPECT_EQ(busca.abaixoDe(u"3").valor, 0);
    }
}

} // namespace
} // namespace zeko::accounting
