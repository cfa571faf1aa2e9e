#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Estacao.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"
#include "support/Linhas.h"
#include "support/OutraEstacao.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::shell;

namespace {

QString linhas(const QString& sql) { return test::Tabela(banco(), sql); }

class EstacaoTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().UsuarioMatricula = "USR01          ";
        sessao().EmpresaCodigo = "01";
    }
};

} // namespace

TEST(Estacao, DottedAddress) {
    EXPECT_EQ(FormataEnderecoIp({192, 168, 0, 10}), "192.168.0.10");
    EXPECT_EQ(FormataEnderecoIp({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_NE(ObtemIpEstacao(), "127.0.0.1");
}

TEST_F(EstacaoTest, RowPerUserAndModuleInsertedUpdatedRemoved) {
    ASSERT_TRUE(RegistraEstacao(ModuloCtb, "").vazio());
    EXPECT_EQ(linhas("SELECT Aplicacao, LENGTH(Conexao), Conexao = '', TO_CHAR(DataAtual, 'SS') FROM InfoConex"),
              test::ComoDevolvidoLinhas(banco(), "ZEKOCTB        |15|1|00"));
    ASSERT_TRUE(RegistraEstacao(ModuloCtb, "10.0.0.7").vazio());
    ASSERT_TRUE(RegistraEstacao(ModuloTab, "10.0.0.7").vazio());
    EXPECT_EQ(linhas("SELECT Aplicacao, Conexao FROM InfoConex ORDER BY Aplicacao"),
              test::ComoDevolvidoLinhas(banco(), "ZEKOCTB        |10.0.0.7       \nZEKOTAB        |10.0.0.7       "));
    ASSERT_TRUE(RemoveEstacao(ModuloCtb, sessao().UsuarioMatricula).vazio());
    EXPECT_EQ(linhas("SELECT Aplicacao FROM InfoConex"), test::ComoDevolvidoLinhas(banco(), "ZEKOTAB        "));
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

// Another station of the same user registers the module on its own connection
// and commits while this one registers: this one waits for it and updates the
// row, as if it had come second; neither sees a duplicate key.
TEST_F(EstacaoTest, SameUserStartingTwiceAtOnceUpdatesTheOtherStationsRow) {
    // This station waits for a held row as long as the programs do.
    sessao().BancoDados = db_.openAnother(db::OpenOptions{}.busyTimeoutMs);
    test::OutraEstacao outra(db_,
                             {"INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES "
                              "('USR01          ', 'ZEKOCTB        ', '10.0.0.8', NULL)"},
                             {}, std::chrono::milliseconds(400));
    const Avisos a = RegistraEstacao(ModuloCtb, "10.0.0.7");
    EXPECT_EQ(outra.termina(), 0);
    EXPECT_TRUE(a.vazio()) << a.textos().join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT CodigoMatricula, Aplicacao, Conexao, COUNT(*) FROM InfoConex "
                     "GROUP BY CodigoMatricula, Aplicacao, Conexao"),
              test::ComoDevolvidoLinhas(banco(), "USR01          |ZEKOCTB        |10.0.0.7       |1"));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM InfoConex WHERE DataAtual IS NULL"), "0");
}

TEST_F(EstacaoTest, FailuresShowTheBoxAndAreReported) {
    banco().execute("DROP TABLE InfoConex");
    banco().execute("DROP TABLE DocNumero");
    // The station's row hands its failure back; the main window shows it.
    for (const Avisos& a : {RegistraEstacao(ModuloCtb, "10.0.0.7"), RemoveEstacao(ModuloCtb, sessao().UsuarioMatricula)}) {
        EXPECT_TRUE(a.falhou());
        ASSERT_EQ(a.textos().size(), 1);
        EXPECT_TRUE(a.textos()[0].startsWith("Error #  3146"));
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
    EXPECT_FALSE(GravaVersaoModulo(ModuloCtb));
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #  3146"));
}

TEST_F(EstacaoTest, VersionRowInsertedThenUpdated) {
    ASSERT_TRUE(GravaVersaoModulo(ModuloCtb, "6.3.1"));
    EXPECT_EQ(linhas("SELECT CodigoEmp, Codigo, Numero FROM DocNumero"), test::ComoDevolvidoLinhas(banco(), "01|ZEKOCTB   |6.3 Rev. 1"));
    ASSERT_TRUE(GravaVersaoModulo(ModuloCtb, "6.4.2"));
    ASSERT_TRUE(GravaVersaoModulo(ModuloTab, "6.4.2"));
    EXPECT_EQ(linhas("SELECT Codigo, Numero FROM DocNumero ORDER BY Codigo"),
              test::ComoDevolvidoLinhas(banco(), "ZEKOCTB   |6.4 Rev. 2\nZEKOTAB   |6.4 Rev. 2"));
}
