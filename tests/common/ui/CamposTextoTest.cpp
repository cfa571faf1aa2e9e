// Control characters typed or pasted into a window's text fields: refused
// naming the field by its caption, the focus back in it; a multi-line box
// admits tabs and line breaks. The register frame's save runs the check over
// every field the user can write before the window's own check.
#include "common/ui/FormBase.h"
#include "common/ui/CamposTexto.h"
#include "common/ui/Formulario.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(CamposTexto, AControlCharacterIsRefusedNamingTheFieldByItsCaption) {
    FormBase janela;
    auto* lay = new QGridLayout(&janela);
    const CamposMontados m = MontaCampos(&janela, lay, 0,
                                         {{.nome = "txtCódigo", .rotulo = "Banco", .largura = 3},
                                          {.nome = "txtNome", .rotulo = nullptr, .largura = 30, .coluna = 2},
                                          {.nome = "cboTipo", .rotulo = "Tipo de Conta", .largura = 10, .tipo = TipoCampo::Combo}});
    // Built by hand, with its label on its left.
    lay->addWidget(new QLabel(u("Observação:"), &janela), m.linha, 0);
    auto* obs = new QPlainTextEdit(&janela);
    obs->setObjectName("txtObservacao");
    lay->addWidget(obs, m.linha, 1);
    // Read-only or hidden fields are the program's, not typed.
    auto* leitura = new QLineEdit(&janela);
    leitura->setReadOnly(true);
    auto* oculto = new QLineEdit(&janela);
    oculto->hide();

    const struct {
        const char* caso;
        const char* campo;
        QString texto;
        QString mensagem; // empty: admitted
    } casos[] = {
        {"a NUL pasted into a name", "txtNome", QString("BANCO") + QChar(0) + "ITAU",
         u("O campo Banco contém um caractere de controle (código 0) na posição 6. Verifique e corrija.")},
        {"a tab in a line", "txtCódigo", "0\t1",
         u("O campo Banco contém um caractere de controle (código 9) na posição 2. Verifique e corrija.")},
        {"a line break in an editable list", "cboTipo", "CC\r\n",
         u("O campo Tipo de Conta contém um caractere de controle (código 13) na posição 3. Verifique e corrija.")},
        {"DEL after a character outside the basic plane", "txtNome", u("A\xF0\x9F\x98\x80") + QChar(0x7F),
         u("O campo Banco contém um caractere de controle (código 127) na posição 3. Verifique e corrija.")},
        {"a C1 control", "txtNome", u("S\xC3\xA3o") + QChar(0x85),
         u("O campo Banco contém um caractere de controle (código 133) na posição 4. Verifique e corrija.")},
        {"accents and symbols", "txtNome", u("Caixa Econômica – Ações € 100%"), {}},
        {"tabs and line breaks in a multi-line box", "txtObservacao", "linha 1\r\n\tlinha 2\n", {}},
        {"a NUL in a multi-line box", "txtObservacao", QString("linha 1\n") + QChar(0),
         u("O campo Observação contém um caractere de controle (código 0) na posição 9. Verifique e corrija.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (QLineEdit* e : janela.findChildren<QLineEdit*>()) e->clear();
        obs->clear();
        leitura->setText(QString("lido") + QChar(0));
        oculto->setText(QString("oculto") + QChar(0));
        QWidget* campo = janela.findChild<QWidget*>(u(c.campo));
        ASSERT_TRUE(campo);
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->setText(c.texto);
        else if (auto* l = qobject_cast<QComboBox*>(campo)) l->setEditText(c.texto);
        else qobject_cast<QPlainTextEdit*>(campo)->setPlainText(c.texto);
        ScriptedMessages msgs;
        setMessageService(&msgs);
        const bool aceito = ConfereCamposTexto(&janela);
        setMessageService(nullptr);
        EXPECT_EQ(aceito, c.mensagem.isEmpty());
        QStringList textos;
        for (const auto& r : msgs.shown) textos << r.text;
        EXPECT_EQ(textos, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    }
}
