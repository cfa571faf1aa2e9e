// The amount in words: the words of each group and their connectors, the
// billions, the refusal from a million millions, and the layout on fixed
// lines (syllable splits, justification, the "*" fill), each case worked out
// by hand.
#include "common/reports/ValorPorExtenso.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zeko::reports {
namespace {

Money reais(const char* texto) { return *Money::parseBr(QString::fromLatin1(texto)); }

TEST(ValorPorExtenso, WordsOfEachAmount) {
    const struct {
        const char* valor;
        const char* extenso;
    } casos[] = {
        {"0,00", ""},
        {"0,01", "Um Centavo"},
        {"1,00", "Um Real"},
        {"2,00", "Dois Reais"},
        {"100,00", "Cem Reais"},
        {"101,00", "Cento e Um Reais"},
        {"110,00", "Cento e Dez Reais"},
        {"1.000,00", "Um Mil Reais"},
        {"1.001,00", "Um Mil e Um Real"},
        {"1.000,50", "Um Mil Reais e Cinquenta Centavos"},
        {"1.234,56", "Um Mil, Duzentos e Trinta e Quatro Reais e Cinquenta e Seis Centavos"},
        {"1.000.000,00", "Um Milhao de Reais"},
        {"1.000.000,50", "Um Milhao de Reais e Cinquenta Centavos"},
        {"2.500.000,00", "Dois Milhoes e Quinhentos Mil Reais"},
        {"1.234.567,89", "Um Milhao, Duzentos e Trinta e Quatro Mil, Quinhentos e Sessenta e Sete Reais e Oitenta "
                         "e Nove Centavos"},
        {"1.000.000.000,00", "Um Bilhao de Reais"},
        {"1.500.000.000,00", "Um Bilhao e Quinhentos Milhoes de Reais"},
        {"2.000.001.000,00", "Dois Bilhoes e Um Mil Reais"},
        {"1.000.000.001,15", "Um Bilhao, Um Real e Quinze Centavos"},
        {"3.000.000.000,01", "Tres Bilhoes de Reais e Um Centavo"},
        {"12.013.000.019,00", "Doze Bilhoes, Treze Milhoes e Dezenove Reais"},
        {"0,005", "Um Centavo"}, // rounded to the cent
    };
    for (const auto& c : casos) EXPECT_EQ(ExtensoValor(reais(c.valor)), QString::fromLatin1(c.extenso)) << c.valor;
}

TEST(ValorPorExtenso, FromAMillionMillionsTheAmountIsRefused) {
    EXPECT_TRUE(ExtensoCabe(reais("999.999.999.999,99")));
    EXPECT_TRUE(ExtensoCabe(reais("-999.999.999.999,99")));
    EXPECT_FALSE(ExtensoCabe(reais("1.000.000.000.000,00")));
    EXPECT_FALSE(ExtensoCabe(reais("999.999.999.999,995"))); // rounds up to it
    EXPECT_THROW(ExtensoValor(reais("1.000.000.000.000,00")), std::invalid_argument);
    EXPECT_THROW(ExtensoValor(reais("-1,00")), std::invalid_argument);
}

// The result cut into its lines, for reading the cases.
std::string linhas(const QString& r, int largura) {
    QStringList l;
    for (int i = 0; i < r.size(); i += largura) l << r.mid(i, largura);
    return l.join('\n').toStdString();
}
std::string linhas(const QStringList& l) { return l.join('\n').toStdString(); }

TEST(ValorPorExtenso, LayoutOnFourLinesOfFiftyFive) {
    const QString estrelas(55, '*');
    EXPECT_EQ(ValorPorExtenso(Money(), 4, 55), QString(220, '*'));
    EXPECT_EQ(linhas(ValorPorExtenso(reais("999.999.999,99"), 4, 55), 55),
              linhas({"Novecentos e Noventa e Nove Milhoes, Novecentos  e  No-",
                      "venta e Nove Mil, Novecentos e Noventa e Nove  Reais  e",
                      "Noventa e Nove Centavos" + QString(32, '*'), estrelas}));
    // "Cem" has no syllables: it moves whole.
    EXPECT_EQ(linhas(ValorPorExtenso(reais("2.444.100,00"), 4, 55), 55),
              linhas({"Dois Milhoes, Quatrocentos e Quarenta e  Quatro  Mil  e",
                      "Cem Reais" + QString(46, '*'), estrelas, estrelas}));
    EXPECT_EQ(linhas(ValorPorExtenso(reais("1,00"), 4, 55), 55),
              linhas({"Um Real" + QString(48, '*'), estrelas, estrelas, estrelas}));
    // The longest amount with billions still fits in four lines.
    const QString bilhoes = ValorPorExtenso(reais("999.999.999.999,99"), 4, 55);
    EXPECT_EQ(bilhoes.size(), 220);
    EXPECT_TRUE(bilhoes.startsWith("Novecentos e Noventa e Nove Bilhoes,"));
}

TEST(ValorPorExtenso, SplitsJustificationAndRefusals) {
    const struct {
        const char* texto;
        int linhas, largura;
        const char* resultado;
    } casos[] = {
        // The latest syllable boundary that fits; the rest opens the next line.
        {"Um Setenta", 2, 9, "Um Seten-ta*******"},
        // A trailing comma stays with the rest of the word; the line keeps
        // widening its one gap.
        {"Um Milhao,", 2, 8, "Um   Mi-lhao,***"},
        // A word as long as the line never fits on an empty one.
        {"Cem", 2, 3, "***Cem"},
        // Gaps widen from the right, one blank per gap and walk.
        {"a b c d e xxxx", 2, 11, "a b c  d  exxxx*******"},
        {"a b c d e xxxxxxx", 2, 15, "a  b  c  d    exxxxxxx********"},
        // Refused: more than four lines, or more text than the lines hold.
        {"Um", 5, 55, ""},
        {"Um Real", 1, 6, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QuebraExtensoEmLinhas(QString::fromLatin1(c.texto), c.linhas, c.largura),
                  QString::fromLatin1(c.resultado))
            << c.texto << " " << c.largura;
    EXPECT_EQ(ObtemPosicaoUltimoEspaco("Um Mil Reais"), 7);
    EXPECT_EQ(ObtemPosicaoUltimoEspaco("Reais"), 0);
}

} // namespace
} // namespace zeko::reports
