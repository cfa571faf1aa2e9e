#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"

#include <memory>
#include <gtest/gtest.h>

using namespace zeko;

class frmTabFuncoesTest : public test::SessaoTeste {};

TEST_F(frmTabFuncoesTest, CaptionHelpCodeAndMenuRowsUnderlinedInTheGrid) {
    banco().execute("INSERT INTO ZekoMenuSel VALUES ('11      ', '1.1- &Tabela', 'mnuTab', 'Zeko Tabelas')");
    banco().execute("INSERT INTO ZekoMenuSel VALUES ('111     ', '1.1.1- Empresa', 'mnuTabEmp', 'Zeko Tabelas')");
    sessao().UsuarioMatricula = "ADMIN          ";
    sessao().EmpresaNomeAbrev = "UM";
    std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmTabFuncoes"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8("Códigos de Funções do Sistema - ADMIN (UM) - ")));
    EXPECT_EQ(static_cast<ui::FormBase*>(w.get())->codigoAjuda(), "123");
    auto* g = w->findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->fixedRows(), 1);
    EXPECT_EQ(g->fixedCols(), 1);
    EXPECT_EQ(g->textMatrix(1, 1), "1.1- Tabela");
    EXPECT_TRUE(g->item(1, 1)->font().underline());
    EXPECT_FALSE(g->item(2, 1)->font().underline());
}

TEST_F(frmTabFuncoesTest, EmptyTableGivesHeadingsAndOneBlankRow) {
    std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmTabFuncoes"));
    auto* g = w->findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(0, 0), QString::fromUtf8("Função"));
    EXPECT_EQ(g->textMatrix(0, 2), "Nome");
    EXPECT_EQ(g->textMatrix(1, 0), "");
    EXPECT_GT(g->colWidth(3), 0);
}
