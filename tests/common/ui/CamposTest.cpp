// Focus highlight, button groups and the path and remainder routines.
#include "common/Erro.h"
#include "common/Barras.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

struct Janela {
    QWidget w;
    QLineEdit* primeiro = new QLineEdit(&w);
    QLineEdit* terceiro = new QLineEdit(&w);
    QLineEdit* mascara = new QLineEdit(&w);
    QLabel* rotulo = new QLabel(&w);
    Janela() {
        primeiro->setObjectName("txtPrimeiro");
        terceiro->setObjectName("txtTerceiro");
        mascara->setObjectName("mskData");
        mascara->setInputMask("99/99/9999");
        rotulo->setObjectName(NomeRotuloComentario);
        rotulo->setText("anterior");
        for (const char* n : {"cmdIncluir", "cmdAlterar", "cmdExcluir", "cmdConsultar", "cmdImprimir", "cmdGeraArq",
                              "cmdLimpar", "cmdFim", "cmdAnterior", "cmdPróximo"}) {
            auto* b = new QPushButton(&w);
            b->setObjectName(QString::fromUtf8(n));
        }
    }
    bool habilitado(const char* n) { return w.findChild<QWidget*>(QString::fromUtf8(n))->isEnabled(); }
};

} // namespace

TEST(Campos, RealcaCampoColoursSelectsAndTrimsAfterTheFirstField) {
    Janela j;
    j.primeiro->setText("ABC   ");
    j.terceiro->setText("ABC   ");
    RealcaCampo(j.terceiro, "Informe o nome.");
    EXPECT_EQ(j.terceiro->text(), "ABC");
    EXPECT_EQ(j.terceiro->selectedText(), "ABC");
    EXPECT_EQ(CorTexto(j.terceiro), CorRealce);
    EXPECT_EQ(j.rotulo->text(), "Informe o nome.");

    RealcaCampo(j.primeiro, "");
    EXPECT_EQ(j.primeiro->text(), "ABC   "); // first in the tab order keeps its blanks
    EXPECT_EQ(j.primeiro->selectedText(), "ABC   ");
    EXPECT_EQ(j.rotulo->text(), ""); // an empty hint empties the label

    NormalizaCampo(j.terceiro);
    EXPECT_EQ(CorTexto(j.terceiro), CorNormal);
}

TEST(Campos, RealcaCampoSelectsTheTextOfAnEditableList) {
    Janela j;
    auto* lista = new QComboBox(&j.w);
    lista->setObjectName("cboGrau");
    lista->setEditable(true);
    lista->addItems({"1", "5"});
    lista->setEditText("5");
    RealcaCampo(lista, "Informe o grau.");
    EXPECT_EQ(lista->lineEdit()->selectedText(), "5");
    EXPECT_EQ(j.rotulo->text(), "Informe o grau.");
}

TEST(Campos, MaskedBoxSelectsItsMaxLengthAndBlankHintKeepsLabel) {
    Janela j;
    RealcaCampoMascara(j.mascara, "   ");
    EXPECT_EQ(j.rotulo->text(), "anterior");
    EXPECT_EQ(j.mascara->selectionLength(), 10);
    RealcaCampo(j.mascara, "Data");
    EXPECT_EQ(j.mascara->selectionLength(), 10);
    RealcaCampoTexto(j.terceiro, "");
    EXPECT_EQ(j.rotulo->text(), "Data");
}

TEST(Campos, WindowWithoutHintLabelRaisesControlNotFound) {
    QWidget w;
    auto* e = new QLineEdit(&w);
    try {
        RealcaCampo(e, "x");
        FAIL();
    } catch (const ErroExecucao& err) {
        EXPECT_EQ(err.numero(), 730);
    }
}

TEST(Campos, LeavingAFieldTurnsItsApostrophesIntoBlanksAndLeavesOthersAlone) {
    Janela j;
    TiraAspasAoSair({j.primeiro});
    j.primeiro->setText("D'AGUA ''");
    j.terceiro->setText("D'AGUA");
    emit j.primeiro->editingFinished();
    emit j.terceiro->editingFinished();
    EXPECT_EQ(j.primeiro->text(), "D AGUA   ");
    EXPECT_EQ(j.terceiro->text(), "D'AGUA");
}

