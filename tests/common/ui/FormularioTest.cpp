// What MontaCampos hands back: the next free row and the fields it built, typed.
#include "common/Erro.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

int erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroExecucao& e) {
        return e.numero();
    }
    return 0;
}

} // namespace

TEST(Formulario, MontaCamposHandsBackTheFieldsTypedAndTheRowAfterThem) {
    FormBase janela;
    auto* lay = new QGridLayout(&janela);
    const CamposMontados m = MontaCampos(&janela, lay, 2,
                                         {{.nome = "txtCódigo", .rotulo = "Código", .largura = 3, .nomeRotulo = "lblCódigo"},
                                          {.nome = "txtData", .rotulo = "Data", .tipo = TipoCampo::Data},
                                          {.nome = "txtFim", .rotulo = nullptr, .tipo = TipoCampo::Data, .coluna = 2},
                                          {.nome = "cboTipo", .rotulo = "Tipo", .largura = 1, .tipo = TipoCampo::Combo}});
    const int linha = m; // callers that only lay out more rows keep an int
    EXPECT_EQ(linha, 5); // rows 2, 3 (with "txtFim" beside "txtData") and 4
    EXPECT_EQ(m.texto("txtCódigo"), janela.findChild<QLineEdit*>(QString::fromUtf8("txtCódigo")));
    EXPECT_EQ(m.texto("txtFim"), janela.findChild<QLineEdit*>("txtFim"));
    EXPECT_EQ(m.lista("cboTipo"), janela.findChild<QComboBox*>("cboTipo"));
    ASSERT_NE(m.rotulo("lblCódigo"), nullptr);
    EXPECT_EQ(m.rotulo("lblCódigo")->text(), QString::fromUtf8("Código"));
    EXPECT_EQ(m.campo("txtData"), janela.findChild<QWidget*>("txtData"));
}

TEST(Formulario, AWrongNameOrKindFailsAtOnce) {
    FormBase janela;
    janela.setObjectName("frmTeste");
    auto* lay = new QGridLayout(&janela);
    auto* outro = new QLineEdit(&janela); // on the window, but not built here
    outro->setObjectName("txtOutro");
    const CamposMontados m = MontaCampos(&janela, lay, 0,
                                         {{.nome = "txtNome", .rotulo = "Nome", .largura = 10, .nomeRotulo = "lblNome"},
                                          {.nome = "cboTipo", .rotulo = "Tipo", .largura = 1, .tipo = TipoCampo::Combo}});
    EXPECT_EQ(erroDe([&] { m.texto("txtNada"); }), 730);
    EXPECT_EQ(erroDe([&] { m.texto("txtOutro"); }), 730);
    EXPECT_EQ(erroDe([&] { m.texto("cboTipo"); }), 730);
    EXPECT_EQ(erroDe([&] { m.lista("txtNome"); }), 730);
    EXPECT_EQ(erroDe([&] { m.rotulo("txtNome"); }), 730);
    EXPECT_EQ(erroDe([&] { m.texto("lblNome"); }), 730);
}

// A code field pads and checks its text once, on leaving it or on Enter before
// the window's check reads it; the window reads it as a code.
TEST(Formulario, ACodeFieldPadsOnLeavingAndBeforeItsCheck) {
    FormBase janela;
    auto* lay = new QGridLayout(&janela);
    const CamposMontados m = MontaCampos(&janela, lay, 0,
                                         {{.nome = "txtPlano", .rotulo = "Plano", .largura = 3, .tipo = TipoCampo::Codigo},
                                          {.nome = "txtEmpresa", .rotulo = "Empresa", .largura = 2, .tipo = TipoCampo::CodigoNumerico},
                                          {.nome = "txtNome", .rotulo = "Nome", .largura = 10}});
    QLineEdit* plano = m.texto("txtPlano");
    QLineEdit* empresa = m.texto("txtEmpresa");
    QLineEdit* nome = m.texto("txtNome");
    QString vistoNaVerificacao;
    janela.aoEnter(plano, [&] {
        vistoNaVerificacao = plano->text();
        return true;
    });
    janela.show();
    QApplication::setActiveWindow(&janela);

    struct Caso {
        QLineEdit* campo;
        const char* digitado;
        const char* aoSair;
    };
    const Caso casos[] = {
        {plano, "1", "1  "}, {plano, "12", "12 "}, {plano, "a'b", "a b"}, {plano, "", "   "}, {empresa, "7", "07"}, {empresa, "12", "12"}, {empresa, "", ""}, {nome, "x", "x"}, // a text field stays
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        c.campo->setFocus();
        QApplication::processEvents();
        c.campo->setText(QString::fromUtf8(c.digitado));
        (c.campo == nome ? plano : nome)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.aoSair));
    }

    plano->setFocus();
    QApplication::processEvents();
    plano->setText("9");
    QTest::keyClick(plano, Qt::Key_Return);
    EXPECT_EQ(vistoNaVerificacao, "9  ");

    // A field built elsewhere has no limit: a code too wide for its column is refused whole.
    QLineEdit solto;
    solto.setText("1234");
    EXPECT_THROW(CodigoDoCampo<codigo::Plano>(&solto), ErroExecucao);
    EXPECT_EQ(solto.text(), "1234");
    empresa->setText("5");
    EXPECT_EQ(CodigoDoCampo<codigo::Empresa>(empresa), codigo::Empresa("05"));
    EXPECT_EQ(empresa->text(), "05");
}

// A code with no code type: padded by its field's width and kind, written back,
// and a text too wide for the field refused whole instead of cut.
TEST(Formulario, ACodeOfNoCodeTypeTakesItsFieldsWidthAndKind) {
    FormBase janela;
    auto* lay = new QGridLayout(&janela);
    const CamposMontados m = MontaCampos(&janela, lay, 0,
                                         {{.nome = "txtAplicacao", .rotulo = "Aplicação", .largura = 15, .tipo = TipoCampo::Codigo},
                                          {.nome = "txtNumero", .rotulo = "Número", .largura = 5, .tipo = TipoCampo::CodigoNumerico},
                                          {.nome = "txtCategoria", .rotulo = "Categoria", .largura = 2}});
    const struct {
        const char* campo;
        const char* digitado;
        QString escrito;
    } casos[] = {
        {"txtAplicacao", "A'B", "A B" + QString(12, ' ')},
        {"txtAplicacao", " X  ", " X" + QString(13, ' ')}, // blanks before the code are kept
        {"txtAplicacao", "", QString(15, ' ')},
        {"txtNumero", "7", "00007"},
        {"txtCategoria", "x", "x "}, // a text field: blanks on the right
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QLineEdit* e = m.texto(c.campo);
        e->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(TextoDoCodigo(e), c.escrito);
        EXPECT_EQ(e->text(), c.escrito);
    }

    QLineEdit solto;
    solto.setProperty("caracteres", 2);
    solto.setText("123");
    try {
        TextoDoCodigo(&solto);
        ADD_FAILURE() << "a code too wide was not refused";
    } catch (const ErroExecucao& erro) {
        EXPECT_EQ(erro.numero(), ErroTipoIncompativel);
    }
    EXPECT_EQ(solto.text(), "123");
}
