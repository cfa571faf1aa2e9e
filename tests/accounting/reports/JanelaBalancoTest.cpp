// The balance-sheet window shows a plan's description whole.
#include "accounting/common/ContabilFixture.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

class JanelaBalanco : public test::ContabilFixture {};

// Named after the window opened (its fields are short): the description is
// not cut to the room the window had.
TEST_F(JanelaBalanco, DescricaoDoPlanoInteira) {
    std::unique_ptr<QWidget> janela(ui::FormRegistry::create("frmRelCTBAnc"));
    ASSERT_TRUE(janela);
    janela->show();
    QApplication::processEvents();
    auto* descricao = janela->findChild<QLabel*>(QString::fromUtf8("txtDescriçãoPlano"));
    ASSERT_TRUE(descricao);
    descricao->setText("PLANO GERAL DE CONTAS DA EMPRESA 01");
    QApplication::processEvents();
    EXPECT_GE(descricao->contentsRect().width(), descricao->fontMetrics().horizontalAdvance(descricao->text()));
}

} // namespace
} // namespace zeko::accounting
