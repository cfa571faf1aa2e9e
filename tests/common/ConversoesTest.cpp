/*
 * Pins how typed text becomes amounts, SQL literals, bindable values, cents and four-digit years,
 * and how paths and report titles are read. The decimal separator is session state that the amount
 * conversions consult when called, so the tests set it through a guard that clears it on leaving.
 * Bad input raises ErroExecucao, and the tests compare its number, with 0 standing for no error.
 * The literal tests also hold the text form and the bound value to the same amount and the same
 * error.
 */
#include "common/Conversoes.h"
#include "common/Erro.h"
#include "common/Sessao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// Dereferences the parse result unchecked, so it is meant for well-formed amounts written in the
// tests.
Money m(const char* t) { return *Money::parse(t); }

// Runs f and returns the number of the error it raised, 0 when none.
template <typename F>
long erroDe(F f) {
    // Catches ErroExecucao alone; an exception of another type passes through and fails the test.
    try {
        f();
    } catch (const ErroExecucao& e) {
        return e.numero();
    }
    return 0;
}

// Sets the separator for one scope. The destructor clears it instead of restoring the former
// value, so guards must not be nested. A test may assign the separator directly while a guard is
// alive, since the guard still clears it at the end.
struct Separador {
    explicit Separador(const char* s) { sessao().ConexaoSeparadorDecimal = s; }
    ~Separador() { sessao().ConexaoSeparadorDecimal.clear(); }
};

} // namespace

TEST(Conversoes, AmountLiteralsOfEachMember) {
    using F = FormatoValorSql;
    // erro is compared only in rows whose esperado is null.
    struct Case {
        F formato;
        const char* texto;
        const char* separador;
        const char* esperado; // nullptr: error
        long erro;
    };
    // The limit is the length of the finished literal, with mark, decimals and sign counted.
    // Padrao and ComSinal hold 13 characters: "9999999999.99" fits, "-1000000000.00" has 14 and
    // raises 6. Largo17 and Largo18 hold 17 and 18, QuatroDecimais 10 and QuatroDecimais8 eight.
    // Rounding comes before the width test: "99999,99995" becomes 100000.0000, 11 characters, and
    // is refused. Except in ComSinal, a negative amount gives zero rather than an error, as does
    // "12a" in Padrao.
    const Case cases[] = {
        {F::Padrao, "1.234,56", ".", "1234.56", 0},
        {F::Padrao, "1.234,56", ",", "1234,56", 0},
        {F::Padrao, "1.234.567,89", ".", "1234567.89", 0},
        {F::Padrao, "12.5", ".", "12.50", 0},
        {F::Padrao, "12.5", ",", "12,50", 0},
        {F::Padrao, " 12 ", ".", "12.00", 0},
        {F::Padrao, "12,345", ".", "12.35", 0},
        {F::Padrao, ".5", ".", "0.50", 0},
        {F::Padrao, "", ".", "0.00", 0},
        {F::Padrao, "12a", ".", "0.00", 0},
        {F::Padrao, "-5", ".", "0.00", 0},
        {F::Padrao, "-5", ",", "0,00", 0},
        {F::ComSinal, "-5", ".", "-5.00", 0},
        {F::ComSinal, "-1.234,50", ",", "-1234,50", 0},
        {F::QuatroDecimais, "1.5", ".", "1.5000", 0},
        {F::QuatroDecimais, "1,23456", ",", "1,2346", 0},
        // "." followed by three digits is a decimal mark with too many decimals.
        {F::Padrao, "1.234", ".", nullptr, ErroTipoIncompativel},
        {F::Padrao, "5.", ".", nullptr, ErroTipoIncompativel},
        // With "." thousands the "," must stand before exactly two decimals.
        {F::Padrao, "1.234,5", ".", nullptr, ErroTipoIncompativel},
        {F::ComSinal, "5-", ".", nullptr, ErroTipoIncompativel},
        // The widest amount of each literal, and one digit more: never cut.
        {F::Padrao, "9999999999,99", ".", "9999999999.99", 0},
        {F::Padrao, "10000000000", ".", nullptr, 6},
        {F::Padrao, "12345678901.5", ".", nullptr, 6},
        {F::ComSinal, "-1000000000", ".", nullptr, 6},
        {F::Largo17, "10000000000", ".", "10000000000.00", 0},
        {F::Largo17, "100000000000000", ".", nullptr, 6},
        {F::Largo18, "123456789012345", ".", "123456789012345.00", 0},
        {F::Largo18, "99999999999999999999", ".", nullptr, 6},
        {F::QuatroDecimais, "99999,9999", ".", "99999.9999", 0},
        {F::QuatroDecimais, "99999,99995", ".", nullptr, 6},
        {F::QuatroDecimais8, "999,9999", ",", "999,9999", 0},
        {F::QuatroDecimais8, "1000", ".", nullptr, 6},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each row runs under its own separator.
        Separador s(c.separador);
        const QString texto = QString::fromUtf8(c.texto);
        QString (*literal)(const QString&) = nullptr;
        // The switch has no default, so a new member of the enum needs its own branch here;
        // without one, literal stays null when it is called.
        switch (c.formato) {
        case F::Padrao: literal = ValorParaSql; break;
        case F::Largo17: literal = ValorParaSql17; break;
        case F::Largo18: literal = ValorParaSql18; break;
        case F::ComSinal: literal = ValorParaSqlComSinal; break;
        case F::QuatroDecimais: literal = ValorParaSql4Decimais; break;
        case F::QuatroDecimais8: literal = ValorParaSql4Decimais8; break;
        }
        if (c.esperado) {
            EXPECT_EQ(literal(texto), QString(c.esperado)) << c.texto << " sep " << c.separador;
            // The value to bind is the one the literal carries.
            QString comPonto = QString(c.esperado).replace(',', '.');
            EXPECT_EQ(ValorParaParametro(texto, c.formato), m(comPonto.toUtf8())) << c.texto;
        } else {
            // The literal and the bound value must refuse the same texts with the same number.
            EXPECT_EQ(erroDe([&] { literal(texto); }), c.erro) << c.texto;
            EXPECT_EQ(erroDe([&] { ValorParaParametro(texto, c.formato); }), c.erro) << c.texto;
        }
    }
}

