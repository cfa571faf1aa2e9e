// What MontaCampos hands back: the next free row and the fields it built, typed.
#include "common/Erro.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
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
