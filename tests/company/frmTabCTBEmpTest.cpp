#include "common/ui/FrmCadastro.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/mdiMain.h"
#include "support/LinhaDica.h"
#include "support/SessaoTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

class frmTabCTBEmpTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        janela_.reset(qobject_cast<ui::FrmCadastro*>(ui::FormRegistry::create("frmTabCTBEmp")));
        ASSERT_TRUE(janela_);
        janela_->show();
    }
    void TearDown() override {
        janela_.reset();
        SessaoTeste::TearDown();
    }
    QLineEdit* campo(const char* nome) const { return janela_->findChild<QLineEdit*>(QString::fromUtf8(nome)); }

    std::unique_ptr<ui::FrmCadastro> janela_;
};

// After a refused save the padded fields show their beginning, not their blanks.
TEST_F(frmTabCTBEmpTest, FieldsFilledByTheProgramShowTheirBeginning) {
    campo("txtCódigo")->setText("07");
    campo("txtNome")->setText("SETE COMERCIO");
    campo("txtEMail")->setText("contato@sete.com.br");
    janela_->grava(ui::Operacao::Inclusao);
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].text, QString::fromUtf8("Nome abreviado inválido, não pode estar em branco"));
    for (const char* nome : {"txtNome", "txtEMail"}) {
        EXPECT_EQ(campo(nome)->text().size(), nome == QString("txtNome") ? 55 : 60) << nome;
        EXPECT_EQ(campo(nome)->cursorPosition(), 0) << nome;
    }
}

// A limit counts characters: an emoji is one and is never cut in half.
TEST_F(frmTabCTBEmpTest, LengthLimitsCountCharactersAndKeepSurrogatePairs) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* campo;
        QString digitado, fica;
    } casos[] = {
        {"txtNomeAbrev", QString(19, 'A') + emoji, QString(19, 'A') + emoji},
        {"txtNomeAbrev", QString(20, 'A') + emoji, QString(20, 'A')},
        {"txtNomeAbrev", QString(19, 'A') + emoji + emoji, QString(19, 'A') + emoji},
        {"txtCódigo", emoji + emoji + "1", emoji + emoji},
    };
    for (const auto& c : casos) {
        QLineEdit* e = campo(c.campo);
        e->clear();
        e->insert(c.digitado);
        EXPECT_EQ(e->text(), c.fica) << c.campo << " " << c.digitado.toStdString();
    }
}

// Masked fields take digits only (the CNPJ also capitals: the alphanumeric
// CNPJ) and show them in their mask.
TEST_F(frmTabCTBEmpTest, MaskedFieldsTakeOnlyDigits) {
    const struct {
        const char *campo, *digitado, *mostra;
    } casos[] = {
        {"txtTelefone_1", "11x3333y4444", "(11) 3333-4444"},
        {"txtCEP", "0131A0100", "01310-100"},
        {"txtCGC", "011222333000181", "011.222.333/0001-81"},
        {"txtCGC", "012abc34501de35", "012.ABC.345/01DE-35"},
    };
    for (const auto& c : casos) {
        QLineEdit* e = campo(c.campo);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, c.digitado);
        EXPECT_EQ(e->text(), c.mostra) << c.campo;
    }
}

// Each field is as wide as its column; the hint line keeps its place whatever it says.
TEST_F(frmTabCTBEmpTest, FieldsFollowTheirColumnWidthsAndTheHintLineStaysPut) {
    janela_->adjustSize();
    const int codigo = campo("txtCódigo")->width();
    const int abreviado = campo("txtNomeAbrev")->width();
    const int nome = campo("txtNome")->width();
    EXPECT_LT(codigo * 4, abreviado);
    EXPECT_LT(abreviado * 2, nome);
    EXPECT_LT(campo("txtRamal_1")->width(), campo("txtTelefone_1")->width());

    test::ConfereLinhaDica(janela_.get());
}

// The main window's default size holds the largest register in its work area.
TEST_F(frmTabCTBEmpTest, DefaultMainWindowHoldsTheCompanyRegister) {
    auto principal = std::make_unique<shell::mdiMain>(shell::ModuloTab, db_.folder());
    principal->show();
    QWidget* registro = principal->abreJanela("frmTabCTBEmp");
    ASSERT_TRUE(registro);
    auto* sub = qobject_cast<QMdiSubWindow*>(registro->parentWidget());
    ASSERT_TRUE(sub);
    const QRect area = principal->findChild<QMdiArea*>("mdiArea")->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << sub->width() << "x" << sub->height();
    EXPECT_GE(registro->width(), registro->minimumSizeHint().width());
    EXPECT_GE(registro->height(), registro->minimumSizeHint().height());
    // A menu bar above the work area, as in the accounting program, still leaves room.
    EXPECT_GE(area.height() - 30, sub->height()) << sub->height();
}

} // namespace
