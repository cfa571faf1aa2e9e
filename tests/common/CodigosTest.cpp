// Key codes normalised once to their columns, and the accounting month.
#include "common/Codigos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Goes through C::de, which answers nothing for a text that is too wide, where the constructor
// throws. The result is the padded column text.
template <class C>
std::optional<QString> normalizado(const char* texto) {
    const std::optional<C> c = C::de(u8(texto));
    return c ? std::optional<QString>(c->texto()) : std::nullopt;
}

} // namespace

TEST(Codigos, EachCodeIsPaddedToItsColumnAndRefusedWhenTooWide) {
    // The expected text per column width: 2 characters for empresa, 3 for plano and 10 for conta.
    struct Caso {
        const char* texto;
        std::optional<QString> empresa, plano, conta;
    };
    // An empty optional means refused. It differs from a present but empty text, which is the
    // valid result of an empty company code.
    const std::optional<QString> recusado;
    const Caso casos[] = {
        {"", "", "   ", "          "},                       // empty is the empty code, as its column stores it
        {"   ", "", "   ", "          "},                    // blanks too
        {"1", "01", "1  ", "1         "},                    // padding
        {" 7 ", "07", " 7 ", " 7        "},                  // a zero code trims, a blank one keeps its leading blank
        {"12", "12", "12 ", "12        "},                   // the widest company code
        {"123", recusado, "123", "123       "},              // the widest plan code
        {"1234", recusado, recusado, "1234      "},          // too wide: never cut
        {"1101000001", recusado, recusado, "1101000001"},    // the widest account code
        {"1101000001   ", recusado, recusado, "1101000001"}, // trailing blanks are not width
        {"11010000011", recusado, recusado, recusado},
        {"ÇÃ\xF0\x9F\x98\x80", recusado, u8("ÇÃ\xF0\x9F\x98\x80"), u8("ÇÃ\xF0\x9F\x98\x80       ")}, // characters, not units
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Company codes are trimmed and filled with zeros on the left, so " 7 " gives "07". The
        // other three keep leading blanks and are filled with blanks on the right, so " 7 " gives
        // " 7 " in the plan column.
        EXPECT_EQ(normalizado<codigo::Empresa>(c.texto), c.empresa);
        EXPECT_EQ(normalizado<codigo::Plano>(c.texto), c.plano);
        EXPECT_EQ(normalizado<codigo::Conta>(c.texto), c.conta);
        EXPECT_EQ(normalizado<codigo::Lote>(c.texto), c.conta); // the batch column is as wide as the account's
    }
    try {
        // The constructor has no way to answer "refused", so it throws, and the description must
        // quote the rejected text.
        codigo::Plano p(u8("1234"));
        ADD_FAILURE() << "a code wider than its column was taken: " << p.texto().toStdString();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroTipoIncompativel);
        EXPECT_TRUE(e.descricao().contains("1234")) << e.descricao().toStdString();
    }
}

TEST(Codigos, CodesCompareAsTheirColumnsDo) {
    // Both sides are normalised before they are compared: "1" becomes "1  ". Two lines below, "1
    // " and "01 " stay different, since a plan code gets no zeros.
    EXPECT_EQ(codigo::Plano(u8("1")), codigo::Plano(u8("1  ")));
    EXPECT_EQ(codigo::Empresa(u8("1")), codigo::Empresa(u8("01")));
    EXPECT_NE(codigo::Plano(u8("1")), codigo::Plano(u8("01")));
    EXPECT_NE(codigo::Plano(u8(" 1")), codigo::Plano(u8("1")));
    EXPECT_LT(codigo::Empresa(u8("9")), codigo::Empresa(u8("10"))); // as numbers: "09" < "10"
    EXPECT_LT(codigo::Lote(u8("A")), codigo::Lote(u8("AB")));       // "A         " < "AB        "
    // A blank sorts before a digit, so the all-blank code comes before "1         ".
    EXPECT_LT(codigo::Conta(), codigo::Conta(u8("1")));
    EXPECT_EQ(codigo::Conta(), codigo::Conta(u8("   "))); // no code, as the column stores it
    EXPECT_TRUE(codigo::Conta(u8("  ")).vazio());
    // semBrancos undoes the padding: the stored text is "L1" followed by eight blanks.
    EXPECT_EQ(codigo::Lote(u8("L1")).semBrancos(), u8("L1"));
}

