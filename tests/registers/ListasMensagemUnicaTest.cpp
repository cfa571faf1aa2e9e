// A list checked on Enter shows its message once per entry: Qt also reports
// the typed text as a choice from the list when the field loses its focus (to
// the next field, or to the box the check showed), which must not check it
// again. The party type's permission warning and the state and city check of
// the party and unit registers.
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/initial/BancoInicial.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

class ListasMensagemUnica : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        registers::CriaBancoInicial();
        sessao().UsuarioMatricula = "ADMIN";
        sessao().EmpresaCodigo = "01";
        db_.db().execute("UPDATE GRLAMATR SET AMATR_EMPRESA_F = '0'");
    }
    std::unique_ptr<QWidget> abre(const char* nome) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(nome));
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        return w;
    }
    // Types `texto` into the list and presses Enter there, as its user does,
    // then leaves for `depois`.
    static void digitaEnter(QComboBox* lista, const QString& texto, QWidget* depois) {
        lista->setFocus();
        lista->lineEdit()->clear();
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        depois->setFocus();
        QApplication::processEvents();
    }
    template <class T>
    static T* campo(QWidget* w, const char* nome) {
        T* c = w->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }
};

TEST_F(ListasMensagemUnica, TipoSemPermissaoAvisaUmaVez) {
    auto w = abre("frmTabCFT");
    ASSERT_EQ(textos(), QStringList{});
    digitaEnter(campo<QComboBox>(w.get(), "txtTipoEmpresa"), "F", campo<QLineEdit>(w.get(), "txtCódigoEmpresa"));
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa")});
}

TEST_F(ListasMensagemUnica, CidadeInvalidaUmaVez) {
    const QString cidadeInvalida = QString::fromUtf8("Cidade inválida, verifique e corrija.");
    for (const char* janela : {"frmTabCFT", "frmTabUni"}) {
        SCOPED_TRACE(janela);
        auto w = abre(janela);
        textos();
        auto* cidade = campo<QLineEdit>(w.get(), "txtCidade");
        cidade->setText("CIDADE QUE NAO HA");
        digitaEnter(campo<QComboBox>(w.get(), "txtEstado"), "SP", cidade);
        EXPECT_EQ(textos(), QStringList{cidadeInvalida});
    }
}

} // namespace
