// The readers' values parsed from a row's texts against what the Cursor's values
// and the shared formatting routines give: amounts, dates, account codes, and
// the amounts and dates written for the grids.
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/TextosLidos.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "platform/db/TextReader.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zeko::accounting {
namespace {

Money m(const char* texto) { return *Money::parse(texto); }

TEST(TextosLidos, ValoresEDatasEscritosComoAntes) {
    const struct {
        const char* valor;
        const char* esperado;
    } valores[] = {
        {"0", "0,00"},
        {"-0.004", "0,00"},
        {"-0.005", "-0,01"},
        {"0.005", "0,01"},
        {"999.995", "1.000,00"},
        {"1234.56", "1.234,56"},
        {"-1234.5", "-1.234,50"},
        {"100000", "100.000,00"},
        {"9999999999999.99", "9.999.999.999.999,99"},
        {"-9999999999999.99", "-9.999.999.999.999,99"},
        {"922337203685477.5807", "922.337.203.685.477,58"},
        {"-922337203685477.5808", "-922.337.203.685.477,58"},
    };
    for (const auto& v : valores) {
        EXPECT_EQ(FormataValor(m(v.valor)), v.esperado) << v.valor;
        EXPECT_EQ(FormataValor(m(v.valor)), m(v.valor).rounded(2).toBr(2, true)) << v.valor;
    }
    const QDate datas[] = {QDate(2024, 2, 29), QDate(2025, 1, 1), QDate(1999, 12, 31), QDate(999, 3, 4),
                           QDate(10000, 1, 2), QDate()};
    for (const QDate& d : datas)
        EXPECT_EQ(FormataData(d), d.isValid() ? d.toString("dd/MM/yyyy") : QString()) << d.toString().toStdString();
}

TEST(TextosLidos, CodigoNaMascaraComoARotinaComum) {
    const char* mascaras[] = {"9.9.99.999", " 9.9.99.999 ", "", "99.999.999.999.999", "9-9Ç99"};
    const char* contas[] = {"1101001   ", "11", "", " 12", "110100123", "1110000001", "Ç1", "1\t", "123456789012345678"};
    for (const char* mascara : mascaras) {
        sessao().EmpresaMascaraConta = QString::fromUtf8(mascara);
        const MascaraConta lida;
        for (const char* conta : contas) {
            EXPECT_EQ(lida.formata(conta), FormataContaMascara(QString::fromUtf8(conta))) << mascara << " / " << conta;
            // Appended in bytes after what a line already holds.
            QByteArray linha("|I250|");
            lida.acrescenta(conta, linha);
            EXPECT_EQ(linha, "|I250|" + FormataContaMascara(QString::fromUtf8(conta)).toUtf8()) << mascara << " / " << conta;
        }
    }
    sessao().EmpresaMascaraConta.clear();
}

TEST(TextosLidos, SinaisComOsBrancosAParte) {
    EXPECT_EQ(SinalLido("D"), 'D');
    EXPECT_EQ(SinalLido(" C "), 'C');
    EXPECT_EQ(SinalLido(""), 0);
    EXPECT_EQ(SinalLido("X"), 0);
    EXPECT_EQ(SinalLido("DC"), 0);
    EXPECT_EQ(SemBrancosLido("AB  "), "AB");
    EXPECT_EQ(SemBrancosLido(" Ação "), QString::fromUtf8(" Ação"));
}

// What a column holds, read by the Cursor and from the reader's texts: stored
// amounts (integers, decimals a double stands for, the exact sum past fifteen
// digits), dates, NULL.
TEST(TextosLidos, ValoresEDatasLidosComoOCursorOsLe) {
    test::TestDb t;
    t.createTables("CREATE TABLE VALORESLIDOS (K INTEGER, VALOR NUMERIC(15,2), DATA DATE, TEXTO CHAR(20))");
    const char* valores[] = {"0", "7", "-100", "12.5", "0.285", "0.1",
                             "-0.01", "0.0001", "1234567.89", "-98765432.1", "9999999999999.99", "-9999999999999.99",
                             "1e2", "0.05"};
    int k = 0;
    for (const char* v : valores) {
        const std::optional<Money> valor = Money::parse(v);
        t.db().execute("INSERT INTO VALORESLIDOS (K, VALOR, DATA) VALUES (?, ?, ?)",
                       {k, valor ? db::Param(*valor) : db::Param(nullptr), QDate(2024, 1 + k % 12, 1 + k)});
        ++k;
    }
    t.db().execute("INSERT INTO VALORESLIDOS (K, VALOR, DATA, TEXTO) VALUES (99, NULL, NULL, '2024-13-40'), "
                   "(98, NULL, '2025-03-04', 'x')");
    // The last row: 2 x 9,999,999,999,999.99 + 12.50, past a double's fifteen digits.
    const QString sql = "SELECT VALOR, DATA, TEXTO FROM VALORESLIDOS UNION ALL SELECT SUM(VALOR), NULL, NULL FROM "
                        "(SELECT VALOR FROM VALORESLIDOS WHERE K = 10 UNION ALL SELECT VALOR FROM VALORESLIDOS "
                        "WHERE K = 10 UNION ALL SELECT VALOR FROM VALORESLIDOS WHERE K = 3)";
    db::TextReader r(t.db(), sql, {});
    db::Cursor c = t.db().cursor(sql);
    int linhas = 0;
    Money ultimo;
    while (c.next()) {
        ASSERT_TRUE(r.next());
        ultimo = ValorLido(r.text(0));
        EXPECT_EQ(ultimo, c.field(0).toMoney()) << linhas << ": " << r.string(0).toStdString();
        EXPECT_EQ(DataLida(r.text(1)), c.field(1).toDate()) << linhas;
        EXPECT_EQ(DataLida(r.text(2)), c.field(2).toDate()) << linhas;
        ++linhas;
    }
    EXPECT_EQ(linhas, k + 3);
    EXPECT_FALSE(r.next());
    EXPECT_EQ(ultimo, m("20000000000012.48"));
    EXPECT_EQ(ValorLido("1.0e-05"), m("0.00001"));
    EXPECT_EQ(ValorLido("12.34565"), m("12.3457"));
    EXPECT_EQ(ValorLido("abc"), Money());
    EXPECT_THROW(ValorLido("99999999999999999999"), MoneyError);
}

// A REAL read from its double gives what its text gives, over thousands of
// decimals of two to five places and three to seventeen digits, both signs, and
// the doubles no short decimal makes; those it leaves to the text.
TEST(TextosLidos, ValorDoRealComoOTextoQueOBancoEscreve) {
    test::TestDb t;
    t.createTables("CREATE TABLE REAIS (V REAL)");
    if (!t.db().embedded()) {
        // The server's values come as texts only.
        t.db().execute("INSERT INTO REAIS (V) VALUES (12.5)");
        db::TextReader r(t.db(), "SELECT V FROM REAIS", {});
        ASSERT_TRUE(r.next());
        double real = 0;
        EXPECT_FALSE(r.real(0, real));
        GTEST_SKIP() << "a REAL as the embedded database holds it";
    }
    t.db().execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 30000) "
                   "INSERT INTO REAIS (V) SELECT (1 - 2 * (I % 2)) * ((I * 2654435761) % (CASE I % 6 WHEN 0 THEN "
                   "1000 WHEN 1 THEN 1000000 WHEN 2 THEN 1000000000 WHEN 3 THEN 1000000000000 WHEN 4 THEN "
                   "1000000000000000 ELSE 100000000000000000 END)) / (CASE I / 6 % 4 WHEN 0 THEN 100.0 WHEN 1 THEN "
                   "10000.0 WHEN 2 THEN 1000.0 ELSE 100000.0 END) FROM N");
    t.db().execute("INSERT INTO REAIS (V) VALUES (0.1), (0.07), (0.285), (-0.0), (1234567.89), (99999999999.9999), "
                   "(100000000000.01), (0.00005), (1.5e-5), (5e-324), (1e300), (-1e300), (0.3333333333333333)");
    db::TextReader r(t.db(), "SELECT V FROM REAIS", {});
    int linhas = 0, doDouble = 0;
    while (r.next()) {
        ++linhas;
        double real = 0;
        ASSERT_TRUE(r.real(0, real)) << linhas;
        const std::optional<Money> v = ValorDoReal(real);
        if (!v) continue;
        ++doDouble;
        EXPECT_EQ(*v, ValorLido(r.text(0))) << r.string(0).toStdString();
    }
    EXPECT_EQ(linhas, 30013);
    EXPECT_GT(doDouble, 15000);
    EXPECT_EQ(ValorDoReal(1234567.89), m("1234567.89"));
    EXPECT_EQ(ValorDoReal(-0.07), m("-0.07"));
    for (const double fora : {0.00005, 100000000000.01, 0.1 + 0.2, 1e300})
        EXPECT_FALSE(ValorDoReal(fora)) << fora;
    // A column that is no REAL is not read as one.
    db::TextReader texto(t.db(), "SELECT '12.5', 7", {});
    ASSERT_TRUE(texto.next());
    double real = 0;
    EXPECT_FALSE(texto.real(0, real));
    EXPECT_FALSE(texto.real(1, real));
}