TEST(Codigos, TheMonthReadsComparesAndBoundsItsDays) {
    const std::optional<Periodo> fev = Periodo::deTexto(u8("02/2024"));
    // fev is dereferenced from here on, so a failed parse must end the test.
    ASSERT_TRUE(fev);
    EXPECT_EQ(fev->primeiroDia(), QDate(2024, 2, 1));
    // 2024 is a leap year, hence day 29.
    EXPECT_EQ(fev->ultimoDia(), QDate(2024, 2, 29));
    EXPECT_EQ(Periodo::deTexto(u8("022024")), fev);
    // Whichever day it is built from, a Periodo stands for the whole month, so the 29th gives the
    // same value as "02/2024".
    EXPECT_EQ(Periodo(QDate(2024, 2, 29)), *fev);
    EXPECT_TRUE(fev->contem(QDate(2024, 2, 1)));
    EXPECT_FALSE(fev->contem(QDate(2024, 3, 1)));
    // An invalid date belongs to no month; it must not compare as some very early day.
    EXPECT_FALSE(fev->contem(QDate()));
    // December rolls over into January of the next year.
    EXPECT_EQ(Periodo::deTexto(u8("12/2023"))->seguinte(), *Periodo::de(2024, 1));
    EXPECT_EQ(fev->texto(), u8("02/2024"));
    // Ordered as months, where "01022024" < "31122023" as texts.
    EXPECT_LT(*Periodo::de(2023, 12), *fev);
    EXPECT_LT(*Periodo::de(2023, 12), *Periodo::de(2024, 1));
    EXPECT_GT(*Periodo::de(2024, 10), *Periodo::de(2024, 9));
    // The month needs two digits from 01 to 12, the year four, and the one mark taken between them
    // is "/". "2/2024" fails for its missing zero and "02-2024" for its dash.
    for (const char* ruim : {"", "13/2024", "00/2024", "2/2024", "02/24", "02-2024", "ab/2024"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(Periodo::deTexto(u8(ruim)));
    }
    // An invalid date gives an invalid month instead of an error, and a default month contains no
    // day.
    EXPECT_FALSE(Periodo(QDate()).valido());
    EXPECT_FALSE(Periodo().contem(QDate(2024, 2, 1)));
}

TEST(Codigos, CodesAndMonthsBindAsTheirColumnsStoreThem) {
    test::TestDb db;
    db.installAsSession();
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '1  ', 'UM')");
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '12 ', 'DOZE')");
    // The code objects themselves are bound as parameters, so this tests what they hand to the
    // database. No row gives a null QString, which compares equal to "".
    const auto descricao = [](const QString& empresa, const QString& plano) {
        db::Recordset rs = banco().snapshot("SELECT DESCRICAO FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                                            {codigo::Empresa(empresa), codigo::Plano(plano)});
        return rs.eof() ? QString() : rs.field(0).toString().trimmed();
    };
    EXPECT_EQ(descricao("1", "1"), "UM");
    // Five characters are accepted, because trailing blanks are dropped before the width test; the
    // code is then padded to "12 " and matches the stored key.
    EXPECT_EQ(descricao("01", "12   "), "DOZE");
    EXPECT_EQ(descricao("1", "2"), "");
    // A month binds as a date, the first day of that month.
    db::Recordset rs = banco().snapshot("SELECT ?", {*Periodo::de(2024, 2)});
    EXPECT_EQ(rs.field(0).toDate(), QDate(2024, 2, 1));
    // There is no fixture to do this, so the test resets the session itself while db is still
    // alive.
    sessao().reset();
}
