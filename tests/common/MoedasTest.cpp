#include "common/Moedas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

Money m(const char* texto) { return *Money::parse(texto); }

class MoedasTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('US$', 'DOLAR')",
                 "INSERT INTO GRLACOTA VALUES ('US$', '20240110', 5.00)",
                 "INSERT INTO GRLACOTA VALUES ('US$', '20240131', 5.10)",
                 "INSERT INTO GRLACOTA VALUES ('US$', '20240131', 5.20)",
                 "INSERT INTO GRLACOTA VALUES ('US$', '20240301', 6.00)",
                 "INSERT INTO GRLACOTA VALUES ('EUR', '20240101', 2.5)",
                 "INSERT INTO GRLACOTA VALUES ('ZER', '20240101', 0)",
             })
            banco().execute(sql);
    }
};

} // namespace

TEST_F(MoedasTest, QuotationValidAtTheDate) {
    EXPECT_EQ(Mostrado(ExisteMoeda("US$")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ExisteMoeda("YEN")), Resposta::Nao);
    const std::tuple<const char*, std::optional<QString>, const char*> casos[] = {
        {"US$", QString("20240131"), "5.2"}, // the highest of the day
        {"US$", QString("20240215"), "5.2"}, // a later quotation is never used
        {"US$", QString("20240115"), "5"},
        {"US$", std::nullopt, "6"},        // no date: the latest of all
        {"US$", QString("20231231"), "1"}, // none yet
        {"YEN", QString("20240131"), "1"},
    };
    for (const auto& [moeda, data, esperado] : casos) {
        const auto q = Mostrado(ObtemCotacaoMoeda(moeda, data));
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(*q, m(esperado)) << moeda << " " << data.value_or("-").toStdString();
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(MoedasTest, Conversion) {
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"US$  ", "US$", "100", "100"}, // the same currency, trailing blanks aside
        {"EUR", "YEN", "100", "40"},    // 100 x 1 / 2.5
        {"EUR", "US$", "100", "208"},   // 100 x 5.2 / 2.5
        {"YEN", "BRL", "100", "100"},   // both quoted 1
        {"ZER", "US$", "100", "100"},   // a plan currency quoted 0 converts nothing
        {"US$", "EUR", "10", "4.8077"}, // 25 / 5.2, four decimals
    };
    for (const auto& [plano, moeda, valor, esperado] : casos) {
        const auto r = Mostrado(ConverteMoeda(plano, moeda, m(valor), QString("20240131")));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, m(esperado)) << plano << " " << moeda;
    }
}

TEST_F(MoedasTest, BadDateOrDatabaseFailureGivesNoValue) {
    EXPECT_FALSE(Mostrado(ObtemCotacaoMoeda("US$", QString("2024-01-31"))).has_value());
    EXPECT_FALSE(Mostrado(ConverteMoeda("EUR", "US$", m("100"), QString("31/01/2024"))).has_value());
    ASSERT_EQ(msgs_.shown.size(), 2);
    EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #  13"));
    EXPECT_TRUE(msgs_.shown[0].text.endsWith(QString::fromUtf8("  Erro na obtenção da cotação da moeda: US$ \r")));
    banco().execute("DROP TABLE GRLAMOED");
    EXPECT_EQ(Mostrado(ExisteMoeda("US$")), Resposta::Falha);
}
