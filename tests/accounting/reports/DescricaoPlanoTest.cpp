// The balance-sheet and journal windows show a plan's description whole.
#include "accounting/common/ContabilFixture.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

class DescricaoPlano : public test::ContabilFixture {};

// Named after the window opened (its fields are short): the description is
// not cut to the room the window had.
TEST_F(DescricaoPlano, DescricaoDoPlanoInteira) {
    for (const char* nome : {"frmRelCTBAnc", "frmRelCTBDia"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create(nome));
        ASSERT_TRUE(janela);
        janela->show();
        QApplication::processEvents();
        auto* descricao = janela->findChild<QLabel*>(QString::fromUtf8("txtDescriçãoPlano"));
        ASSERT_TRUE(descricao);
        descricao->setText("PLANO GERAL DE CONTAS DA EMPRESA 01");
        QApplication::processEvents();
        EXPECT_GE(descricao->contentsRect().width(), descricao->fontMetrics().horizontalAdvance(descricao->text()));
    }
}

} // namespace
} // namespace zeko::accounting