// A month or a date typed with a two-digit year takes its century when the
// user leaves the field with Tab: the toolkit tells nothing of a mask filled
// short of its end, so no signal of its own would do.
TEST(Campos, ATwoDigitYearTakesItsCenturyWhenTheFieldIsLeft) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* mes = new QLineEdit(&w);
    auto* data = new QLineEdit(&w);
    auto* depois = new QLineEdit(&w);
    for (QLineEdit* e : {mes, data, depois}) lay->addWidget(e);
    mes->setInputMask("99/9999");
    data->setInputMask("99/99/9999");
    ExpandeMesAoSair(mes);
    ExpandeDataAoSair(data);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct {
        QLineEdit* campo;
        const char* digitado;
        const char* depois;
    } casos[] = {
        {mes, "1224", "12/2024"},
        {mes, "122024", "12/2024"},
        {data, "311224", "31/12/2024"},
        {data, "01011990", "01/01/1990"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        c.campo->setFocus();
        c.campo->clear();
        QTest::keyClicks(c.campo, c.digitado);
        QTest::keyClick(c.campo, Qt::Key_Tab);
        EXPECT_FALSE(c.campo->hasFocus());
        EXPECT_EQ(c.campo->text(), c.depois);
    }
}

TEST(Campos, ButtonGroupsByNameAndFlag) {
    Janela j;
    DesabilitaBotoesCadastro(&j.w);
    EXPECT_FALSE(j.habilitado("cmdIncluir") || j.habilitado("cmdAlterar") || j.habilitado("cmdExcluir"));
    EXPECT_TRUE(j.habilitado("cmdConsultar"));

    DesabilitaBotoesNavegacao(&j.w, "S");
    HabilitaBotoesNavegacao(&j.w, "N");
    EXPECT_TRUE(j.habilitado("cmdLimpar") && j.habilitado("cmdFim"));
    EXPECT_FALSE(j.habilitado("cmdAnterior") || j.habilitado("cmdPróximo"));
    HabilitaBotoesNavegacao(&j.w, "s"); // only "S" exactly counts
    EXPECT_FALSE(j.habilitado("cmdAnterior"));
    HabilitaBotoesNavegacao(&j.w, "S");
    EXPECT_TRUE(j.habilitado("cmdAnterior") && j.habilitado("cmdPróximo"));

    DesabilitaBotoesConsulta(&j.w, "S");
    EXPECT_FALSE(j.habilitado("cmdConsultar") || j.habilitado("cmdImprimir") || j.habilitado("cmdGeraArq"));
    HabilitaBotoesConsulta(&j.w, "");
    EXPECT_TRUE(j.habilitado("cmdConsultar") && j.habilitado("cmdImprimir") && j.habilitado("cmdGeraArq"));

    QWidget semBotoes;
    EXPECT_THROW(HabilitaBotoesNavegacao(&semBotoes, "S"), ErroExecucao);
}

TEST(Barras, DoubleAndCollapse) {
    const struct {
        const char* entrada;
        const char* dobrada;
    } casos[] = {
        {R"(C:\A\B\C\)", R"(C:\\A\\B\\C\\)"},
        {R"(\\SERVIDOR\PASTA)", R"(\\\\SERVIDOR\\PASTA)"},
        {"sem barras", "sem barras"},
        {"", ""},
    };
    for (const auto& c : casos) {
        QString t = c.entrada;
        EXPECT_EQ(DobraBarras(t), c.dobrada);
        EXPECT_EQ(t, c.dobrada); // changed in place
        EXPECT_EQ(SimplificaBarras(t), c.entrada);
    }
    QString quatro = R"(A\\\\B\C)";
    EXPECT_EQ(SimplificaBarras(quatro), R"(A\\B\C)");
}

TEST(Barras, RestoDivisao) {
    const struct {
        const char *p, *q, *resto;
    } casos[] = {{"7.5", "2", "1.5"}, {"-7", "2", "-1"}, {"7", "-2", "1"}, {"6", "3", "0"}, {"0.3", "0.1", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(RestoDivisao(*Money::parse(c.p), *Money::parse(c.q)), *Money::parse(c.resto)) << c.p << " " << c.q;
    try {
        RestoDivisao(Money::fromInteger(1), Money());
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 11);
    }
}
