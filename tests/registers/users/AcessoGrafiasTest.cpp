#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

class AcessoGrafias : public test::SessaoTeste {};

// A company an earlier build left under several casings of the user's id
// gives the login one level, whatever order the rows are read in: the row
// under the id as the users register holds it, else the lowest level.
TEST_F(AcessoGrafias, NivelDoLoginUmSo) {
    struct Caso {
        const char* usuario;                                     // as the users register holds it
        std::vector<std::pair<const char*, const char*>> linhas; // id, level
        const char* nivel;
    };
    const Caso casos[] = {
        {"joão", {{"JOÃO", "3"}, {"joão", "7"}}, "7"},
        {"JOÃO", {{"joão", "1"}, {"JOÃO", "8"}, {"João", "0"}}, "8"},
        {"joão", {{"JOÃO", "6"}, {"João", "2"}}, "2"},
        {"ana", {{"ana", "5"}}, "5"},
    };
    banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('71', 'EMPRESA', 'E71')");
    for (const Caso& c : casos)
        for (const bool inverte : {false, true}) {
            SCOPED_TRACE(std::string(c.usuario) + (inverte ? " inverted" : ""));
            banco().execute("DELETE FROM Permissao");
            banco().execute("DELETE FROM GRLAMATR");
            banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, 'NOME')", {t(c.usuario)});
            auto linhas = c.linhas;
            if (inverte) std::reverse(linhas.begin(), linhas.end());
            for (const auto& [id, nivel] : linhas)
                banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('71', ?, ?)",
                                {t(id), t(nivel)});
            const db::Recordset rs =
                shell::AcessoEmpresa(banco(), "71", t(c.usuario).leftJustified(15), "Permissao.Prioridade");
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs["NIVEL"].toString().trimmed(), t(c.nivel));
            EXPECT_EQ(rs["CODIGO"].toString(), "71");
        }
}

} // namespace
