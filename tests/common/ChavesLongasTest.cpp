/*
 * Checks that description lookups, yes/no checks and currency conversion treat a key longer than
 * its column as a different key, not as the shorter key it would become if cut. The fixture gives
 * every test its own database, makes it the session's and inserts the rows that a cut key would
 * hit. The tests mostly pair a key that exists with the same key plus one more character, so a
 * miss cannot be put down to an absent row. Messages raised on the way land in a scripted list,
 * which the first two tests require to stay empty.
 */
#include "common/Consultas.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Verificacoes.h"
#include "platform/ui/Messages.h"
#include "support/TestDb.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

// Every key here is one character longer than its column, and the row it would
// name when cut exists: the lookup must not find it.
class ChavesLongasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before the inserts and lookups, which reach the database through
        // banco().
        db_.installAsSession();
        sessao().EmpresaCodigo = "01";
        ui::setMessageService(&msgs_);
        for (const char* sql : {
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES ('01', '001', '1101000001', 'CAIXA')",
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_STS_ATIVA) VALUES ('USUARIO00000001', 'FULANO', 'FU', 'S')",
                 "INSERT INTO ClasseCategoria VALUES ('AB', 'GRUPO AB')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo) VALUES ('01', 'UNIDADE1')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('APLICACAO000001', 'S', '20231231')",
                 "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) VALUES ('01', 'U1', 'APLICACAO000001', 'S')",
                 "INSERT INTO Categoria (Codigo, Nome, Inativa, Grupo) VALUES ('01', 'DESPESA', '1', 'D')",
                 "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('REAL1', 'REAL')",
                 "INSERT INTO GRLACOTA VALUES ('REAL1', '20240101', 2)",
             })
            banco().execute(sql);
    }
    void TearDown() override {
        // msgs_ is a member of the fixture and dies soon after this, so the global pointer to it
        // is dropped first.
        ui::setMessageService(nullptr);
        sessao().reset();
    }
    test::TestDb db_;
    ui::ScriptedMessages msgs_;
};

} // namespace

TEST_F(ChavesLongasTest, LookupsFindTheWholeKeyOnly) {
    // The lookups run while the array is built. A miss is still a value, made of blanks: 50 for an
    // account, 20 for a short user name, 30 for a category group. "11010000019" has 11 characters;
    // cut to 10 it would be "1101000001" and wrongly give "CAIXA".
    const std::pair<Descricao, QString> casos[] = {
        {Mostrado(ObtemDescricaoConta("01", "001", "1101000001")), "CAIXA"},
        {Mostrado(ObtemDescricaoConta("01", "001", "11010000019")), QString(50, ' ')},
        {Mostrado(ObtemNomeUsuario("USUARIO00000001", "A")), "FU"},
        {Mostrado(ObtemNomeUsuario("USUARIO000000019", "A")), QString(20, ' ')},
        {Mostrado(ObtemDescricaoGrupoCategoria("ABC")), QString(30, ' ')},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) {
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(obtido.has_value()) << "caso " << i;
        EXPECT_EQ(*obtido, esperado) << "caso " << i;
        ++i;
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(ChavesLongasTest, ChecksAnswerNoForALongerCode) {
    EXPECT_EQ(Mostrado(ExisteMatriculaAtiva("USUARIO00000001")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ExisteMatriculaAtiva("USUARIO000000019")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ExisteUnidade("01", "UNIDADE1")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ExisteUnidade("01", "UNIDADE19")), Resposta::Nao);
    // The company part of a compound key follows the same rule: "011" must not become "01".
    EXPECT_EQ(Mostrado(ExisteUnidade("011", "UNIDADE1")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ValidaAplicacao("APLICACAO000001", "01")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ValidaAplicacao("APLICACAO0000019", "01")), Resposta::Nao);
    // This check and the next answer in text, and "FALSE" is what a code without a row gives. The
    // rows that "APLICACAO000001" and "01" name do exist, so cutting the key would find them.
    EXPECT_EQ(Mostrado(ObtemEncerramentoAplicacao("APLICACAO0000019")), QString("FALSE"));
    EXPECT_EQ(Mostrado(ObtemSituacaoCategoria("011")), QString("FALSE"));
    EXPECT_EQ(Mostrado(ExisteMoeda("REAL1")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ExisteMoeda("REAL19")), Resposta::Nao);
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(ChavesLongasTest, ALongerCurrencyCodeIsAnotherCurrency) {
    // "REAL1 " is the same currency as "REAL1"; "REAL19" is not, and as it has
    // no quotation it counts as quoted 1 against REAL1's 2.
    EXPECT_EQ(Mostrado(ConverteMoeda("REAL1", "REAL1 ", *Money::parse("100"), QString("20240131"))), *Money::parse("100"));
    // Worked out as 100 x 1 / 2 = 50. Were "REAL19" cut to "REAL1", both sides would be one
    // currency and the answer would stay 100. The quotation of 1 January serves for 31 January.
    EXPECT_EQ(Mostrado(ConverteMoeda("REAL1", "REAL19", *Money::parse("100"), QString("20240131"))), *Money::parse("50"));
}
