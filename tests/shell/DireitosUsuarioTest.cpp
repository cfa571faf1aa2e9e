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
// id in lower case. The user's rows are those under every id equal to the
// user's but for case; under several casings only a function each of them
// holds is open. Only an id with no row of the company under any casing leaves
// the user unrestricted.
TEST_F(DireitosUsuario, RowsFoundUnderTheIdInAnyCaseNeverWidenTheRights) {
    const struct {
        const char* usuario;
        std::vector<std::pair<const char*, const char*>> linhas; // id, function
        bool restrito;
        QStringList permitidas; // of the batch "7211" and the effectuation "723"
    } casos[] = {
        {"joao", {{"joao", "7211"}}, true, {"7211"}},
        {"JOAO", {{"JOAO", "7211"}}, true, {"7211"}},
        {"joao", {{"JOAO", "7211"}}, true, {"7211"}},
        {"Joao", {{"joao", "7211"}}, true, {"7211"}},
        {"ZÉ", {{"zé", "7211"}}, true, {"7211"}},
        {"joao", {{"joao", "7211"}, {"joao", "723"}, {"JOAO", "7211"}}, true, {"7211", "723"}},
        {"JOAO", {{"joao", "7211"}, {"joao", "723"}, {"JOAO", "7211"}}, true, {"7211"}},
        {"joao", {{"Joao", "7211"}, {"jOAO", "7211"}, {"jOAO", "723"}}, true, {"7211"}},
        {"joao", {{"Joao", "723"}, {"jOAO", "7211"}}, true, {}},
        {"joao", {{"maria", "7211"}}, false, {"7211", "723"}},
        {"joao", {}, false, {"7211", "723"}},
    };
    sessao().EmpresaCodigo = "01";
    for (const auto& c : casos) {
        const QString usuario = QString::fromUtf8(c.usuario);
        SCOPED_TRACE(c.usuario);
        banco().execute("DELETE FROM AutorizaMatr");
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
