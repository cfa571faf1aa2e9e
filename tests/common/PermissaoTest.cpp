/*
 * Applies a user's function authorisations to menu items and checks the state of the resulting
 * QAction. The rows in AutorizaMatr, the session's company and user, and the UsuarioPorFuncao flag
 * together decide whether an item is shown and enabled. The second test removes the table, so the
 * lookup fails and must end in one message box and a closed main window.
 */
#include "common/Permissao.h"
#include "common/ui/PermissaoMenu.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "support/TestDb.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// The menu is created from main, so main must stay declared first.
struct Janela {
    QMainWindow main;
    QMenu* menu = main.menuBar()->addMenu("Cadastros");
    QAction* item(const char* texto) { return menu->addAction(texto); }
};

} // namespace

TEST(Permissao, MenuItemsFollowTheUsersFunctions) {
    test::TestDb t;
    t.installAsSession();
    sessao().EmpresaCodigo = "01";
    sessao().setField("UsuarioMatricula", "ANA");
    banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', 'ANA', '71')");
    banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('02', 'ANA', '72')");
    Janela j;

    struct Case {
        bool porFuncao;
        const char* funcao;
        bool permitido;
    };
    const Case cases[] = {
        {false, "99", true}, // no authorisation rows: every item
        {true, "71", true},  // padded to the stored "71      "
        {true, "71      ", true},
        {true, "72", false}, // authorised in another company only
        {true, "711", false},
        {true, "71      9", false}, // longer than the key: no match, never cut
    };
    for (const Case& c : cases) {
        QAction* a = j.item(c.funcao);
        // Starting from the opposite state makes the call change both flags; a call that did
        // nothing would fail every row.
        a->setVisible(!c.permitido);
        a->setEnabled(!c.permitido);
        sessao().UsuarioPorFuncao = c.porFuncao;
        ui::AplicaPermissaoMenu(c.funcao, a);
        EXPECT_EQ(a->isVisible(), c.permitido) << c.funcao;
        EXPECT_EQ(a->isEnabled(), c.permitido) << c.funcao;
    }
    sessao().reset();
}

TEST(Permissao, DatabaseFailureShowsTheBoxAndClosesTheMainWindow) {
    test::TestDb t;
    t.installAsSession();
    sessao().UsuarioPorFuncao = true;
    sessao().TelaAtivaNome = "mdiMain";
    banco().execute("DROP TABLE AutorizaMatr");
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    Janela j;
    // Shown first, so that the final check proves the window was closed.
    j.main.show();
    QAction* a = j.item("Lote");
    ui::AplicaPermissaoMenu("7131", a);
    // The service points at a local object, so it is removed before ASSERT_EQ can leave the test
    // early.
    ui::setMessageService(nullptr);
    sessao().reset();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.startsWith("Error #  3146\r"));
    EXPECT_TRUE(msgs.shown[0].text.endsWith("  (Programa : mdiMain)\r"));
    EXPECT_FALSE(j.main.isVisible());
}
