#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

using namespace zeko;

TEST(MostraErro, FixedLayoutWithCarriageReturns) {
    ui::ScriptedMessages m;
    ui::setMessageService(&m);
    sessao().TelaAtivaNome = "frmTabCTBEmp";
    const QString text = MostraErro(db::DbError(3022, "Duplicate key", "DAO.Database"));
    EXPECT_EQ(text, "Error #  3022\r    Duplicate key\r    (Origem : DAO.Database)\r  (Programa : frmTabCTBEmp)\r");
    EXPECT_EQ(MostraErro(ErroExecucao(13, "Type mismatch", "X"), "   "),
              "Error #  13\r    Type mismatch\r    (Origem : X)\r  (Programa : frmTabCTBEmp)\r");
    EXPECT_TRUE(MostraErro(ErroExecucao(52, "Bad file", "X"), "Erro obtendo o IP da estação")
                    .endsWith("  Erro obtendo o IP da estação \r"));
    MostraErroGravacao(db::DbError(3158, "locked", "DAO.Database"));
    MostraErroExclusao(db::DbError(3200, "related", "DAO.Database"));
    ui::setMessageService(nullptr);
    sessao().TelaAtivaNome.clear();
    ASSERT_EQ(m.shown.size(), 5);
    EXPECT_EQ(m.shown[0].text, text);
    EXPECT_EQ(m.shown[0].icon, ui::MsgIcon::None);
    EXPECT_EQ(m.shown[3].text, MsgRegistroBloqueado);
    EXPECT_EQ(m.shown[3].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(m.shown[4].text, MsgRegistroAssociado);
}

// The platform's own error numbers are described as the Portuguese workstations
// describe them; the box shows that description.
TEST(MostraErro, PlatformErrorsInPortuguese) {
    const struct {
        long numero;
        const char* descricao;
    } casos[] = {
        {5, "Chamada de procedimento ou argumento inválido"},
        {6, "Estouro"},
        {11, "Divisão por zero"},
        {13, "Tipos incompatíveis"},
        {52, "Nome ou número de arquivo incorreto"},
        {53, "Arquivo não encontrado"},
        {76, "Caminho não encontrado"},
        {94, "Uso inválido de Null"},
        {482, "Erro de impressora"},
        {730, "Controle não encontrado"},
    };
    sessao().TelaAtivaNome = "mdiMain";
    for (const auto& c : casos) {
        EXPECT_EQ(TextoErro(ErroExecucao(c.numero, "ZekoCtb")),
                  "Error #  " + QString::number(c.numero) + "\r    " + QString::fromUtf8(c.descricao) +
                      "\r    (Origem : ZekoCtb)\r  (Programa : mdiMain)\r")
            << c.numero;
    }
    EXPECT_EQ(erroConversao("X").descricao(), QString::fromUtf8("Tipos incompatíveis"));
    sessao().TelaAtivaNome.clear();
}