TEST(Conversoes, AmountLiteralsOfValues) {
    Separador s(".");
    EXPECT_EQ(ValorParaSql(m("1234.5")), "1234.50");
    // A half rounds up: 0.005 gives 0.01.
    EXPECT_EQ(ValorParaSql(m("0.005")), "0.01");
    EXPECT_EQ(ValorParaSql(m("-1234.5")), "0.00");
    EXPECT_EQ(ValorParaSqlComSinal(m("-1234.5")), "-1234.50");
    EXPECT_EQ(ValorParaSql4Decimais(m("1.2345")), "1.2345");
    // 14 digits, the mark and two decimals make exactly 17 characters. In the last line of this
    // test, 12345678901.00 has 14 and is over the 13 of the plain literal.
    EXPECT_EQ(ValorParaSql17(m("12345678901234.56")), "12345678901234.56");
    EXPECT_EQ(erroDe([] { ValorParaSql(m("12345678901.00")); }), 6);
}

TEST(Conversoes, TypedTextToAmountByTheDatabaseSeparator) {
    struct Case {
        const char* separador;
        const char* texto;
        const char* valor; // nullptr: conversion error
    };
    // The separators are not symmetrical. Under "." the Brazilian form "1.234,56" is read as well
    // and an empty text is zero; under "," an empty text is an error. "1,234.56" is refused under
    // ".".
    const Case cases[] = {
        {".", "1234.56", "1234.56"},
        {".", "1.234,56", "1234.56"},
        {".", "12", "12"},
        {".", "", "0"},
        {".", "-7.5", "-7.5"},
        {".", "1,234.56", nullptr},
        {".", "12.5abc", nullptr},
        {",", "1.234,56", "1234.56"},
        {",", "12,5", "12.5"},
        {",", "-3", "-3"},
        {",", "abc", nullptr},
        {",", "", nullptr},
    };
    for (const Case& c : cases) {
        Separador s(c.separador);
        if (c.valor)
            EXPECT_EQ(TextoParaValor(c.texto), m(c.valor)) << c.texto << " sep " << c.separador;
        else
            EXPECT_EQ(erroDe([&] { TextoParaValor(c.texto); }), ErroTipoIncompativel) << c.texto;
    }
    Separador s(".");
    // Twenty digits are a valid number that is too large, so the error is 6 and not the type
    // mismatch.
    EXPECT_EQ(erroDe([] { TextoParaValor("99999999999999999999"); }), 6);
    EXPECT_EQ(TextoParaNumero("12.25"), QVariant(12.25));
    // A text with both marks is not turned into a number but comes back as it was typed, whereas
    // "1x" raises an error.
    EXPECT_EQ(TextoParaNumero("1.234,5"), QVariant(QString("1.234,5")));
    EXPECT_EQ(erroDe([] { TextoParaNumero("1x"); }), ErroTipoIncompativel);
    sessao().ConexaoSeparadorDecimal = ",";
    // Under "," even "12.25" stays text.
    EXPECT_EQ(TextoParaNumero("12.25"), QVariant(QString("12.25")));
}

