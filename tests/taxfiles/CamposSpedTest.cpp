// The amount text of the digital books: decimal comma, no thousands mark, no
// trailing zero decimals, refused past two decimals.
#include "taxfiles/CamposSped.h"

#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

TEST(CamposSped, AmountTextsAtEveryWidthAndSign) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"0", "0"},
        {"0.01", "0,01"},
        {"0.1", "0,1"},
        {"-0.5", "-0,5"},
        {"7", "7"},
        {"-7.00", "-7"},
        {"1234.5", "1234,5"},
        {"1234.56", "1234,56"},
        {"100", "100"},
        {"1000000.10", "1000000,1"},
        {"9999999999999.99", "9999999999999,99"},
        {"-9999999999999.99", "-9999999999999,99"},
        {"99999999999999.99", "99999999999999,99"},
    };
    for (const auto& c : casos) {
        const Money m = *Money::parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(ValorSped(m, "I250", "1"), QString::fromLatin1(c.texto)) << c.valor;
        QByteArray linha("|");
        EXPECT_TRUE(AcrescentaValorSimplesSped(m, linha)) << c.valor;
        EXPECT_EQ(linha, "|" + QByteArray(c.texto)) << c.valor;
    }
    for (const char* demais : {"0.001", "-1234.5678", "10.125"}) {
        EXPECT_THROW(ValorSped(*Money::parse(QString::fromLatin1(demais)), "I250", "lote 1, linha 1"), ErroRegistro)
            << demais;
        QByteArray linha("|");
        EXPECT_FALSE(AcrescentaValorSimplesSped(*Money::parse(QString::fromLatin1(demais)), linha)) << demais;
        EXPECT_EQ(linha, "|") << demais;
    }
}

} // namespace
} // namespace zeko::taxfiles
