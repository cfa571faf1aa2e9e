// The fields and hint line of the effectuation, annual-batch and closing windows.
#include "accounting/common/ContabilFixture.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"
#include "support/LinhaDica.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

class JanelasProcesso : public test::ContabilFixture {
protected:
    std::unique_ptr<QWidget> abre(const char* nome) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(nome));
        if (w) w->show();
        return w;
    }
};

// A long hint is shown elided on one line: the window keeps its size and the
// label its place, and the text stays whole.
TEST_F(JanelasProcesso, HintLineElidesLongTexts) {
    for (const char* nome : {"frmMovCTBEfe", "frmMovCTBLoe", "frmMovCTBFec"}) {
        SCOPED_TRACE(nome);
        auto janela = abre(nome);
        ASSERT_TRUE(janela);
        msgs_.shown.clear();
        EXPECT_TRUE(dynamic_cast<ui::RotuloComentario*>(janela->findChild<QLabel*>(QString::fromUtf8("lblComentário"))));
        test::ConfereLinhaDica(janela.get());
    }
}

// Texts the program puts into fields show their beginning (the annual batch's
// description starts with blanks); typed codes keep to their width.
TEST_F(JanelasProcesso, FieldsShowTheirBeginningAndKeepTheirWidths) {
    auto janela = abre("frmMovCTBLoe");
    ASSERT_TRUE(janela);
    auto campo = [&](const char* nome) { return janela->findChild<QLineEdit*>(QString::fromUtf8(nome)); };
    campo("txtDescriçãoLote")->setText("       Lote de Fechamento - Ano: 2024" + QString(40, 'X'));
    EXPECT_EQ(campo("txtDescriçãoLote")->cursorPosition(), 0);
    for (const char* nome : {"frmMovCTBEfe", "frmMovCTBLoe"}) {
        auto w = abre(nome);
        auto* plano = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
        plano->insert("0012");
        EXPECT_EQ(plano->text(), "001") << nome;
    }
    EXPECT_LT(campo("txtCódigoPlano")->width(), campo("txtDescriçãoLote")->width());
}

} // namespace
} // namespace zeko::accounting