TEST(Conversoes, AmountInCents) {
    Separador s(".");
    EXPECT_EQ(ValorEmCentavos(m("12.34")), "1234");
    // Digits past the cents are cut, not rounded: 12.3456 gives 1234, where rounding would give
    // 1235.
    EXPECT_EQ(ValorEmCentavos(m("12.3456")), "1234");
    EXPECT_EQ(ValorEmCentavos(m("0")), "0");
    sessao().ConexaoSeparadorDecimal = ",";
    EXPECT_EQ(ValorEmCentavos(m("1000000.01")), "100000001");
    sessao().ConexaoSeparadorDecimal = ";";
    // A separator other than "." or "," raises 5.
    EXPECT_EQ(erroDe([] { ValorEmCentavos(m("12.34")); }), 5);
}

TEST(Conversoes, TwoDigitYearsPivotAt90) {
    struct Case {
        // Takes its argument by reference and both changes and returns it; the loop below checks
        // the two.
        QString (*f)(QString&);
        const char* texto;
        const char* esperado;
    };
    // 89 becomes 2089 and 90 becomes 1990. The length decides whether there is a short year at
    // all: six digits for a date, four for month and year, two for a year alone. Texts of other
    // lengths, such as "31129", come back unchanged.
    const Case cases[] = {
        {ExpandeAnoData, "311289", "31122089"},
        {ExpandeAnoData, "311290", "31121990"},
        {ExpandeAnoData, "010100", "01012000"},
        {ExpandeAnoData, "31129", "31129"},
        {ExpandeAnoData, "31122024", "31122024"},
        {ExpandeAnoMes, "0395", "031995"},
        {ExpandeAnoMes, "0389", "032089"},
        {ExpandeAnoMes, "07", "2007"},
        {ExpandeAnoMes, "95", "1995"},
        {ExpandeAnoMes, "123", "123"},
    };
    for (const Case& c : cases) {
        QString t = c.texto;
        EXPECT_EQ(c.f(t), QString(c.esperado)) << c.texto;
        EXPECT_EQ(t, QString(c.esperado)) << "argument not replaced: " << c.texto;
    }
}

TEST(Conversoes, TextPositionAndPaths) {
    // Positions count from 1, the first match wins and case matters; 0 means not found.
    EXPECT_EQ(PosicaoTexto("b", "abcb"), 2);
    EXPECT_EQ(PosicaoTexto("B", "abc"), 0);
    EXPECT_EQ(PosicaoTexto("x", ""), 0);

    QTemporaryDir dir;
    QFile f(dir.filePath("anexo.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QString caminho;
        bool existe, invalido;
    };
    // The two functions are not plain opposites: the folder with a trailing "/" exists and is
    // still invalid as a path. Wildcards are matched against the files present, so "*.txt" is
    // found through anexo.txt and "*.pdf" is not.
    const Case cases[] = {
        {dir.filePath("anexo.txt"), true, false},
        {dir.filePath("falta.txt"), false, true},
        {dir.filePath("*.txt"), true, false},
        {dir.filePath("*.pdf"), false, true},
        {dir.path() + "/", true, true},
        {dir.path(), true, false},
        {dir.filePath("nao/existe/a.txt"), false, true},
        {"", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExisteCaminho(c.caminho), c.existe) << c.caminho.toStdString();
        EXPECT_EQ(VerificaCaminho(c.caminho), c.invalido) << c.caminho.toStdString();
    }
}

TEST(Conversoes, ReportHeaderPrefix) {
    // The test program runs as the accounting program.
    EXPECT_EQ(SufixoTituloRelatorio("7.3.1.2- Plano Equivalente"), "CTB -7.3.1.2- ");
    // Without a leading number in the title, nothing stands between the program's prefix and the
    // closing "- ".
    EXPECT_EQ(SufixoTituloRelatorio(QString::fromUtf8("Consulta Funções")), "CTB - ");
}

// The decimals an amount field counts, as the Brazilian reading takes the marks:
// every digit past the mark, also past the fourth the amount type keeps, and
// no trailing zero.
TEST(Conversoes, DecimalsTyped) {
    // A single "." before exactly three digits marks thousands here, so "1.234" counts 0 decimals
    // while "12.5" counts 1. ValorParaSql reads the same "1.234" as a decimal mark and refuses it,
    // so the two readings must not be interchanged.
    const struct {
        const char* texto;
        int casas;
    } casos[] = {{"1,2399", 4}, {"1.234,5699", 4}, {"1,2300", 2}, {"1,", 0}, {"1.234", 0}, {"12.5", 1}, {"1.234.567", 0}, {"0,00001", 5}, {" 7,10 ", 1}, {"-3,125", 3}};
    for (const auto& c : casos) EXPECT_EQ(CasasDecimaisDigitadas(QString::fromUtf8(c.texto)), c.casas) << c.texto;
    // The message shows the typed text without the blanks around it.
    EXPECT_EQ(MsgCasasDecimais(" 1,2399 ", 2),
              QString::fromUtf8("O valor 1,2399 tem mais casas decimais do que o campo admite (2)."));
}
