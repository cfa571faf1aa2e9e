// The figures by account come in code order from a grouped statement on the
// embedded database, in any order from a server's hashed grouping: both give
// the same sums, each account's and those below a synthetic code.
#include "accounting/queries/FigurasPorConta.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace zeko::accounting {
namespace {

struct Soma {
    int valor = 0;
    Soma& operator+=(const Soma& o) {
        valor += o.valor;
        return *this;
    }
};

// The same answers keyed by QString and by the statement's bytes.
template <typename Chave>
void ConfereSomas(const std::vector<std::pair<const char*, int>>& linhas) {
    using Vista = typename VistaDe<Chave>::Tipo;
    const auto k = [](const char* t) { return Chave(t); };
    PorConta<Soma, Chave> p;
    for (const auto& [conta, v] : linhas) p[k(conta)].valor += v;
    p.ordena();
    const struct {
        bool abaixo;
        const char* codigo;
        int soma;
    } perguntas[] = {{false, "1101", 3}, {false, "1102", 4}, {false, "1103", 0}, {true, "11", 7}, {true, "1", 15}, {true, "2", 16}};
    for (const auto& q : perguntas) {
        const Chave c = k(q.codigo);
        EXPECT_EQ((q.abaixo ? p.abaixoDe(Vista(c)) : p.daConta(Vista(c))).valor, q.soma) << q.codigo;
    }
    // The same answers walking the codes in order, and asked out of order.
    typename PorConta<Soma, Chave>::EmOrdem busca(p);
    const struct {
        bool abaixo;
        const char* codigo;
        int soma;
    } caminho[] = {{true, "1", 15}, {true, "11", 7}, {false, "1101", 3}, {false, "1103", 0}, {false, "1201", 8}, {true, "2", 16}, {false, "1102", 4}, {true, "3", 0}};
    for (const auto& q : caminho) {
        const Chave c = k(q.codigo);
        EXPECT_EQ((q.abaixo ? busca.abaixoDe(Vista(c)) : busca.daConta(Vista(c))).valor, q.soma) << q.codigo;
    }
}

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
        ConfereSomas<QString>(linhas);
        ConfereSomas<std::string>(linhas);
    }
}

// Keyed by bytes, a row read as a view adds to the account just met without a
// new key, and a code beyond ASCII still sums below its prefix.
TEST(FigurasPorConta, BytesReadAsViews) {
    PorConta<Soma, std::string> p;
    const std::string texto = "1\xC3\x89"
                              "1 1\xC3\x89"
                              "2 1\xC3\x89"
                              "2 2";
    for (size_t i = 0; i < texto.size();) {
        const size_t fim = std::min(texto.find(' ', i), texto.size());
        p[std::string_view(texto).substr(i, fim - i)].valor += 1;
        i = fim + 1;
    }
    p.ordena();
    EXPECT_EQ(p.abaixoDe("1\xC3\x89").valor, 3);
    EXPECT_EQ(p.daConta("1\xC3\x89"
                        "2")
                  .valor,
              2);
    EXPECT_EQ(p.abaixoDe("1").valor, 3);
    EXPECT_EQ(p.abaixoDe("").valor, 4);
}

} // namespace
} // namespace zeko::accounting
