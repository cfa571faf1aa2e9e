// ZekoCtb and ZekoTab as processes: started from the launcher's command line in
// a child process, on the test's own database, and ended.
#include "common/MostraErro.h"
#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class ProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::Database& d = t.db();
        d.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, USAVXI) "
                  "VALUES ('01', 'EMPRESA UM LTDA', 'UM', 'R$', '00', '00', 'N')");
        d.execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('USR01', 'USUARIO UM', 'S')");
        d.execute("INSERT INTO Permissao VALUES ('01', 'USR01', '0')");
        ASSERT_EQ(shell::GravaArquivoConexao(QDir(t.folder()).filePath("CTB.INI"), {t.servidor(), t.conexao(), ".", ""}),
                  "");
    }
    test::Filho executa(const QString& modulo, int limiteMs = 60000) {
        return test::executaFilho({"programa", t.folder(), modulo, "CTB.INI             01        USR01"}, limiteMs);
    }
    QString um(const QString& sql) { return t.db().snapshot(sql)["N"].toString(); }
    test::TestDb t;
};

} // namespace

// The main window closes ("&Sair") with the database open: the program ends
// without a crash, its station row removed and its version stamped.
TEST_F(ProgramaTest, LeavingTheMainWindowEndsTheProgramCleanly) {
    for (const QString& modulo : {shell::ModuloCtb, shell::ModuloTab}) {
        const test::Filho f = executa(modulo);
        ASSERT_TRUE(f.terminou) << f.saida.toStdString();
        EXPECT_TRUE(f.normal) << modulo.toStdString() << ": " << f.saida.toStdString();
        EXPECT_EQ(f.codigo, 0) << modulo.toStdString() << ": " << f.saida.toStdString();
        EXPECT_TRUE(f.caixas.isEmpty()) << f.caixas.join('\n').toStdString();
    }
    EXPECT_EQ(um("SELECT COUNT(*) AS N FROM DocNumero"), "2");
    EXPECT_EQ(um("SELECT COUNT(*) AS N FROM InfoConex"), "0");
}

// Another station holds the database for writing past the busy time-out: the
// start shows the lock message once and the program ends, without a crash.
TEST_F(ProgramaTest, StartingWhileAnotherStationHoldsTheWriteLockEndsWithOneMessage) {
    auto outra = t.openAnother();
    outra->beginTrans();
    outra->execute("UPDATE Empresa SET Nome = 'OUTRA ESTACAO' WHERE Codigo = '01'");
    const test::Filho f = executa(shell::ModuloCtb);
    outra->rollback();
    ASSERT_TRUE(f.terminou) << f.saida.toStdString();
    EXPECT_TRUE(f.normal) << f.saida.toStdString();
    EXPECT_EQ(f.codigo, 1);
    EXPECT_EQ(f.caixas, QStringList{MsgRegistroBloqueado}) << f.saida.toStdString();
    EXPECT_EQ(um("SELECT COUNT(*) AS N FROM DocNumero"), "0");
}
