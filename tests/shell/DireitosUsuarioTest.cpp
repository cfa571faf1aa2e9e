#include "common/Permissao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "shell/ArvoreMenu.h"
#include "shell/PreencheSessao.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

class DireitosUsuario : public test::SessaoTeste {};

} // namespace

// Earlier builds and the suite's other modules kept the authorisations under the
// id in lower case, this register in upper case. The user's rights are one set:
// the rows under every id equal to the user's but for case, as the
// authorisations register lists them, so a row under any casing restricts and
// what opens is exactly what the register shows. Rows under another stored
// user's own id are that user's. Only an id with no row of the company under
// any casing of its own leaves the user unrestricted.
TEST_F(DireitosUsuario, RowsFoundUnderTheIdInAnyCaseNeverWidenTheRights) {
    const struct {
        const char* usuario;
        std::vector<std::pair<const char*, const char*>> linhas; // id, function
        bool restrito;
        QStringList permitidas;               // of the batch "7211" and the effectuation "723"
        std::vector<const char*> outros = {}; // other users of the users register
    } casos[] = {
        {"joao", {{"joao", "7211"}}, true, {"7211"}},
        {"JOAO", {{"JOAO", "7211"}}, true, {"7211"}},
        {"joao", {{"JOAO", "7211"}}, true, {"7211"}},
        {"Joao", {{"joao", "7211"}}, true, {"7211"}},
        {"ZÉ", {{"zé", "7211"}}, true, {"7211"}},
        {"joao", {{"joao", "7211"}, {"joao", "723"}, {"JOAO", "7211"}}, true, {"7211", "723"}},
        {"JOAO", {{"joao", "7211"}, {"joao", "723"}, {"JOAO", "7211"}}, true, {"7211", "723"}},
        {"joao", {{"Joao", "7211"}, {"jOAO", "7211"}, {"jOAO", "723"}}, true, {"7211", "723"}},
        {"joao", {{"Joao", "723"}, {"jOAO", "7211"}}, true, {"7211", "723"}},
        {"joao", {{"maria", "7211"}}, false, {"7211", "723"}},
        {"joao", {}, false, {"7211", "723"}},
        // Two users whose ids differ only in case: each one's own rows are his.
        {"joao", {{"JOAO", "723"}}, false, {"7211", "723"}, {"JOAO"}},
        {"joao", {{"JOAO", "723"}, {"Joao", "7211"}}, true, {"7211"}, {"JOAO"}},
        {"JOAO", {{"JOAO", "723"}, {"joao", "7211"}}, true, {"723"}, {"joao"}},
    };
    sessao().EmpresaCodigo = "01";
    for (const auto& c : casos) {
        const QString usuario = QString::fromUtf8(c.usuario);
        SCOPED_TRACE(c.usuario);
        banco().execute("DELETE FROM AutorizaMatr");
        banco().execute("DELETE FROM GRLAMATR");
        for (const char* outro : c.outros)
            banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, 'OUTRO')", {outro});
        banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, 'USUARIO')", {usuario});
        // Another company's rows are no one's rights here.
        banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('02', ?, '723')", {usuario});
        for (const auto& [id, funcao] : c.linhas)
            banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', ?, ?)",
                            {QString::fromUtf8(id), funcao});
        sessao().UsuarioMatricula = usuario.leftJustified(15);
        shell::CarregaOpcoesUsuario();
        EXPECT_EQ(sessao().UsuarioPorFuncao, c.restrito);

        QStringList permitidas, doMenu;
        for (const char* f : {"7211", "723"})
            if (FuncaoPermitida(f).valor) permitidas << f;
        EXPECT_EQ(permitidas, c.permitidas);
        const std::optional<QSet<QString>> funcoes = shell::FuncoesDoUsuario();
        ASSERT_EQ(funcoes.has_value(), c.restrito);
        for (const char* f : {"7211", "723"})
            if (!funcoes || shell::FuncaoPermitida(*funcoes, f)) doMenu << f;
        EXPECT_EQ(doMenu, c.permitidas);
    }
    EXPECT_TRUE(textos().isEmpty());
}

// The screen options follow the same lookup: a row an earlier build kept under
// the id in lower case is the user's; of two casings the row under the id as
// the users register holds it wins; none gives "S".
TEST_F(DireitosUsuario, ScreenOptionsFoundUnderTheIdInAnyCase) {
    const struct {
        std::vector<std::pair<const char*, const char*>> linhas; // id, option
        const char* opcao;
    } casos[] = {
        {{}, "S"},
        {{{"usr01", "N"}}, "N"},
        {{{"Usr01", "N"}, {"USR01", "S"}}, "S"},
        {{{"USR02", "N"}}, "S"},
    };
    banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('USR01', 'USUARIO UM')");
    sessao().EmpresaCodigo = "01";
    sessao().UsuarioMatricula = QString("USR01").leftJustified(15);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas.size());
        banco().execute("DELETE FROM PARAMAMB");
        banco().execute("DELETE FROM PARAMAMBMR");
        for (const auto& [id, opcao] : c.linhas) {
            banco().execute("INSERT INTO PARAMAMB VALUES (?, ?)", {id, opcao});
            banco().execute("INSERT INTO PARAMAMBMR VALUES (?, 'ZEKOCTB', ?)", {id, opcao});
        }
        shell::CarregaOpcoesUsuario();
        EXPECT_EQ(sessao().UsuarioOpcaoCascata, c.opcao);
        EXPECT_EQ(shell::OpcaoReajusteUsuario("ZEKOCTB"), c.opcao);
    }
}
