/*
 * Runs the text helpers over inputs and expected results: replacing and removing characters, dates
 * as text, cutting and padding to a width, and zero filling. Most tests loop over a table of rows,
 * so a new case is one more entry. The cleaning routines rewrite the QString they are given, while
 * SemAspas and SoDigitos leave theirs alone. The tests set up no database or session.
 */
#include "common/Textos.h"

#include "common/Erro.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zeko;

TEST(Textos, CleaningRoutinesChangeTheirArgument) {
    struct Case {
        // The routines take a reference and also return the text, so one pointer type serves the
        // whole table.
        QString (*f)(QString&);
        const char* nome;
        const char* texto;
        const char* esperado;
    };
    // TiraCaracteresControle turns the CR and LF of "a\r\nb" into two blanks, while
    // EliminaCaracteresControle drops both. AjustaQuebraLinha puts a CR before each LF without
    // looking for one already there, so "a\r\nb" comes out with two.
    const Case cases[] = {
        {TiraAspas, "TiraAspas", "D'Avila", "D Avila"},
        {TiraAspas, "TiraAspas", "''", "  "},
        {TiraAspas, "TiraAspas", "", ""},
        {TrocaAspasDuplasPorSimples, "TrocaAspasDuplasPorSimples", "a\"b\"", "a'b'"},
        {TrocaAspasSimplesPorDuplas, "TrocaAspasSimplesPorDuplas", "a'b", "a\"b"},
        {TrocaBarraVertical, "TrocaBarraVertical", "a|b|c", "a/b/c"},
        {TrocaBarraVerticalPorBrancos, "TrocaBarraVerticalPorBrancos", "a|b", "a  b"},
        {TrocaBarraVerticalPorBarras, "TrocaBarraVerticalPorBarras", "a|b", "a//b"},
        {TiraEComercial, "TiraEComercial", "&Consulta", "Consulta"},
        {TiraEComercial, "TiraEComercial", "A&&B", "AB"},
        {TiraPontos, "TiraPontos", "1.234.5", "12345"},
        {TrocaPontuacaoPorBrancos, "TrocaPontuacaoPorBrancos", "a'b,c.d", "a b c d"},
        {TiraCaracteresControle, "TiraCaracteresControle", "a\r\nb\t", "a  b "},
        {EliminaCaracteresControle, "EliminaCaracteresControle", "a\r\nb\x01", "ab"},
        {AjustaQuebraLinha, "AjustaQuebraLinha", "a\nb\n", "a\r\nb\r\n"},
        {AjustaQuebraLinha, "AjustaQuebraLinha", "a\r\nb", "a\r\r\nb"},
        {TiraAcentos, "TiraAcentos", "Ação São João", "Acao Sao Joao"},
        {TiraAcentos, "TiraAcentos", "AÇÚCAR ÑÖÈÌ", "ACUCAR NOEI"},
        {TiraAcentos, "TiraAcentos", "a~b´c^d`e¨", "a b c d e "},
        {TiraAcentos, "TiraAcentos", "R$ 5%", "R$ 5%"},
        {TiraAcentosESimbolos, "TiraAcentosESimbolos", "50%", "50 "},
        {TiraAcentosESimbolos, "TiraAcentosESimbolos", "R$", "R "},
        {TiraAcentosESimbolos, "TiraAcentosESimbolos", "Pç (1,5)-a/b.c:d", "Pc (1,5)-a/b.c:d"},
        {TiraAcentosESimbolos, "TiraAcentosESimbolos", "!@#&*\\|?{}[]£¢§ªº°é", "                  e"},
    };
    for (const Case& c : cases) {
        // Decoded into a fresh copy for each row, as the routine is about to overwrite it.
        QString t = QString::fromUtf8(c.texto);
        const QString r = c.f(t);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.nome << ": " << c.texto;
        EXPECT_EQ(t, r) << c.nome << " did not change its argument";
    }
}

TEST(Textos, TextWithoutApostrophesLeavesItsArgument) {
    const QString t = "D'Avila's";
    EXPECT_EQ(SemAspas(t), "D Avila s");
    EXPECT_EQ(t, "D'Avila's");
}

TEST(Textos, DigitsOnlyLeavesItsArgument) {
    const QString t = "1.2/3-a";
    EXPECT_EQ(SoDigitos(t), "123");
    EXPECT_EQ(t, "1.2/3-a");
    EXPECT_EQ(SoDigitos("abc"), "");
}

