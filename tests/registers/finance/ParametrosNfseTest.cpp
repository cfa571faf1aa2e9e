// How the service-invoice parameters store what is typed: counts and codes are
// digits, zero-filled and never cut; percentages keep their two decimals and
// their ranges.
#include "registers/finance/ParametrosNfse.h"

#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers::nfse;

class ParametrosNfse : public test::SessaoTeste {};

TEST_F(ParametrosNfse, ContagensSoDigitosSemCorte) {
    const struct {
        const char* digitado;
        int digitos;
        const char* guardado; // nullptr: refused
    } casos[] = {{"12", 5, "00012"},          {"0", 5, "00000"},    {"99999", 5, "99999"}, {"1234567", 5, nullptr},
                 {"1,5", 5, nullptr},         {"-1", 5, nullptr},   {"+1", 5, nullptr},    {"", 5, nullptr},
                 {" 7 ", 5, "00007"},         {"123", 7, "0000123"}, {"12345678", 7, nullptr},
                 {"25", 15, "000000000000025"}, {"1234567890123456", 15, nullptr}, {"1e3", 15, nullptr}};
    for (const auto& c : casos) {
        const auto r = Contagem(QString::fromUtf8(c.digitado), c.digitos);
        EXPECT_EQ(r.has_value(), c.guardado != nullptr) << c.digitado;
        if (r && c.guardado) EXPECT_EQ(*r, c.guardado) << c.digitado;
    }
}

TEST_F(ParametrosNfse, PercentuaisDoIss) {
    const struct {
        const char* digitado;
        bool numero;
        bool aliquota; // 0 <= v < 100
        bool base;     // 0 < v <= 100
    } casos[] = {{"0", true, true, false},     {"100", true, false, true}, {"99,99", true, true, true},
                 {"2,5", true, true, true},    {"-1", true, false, false}, {"100,01", true, false, false},
                 {"2,555", false, false, false}, {"abc", false, false, false}, {"", false, false, false}};
    for (const auto& c : casos) {
        const auto v = Percentual(QString::fromUtf8(c.digitado));
        ASSERT_EQ(v.has_value(), c.numero) << c.digitado;
        if (!v) continue;
        EXPECT_EQ(AliquotaIssValida(*v), c.aliquota) << c.digitado;
        EXPECT_EQ(BaseIssValida(*v), c.base) << c.digitado;
    }
    EXPECT_EQ(*Percentual("2,5"), Money::parse("2.5"));
}
