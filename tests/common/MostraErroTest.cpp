#include "common/Consultas.h"
#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

#include <QWidget>
#include <functional>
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

// What a routine hands back is shown in its order and form: warnings in the
// warning box, a write that met a locked record by the lock message with the
// program going on, any other failure by the standard box, after which the main
// window closes unless the routine said the program goes on; nothing after a
// closing is shown.
TEST(MostraErro, AvisosAreShownInOrderAndAFatalFailureClosesTheMainWindow) {
    auto falha = [](Avisos& a, const db::DbError& e, const QString& etapa, bool gravacao, bool encerra) {
        try {
            throw e;
        } catch (const std::exception&) {
            a.falha(etapa, gravacao, encerra);
        }
    };
    const db::DbError bloqueio(3158, "locked", "DAO.Database"), outro(3146, "ODBC failed", "DAO.Database");
    struct Caso {
        const char* nome;
        std::function<void(Avisos&)> monta;
        QStringList textos;
        QList<ui::MsgIcon> icones;
        bool fecha;
    };
    const QString padrao = "Error #  3146\r    ODBC failed\r    (Origem : DAO.Database)\r  (Programa : frmX)\r";
    const std::vector<Caso> casos{
        {"warnings only", [](Avisos& a) { a.avisa("um"); a.avisa("dois"); }, {"um", "dois"}, {ui::MsgIcon::Exclamation, ui::MsgIcon::Exclamation}, false},
        {"a write meets a lock: the lock message, then the rest",
         [&](Avisos& a) { falha(a, bloqueio, {}, true, true); a.avisa("depois"); },
         {MsgRegistroBloqueado, "depois"},
         {ui::MsgIcon::Exclamation, ui::MsgIcon::Exclamation},
         false},
        {"a read meets a lock: the standard box",
         [&](Avisos& a) { falha(a, bloqueio, {}, false, false); },
         {"Error #  3158\r    locked\r    (Origem : DAO.Database)\r  (Programa : frmX)\r"},
         {ui::MsgIcon::None},
         false},
        {"a failure that goes on", [&](Avisos& a) { falha(a, outro, {}, false, false); a.avisa("depois"); }, {padrao, "depois"}, {ui::MsgIcon::None, ui::MsgIcon::Exclamation}, false},
        {"a fatal failure with its step: nothing after it",
         [&](Avisos& a) { a.avisa("antes"); falha(a, outro, "Etapa", true, true); a.avisa("nunca"); },
         {"antes", padrao + "  Etapa \r"},
         {ui::MsgIcon::Exclamation, ui::MsgIcon::None},
         true},
    };
    sessao().TelaAtivaNome = "frmX";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Avisos a;
        c.monta(a);
        QWidget principal;
        principal.setObjectName("mdiMain");
        principal.show();
        GuardaJanela guarda(&principal);
        ui::ScriptedMessages m;
        ui::setMessageService(&m);
        const bool semFalha = MostraAvisos(a);
        ui::setMessageService(nullptr);
        QStringList textos;
        QList<ui::MsgIcon> icones;
        for (const auto& r : m.shown) {
            textos << r.text;
            icones << r.icon;
        }
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(icones, c.icones);
        EXPECT_EQ(guarda.fechada(), c.fecha);
        EXPECT_EQ(semFalha, !a.falhou());
        // What a test or a server job reads is what the boxes said, up to the closing.
        EXPECT_EQ(a.textos().mid(0, c.textos.size()), c.textos);
    }
    sessao().TelaAtivaNome.clear();
}