// February covers the leap rule: 2000 divides by 400 and has 29 days, 1900 divides by 100 but not
// by 400 and has 28. A date already on the last day, such as 30/04/2024, gives itself.
TEST(Textos, MonthNamesAndLastDays) {
    struct Case {
        QDate data;
        QDate ultimo;
        const char* texto;
        const char* nome;
    };
    const Case cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 29), "29/02/2024", "Fevereiro"},
        {QDate(2023, 2, 1), QDate(2023, 2, 28), "28/02/2023", "Fevereiro"},
        {QDate(2000, 2, 1), QDate(2000, 2, 29), "29/02/2000", "Fevereiro"},
        {QDate(1900, 2, 1), QDate(1900, 2, 28), "28/02/1900", "Fevereiro"},
        {QDate(2024, 4, 30), QDate(2024, 4, 30), "30/04/2024", "Abril"},
        {QDate(2024, 1, 5), QDate(2024, 1, 31), "31/01/2024", "Janeiro"},
        {QDate(2024, 3, 15), QDate(2024, 3, 31), "31/03/2024", "Março"},
        {QDate(2024, 12, 1), QDate(2024, 12, 31), "31/12/2024", "Dezembro"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UltimoDiaMes(c.data), c.ultimo) << c.texto;
        EXPECT_EQ(UltimoDiaMesTexto(c.data), QString(c.texto));
        EXPECT_EQ(NomeMes(c.data), QString::fromUtf8(c.nome));
    }
}

// An eight-digit text is rebuilt as day, month and year without separators: 20240229 splits into
// 2024, 02 and 29 and becomes 29022024.
TEST(Textos, StoredDatesAsShown) {
    struct Case {
        const char* gravada;
        const char* mostrada;
    };
    const Case cases[] = {
        {"20240229", "29022024"},   // day and month swapped to the front
        {" 20231231 ", "31122023"}, // padded as a CHAR column reads
        {"", ""},
        {"        ", ""},     // a blank column is no date
        {"00000000", ""},     // nor are the zeros written for none
        {"202402", "202402"}, // not a stored date: left as it is
        {"29/02/2024", "29/02/2024"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataGravadaMostrada(c.gravada), QString(c.mostrada)) << c.gravada;
}

// QString sizes count UTF-16 units, so "A" plus the pair has size 3 but two characters. Cutting it
// at two units would leave half a pair, which is why widths are counted in characters: the same
// text fits a width of 2 whole.
TEST(Textos, WidthsCountCharactersNotHalvesOfAPair) {
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const struct {
        QString texto;
        int largura;
        int caracteres;
        QString primeiros, ajustado;
    } casos[] = {
        {"ABC", 2, 3, "AB", "AB"},
        {"AB", 4, 2, "AB", "AB  "},
        {"A" + e, 2, 2, "A" + e, "A" + e},
        {"A" + e + "B", 2, 3, "A" + e, "A" + e},
        {e + e, 1, 2, e, e},
        {"", 2, 0, "", "  "},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ContaCaracteres(c.texto), c.caracteres) << c.texto.toStdString();
        EXPECT_EQ(PrimeirosCaracteres(c.texto, c.largura), c.primeiros) << c.texto.toStdString();
        // AjustaLargura both cuts and fills: ABC at width 2 loses the C, AB at width 4 gains two
        // blanks on the right.
        EXPECT_EQ(AjustaLargura(c.texto, c.largura), c.ajustado) << c.texto.toStdString();
    }
    EXPECT_TRUE(SoNumeros("0123"));
    // An empty text has no digits and does not count as a number.
    EXPECT_FALSE(SoNumeros(""));
    EXPECT_FALSE(SoNumeros("12 3"));
}

// Zeros on the left up to the width; a wider text is an error, never its last digits.
TEST(Textos, ZerosEsquerdaPadsAndRefusesWhatDoesNotFit) {
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString texto;
        int largura;
        std::optional<QString> zeros; // none: refused
    } casos[] = {
        {"7", 2, "07"},
        {"12", 2, "12"},        // at its width
        {"", 3, "000"},         // blank: all zeros, as before
        {"  ", 3, "0  "},       // blanks are not trimmed here
        {"ab", 3, "0ab"},       // non-digits padded as they are
        {"A" + e, 3, "0A" + e}, // a character outside the basic plane counts once
        {"123", 2, std::nullopt},
        {"12345", 3, std::nullopt},
        {"100000", 5, std::nullopt},
    };
    for (const auto& c : casos) {
        if (c.zeros) {
            EXPECT_EQ(ZerosEsquerda(c.texto, c.largura), *c.zeros) << c.texto.toStdString();
            continue;
        }
        // ADD_FAILURE records the miss and goes on, so the rows after it still run. ErroExecucao
        // is the one type caught; another exception ends the test as a failure.
        try {
            ZerosEsquerda(c.texto, c.largura);
            ADD_FAILURE() << c.texto.toStdString() << " was not refused";
        } catch (const ErroExecucao& erro) {
            EXPECT_EQ(erro.numero(), ErroTipoIncompativel) << c.texto.toStdString();
        }
    }
}
