// ZekoCtb and ZekoTab as processes: started from the launcher's command line in
// a child process, on the test's own database, and ended.
#include "common/MostraErro.h"
#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "support/ModoArquivo.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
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

// The main window's close box with a window of its own open (a satellite of a
// window in the main window): the program ends by itself, that window closed
// with the main window; before, it kept the program running with no menu.
TEST_F(ProgramaTest, ClosingTheMainWindowEndsTheProgramWithItsOtherWindows) {
    const struct {
        QString modulo;
        const char* janela;
        const char* satelite;
    } casos[] = {
        {shell::ModuloTab, "frmTabCTBEmp", "frmTabPContabil"},
        {shell::ModuloCtb, "frmTabCTBPla", "frmTabCTBPlaDet"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.satelite);
        const test::Filho f = test::executaFilho(
            {"fecha-principal", t.folder(), c.modulo, "CTB.INI             01        USR01", c.janela, c.satelite});
        ASSERT_TRUE(f.terminou) << f.saida.toStdString();
        EXPECT_TRUE(f.normal) << f.saida.toStdString();
        EXPECT_EQ(f.codigo, 0) << f.saida.toStdString();
    }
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

// The database file read-only, or damaged where the start reads it: one message
// in the system's words naming the file, and the program ends whole (no window
// left, no process lingering).
TEST_F(ProgramaTest, ADiskFaultAtTheStartEndsTheProgramWithOneMessage) {
    if (!t.db().embedded()) GTEST_SKIP() << "the embedded database's file";
    const QString arquivo = QDir(t.folder()).filePath(db::connectStringValue(t.conexao(), "DATABASE"));
    const QString nativo = QDir::toNativeSeparators(arquivo);
    {
        test::SomenteLeitura soLeitura(arquivo);
        if (!soLeitura.ok()) GTEST_SKIP() << "the file cannot be made read-only here";
        const test::Filho f = executa(shell::ModuloCtb);
        ASSERT_TRUE(f.terminou) << f.saida.toStdString();
        EXPECT_TRUE(f.normal) << f.saida.toStdString();
        EXPECT_EQ(f.codigo, 1);
        ASSERT_EQ(f.caixas.size(), 1) << f.saida.toStdString();
        EXPECT_TRUE(f.caixas[0].startsWith(
            QString::fromUtf8("O arquivo do banco de dados está somente para leitura: ") + nativo))
            << f.caixas[0].toStdString();
    }
    // The company's table damaged: the start reads it first.
    const qint64 tamanho = t.db().snapshot("PRAGMA page_size").field(0).toInt();
    const qint64 pagina =
        t.db().snapshot("SELECT rootpage FROM sqlite_master WHERE name = 'Empresa'").field(0).toInt();
    t.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    // From another process: this one has the database open.
    ASSERT_TRUE(test::EscreveComoOutroProcesso(arquivo, (pagina - 1) * tamanho, QByteArray(8, '\xFF')));
    const test::Filho f = executa(shell::ModuloCtb);
    ASSERT_TRUE(f.terminou) << f.saida.toStdString();
    EXPECT_TRUE(f.normal) << f.saida.toStdString();
    ASSERT_EQ(f.caixas.size(), 1) << f.saida.toStdString();
    EXPECT_TRUE(f.caixas[0].startsWith(QString::fromUtf8("O arquivo do banco de dados está danificado: ") + nativo))
        << f.caixas[0].toStdString();
}
