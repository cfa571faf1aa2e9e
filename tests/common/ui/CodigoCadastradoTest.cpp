// A code checked against its table: what the field, the description and the
// boxes show for each kind of typed code.
#include "common/Sessao.h"
#include "common/ui/CodigoCadastrado.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class CodigoCadastradoTest : public test::SessaoTeste {};

TEST_F(CodigoCadastradoTest, BlankPaddedUnknownKnownAndFailedRead) {
    banco().execute("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO) VALUES ('A  ', 'PRIMEIRA   ')");
    banco().execute("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO) VALUES ('B C', 'SEGUNDA')");
    const QString lido = "SELECT ASTAP_DESCRICAO FROM GRLASTAP WHERE ASTAP_CODIGO = ?";
    const struct {
        const char* caso;
        const char* digitado;
        QString sql;
        bool achou;
        const char* campo; // the field afterwards
        const char* descricao;
        int caixas;           // boxes shown
        const char* mensagem; // the only box's text, when it is a warning
    } casos[] = {
        {"blank", "   ", lido, false, "   ", "", 1, "BRANCO"},
        {"known, padded", "A", lido, true, "A  ", "PRIMEIRA", 0, nullptr},
        {"apostrophe dropped", "B'C", lido, true, "B C", "SEGUNDA", 0, nullptr},
        {"unknown", "Z", lido, false, "Z  ", "", 1, "AUSENTE"},
        {"failed read", "A", "SELECT X FROM TABELA_QUE_NAO_EXISTE WHERE C = ?", false, "A  ", "", 1, nullptr},
    };
    for (const auto& c : casos) {
        QLineEdit campo;
        QLabel descricao("ANTES");
        campo.setText(c.digitado);
        const auto rs = ui::LeCodigoCadastrado({.campo = &campo,
                                                .descricao = &descricao,
                                                .largura = 3,
                                                .msgBranco = "BRANCO",
                                                .msgAusente = "AUSENTE",
                                                .sql = c.sql,
                                                .valores = [](const QString& codigo) { return db::Params{codigo}; },
                                                .coluna = "ASTAP_DESCRICAO"});
        EXPECT_EQ(rs.has_value(), c.achou) << c.caso;
        if (rs) {
            EXPECT_EQ(rs->recordCount(), 1) << c.caso;
        }
        EXPECT_EQ(campo.text(), c.campo) << c.caso;
        EXPECT_EQ(descricao.text(), c.descricao) << c.caso;
        const QStringList caixas = textos();
        ASSERT_EQ(caixas.size(), c.caixas) << c.caso;
        if (c.mensagem) {
            EXPECT_EQ(caixas.front(), c.mensagem) << c.caso;
        } else if (c.caixas) {
            EXPECT_TRUE(caixas.front().startsWith("Error #")) << c.caso << " " << caixas.front().toStdString();
        }
    }
}

} // namespace