// The short form read straight from its bytes and every other form by the
// general way give the units the amount's decimal stands for, on both sides
// of the short form's limits (fourteen whole digits, four decimals).
TEST(TextosLidos, ValoresNasBordasDaFormaCurta) {
    const struct {
        const char* texto;
        const char* decimal; // nullptr: no number, zero
    } casos[] = {
        {"0", "0"},
        {"-0", "0"},
        {"-0.0", "0"},
        {"7", "7"},
        {"100.0", "100"},
        {"59317.89", "59317.89"},
        {"-1234.5", "-1234.5"},
        {"0.0001", "0.0001"},
        {"-0.0001", "-0.0001"},
        {"9999999999999.99", "9999999999999.99"},
        {"-9999999999999.99", "-9999999999999.99"},
        {"99999999999999.9999", "99999999999999.9999"},
        {"-99999999999999.9999", "-99999999999999.9999"},
        {"100000000000000.5", "100000000000000.5"},
        {"922337203685477.5807", "922337203685477.5807"},
        {"-922337203685477.5808", "-922337203685477.5808"},
        {"12.34565", "12.3457"},
        {"-12.34565", "-12.3457"},
        {"1.00005", "1.0001"},
        {"00012.50", "12.5"},
        {"12.", "12"},
        {".5", "0.5"},
        {"+3.25", "3.25"},
        {" 7 ", "7"},
        {"1e2", "100"},
        {"1.5e+14", "150000000000000"},
        {"-", nullptr},
        {"1-2", nullptr},
        {"1.2.3", nullptr},
        {"1,5", nullptr},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorLido(c.texto), c.decimal ? m(c.decimal) : Money()) << c.texto;
    EXPECT_THROW(ValorLido("922337203685477.5808"), MoneyError);
    EXPECT_THROW(ValorLido("-922337203685477.5809"), MoneyError);
}

} // namespace
} // namespace zeko::accounting
