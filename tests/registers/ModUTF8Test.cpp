#include "registers/geography/ModUTF8.h"

#include <gtest/gtest.h>

using namespace zeko::registers;

TEST(ModUTF8, CodificaUrlUtf8) {
    const struct {
        QString texto, esperado;
    } casos[] = {
        {QString::fromUtf8("São Paulo"), "S%C3%A3o%20Paulo"},
        {"Abc123", "Abc123"},
        {"\t", "%09"},
        {"-", "%2D"},
        {QString::fromUtf8("ç"), "%C3%A7"},
        {"", ""},
        {QString(QChar(0x20AC)), "%E2%82%AC"},
    };
    for (const auto& c : casos) EXPECT_EQ(CodificaUrlUtf8(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(ModUTF8, CodigoParaUtf8ComprimentoPorFaixa) {
    const struct {
        int codigo, bytes;
    } casos[] = {{127, 1}, {128, 2}, {2047, 2}, {2048, 3}, {65535, 3}};
    for (const auto& c : casos) EXPECT_EQ(CodigoParaUtf8(c.codigo).size(), c.bytes) << c.codigo;
    EXPECT_EQ(CodigoParaUtf8(0xE3), QByteArray("\xC3\xA3"));
}

TEST(ModUTF8, CodificaUrlFormulario) {
    EXPECT_EQ(CodificaUrlFormulario("a b+%"), "a+b%2B%25");
    EXPECT_EQ(CodificaUrlFormulario(QString::fromLatin1("\xE9/")), "%E9%2F");
    EXPECT_EQ(CodificaUrlFormulario(QString(QChar(5))), "%05");
}

TEST(ModUTF8, SubstituiTexto) {
    EXPECT_EQ(SubstituiTexto("a-a-a", "a", "b", 1, 1), "b-a-a");
    EXPECT_EQ(SubstituiTexto("a-a-a", "a", "b", 2, 1), "a-b-a");
    EXPECT_EQ(SubstituiTexto("a-a-a", "a", "b"), "b-b-b");
    EXPECT_EQ(SubstituiTexto("A-a", "a", "b", 1, -1, Comparacao::Textual), "b-b");
    // A replacement holding the search text ends.
    EXPECT_EQ(SubstituiTexto("aa", "a", "ab"), "abab");
}

TEST(ModUTF8, ExtraiEDivide) {
    QString t = "ab,cd";
    EXPECT_EQ(ExtraiAteDelimitador(t, ","), "ab");
    EXPECT_EQ(t, "cd");
    EXPECT_EQ(ExtraiAteDelimitador(t, ","), "");
    EXPECT_EQ(t, "cd");
    EXPECT_EQ(DivideTexto("a,b,c", ","), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(DivideTexto("a,,b,c", ","), (QStringList{"a", "b,c"}));
    EXPECT_EQ(DivideTexto("abc", ","), (QStringList{"", "abc"}));
    EXPECT_EQ(DivideTexto("abc", ""), (QStringList{"", "abc"}));
    EXPECT_EQ(DivideTexto("a,b,c", ",", 1), (QStringList{"a", "b,c"}));
}

TEST(ModUTF8, TrocaEspacosEAcentosJson) {
    EXPECT_EQ(TrocaEspacosPorVirgulas("a  b"), "a, ,b");
    EXPECT_EQ(DecodificaAcentosJson("S\\u00e3o\\u002cX\\u00C7\\u201c"), QString::fromUtf8("São,XÇ\""));
    // The multiplication sign is not among the letters.
    EXPECT_EQ(DecodificaAcentosJson("\\u00d7"), "\\u00d7");
    EXPECT_EQ(CodificaAcentosJson(QString::fromUtf8("ã,\"")), "\\u00e3\\u002c\\u201c");
    EXPECT_EQ(CodificaBase64("abc"), "YWJj");
}
