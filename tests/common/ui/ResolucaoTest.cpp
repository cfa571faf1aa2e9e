// Window rescaling: the factors from the screen size, the one-time stretch of
// geometry and fonts, and the splitting of the geometry record.
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Resolucao.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

// Puts a fake screen size in force for one scope. The constructor zeroes both factors, so a factor
// read afterwards was either computed or set by the test, and sets the option to "S"; the
// destructor drops the fake size and clears the option, so neither reaches the next test. The
// factors are not reset on the way out.
struct TelaSimulada {
    explicit TelaSimulada(QSize s) {
        SimulaTamanhoTela(s);
        sessao().TelaFatorX = sessao().TelaFatorY = 0;
        sessao().UsuarioOpcaoReajuste = "S";
    }
    ~TelaSimulada() {
        SimulaTamanhoTela({});
        sessao().UsuarioOpcaoReajuste.clear();
    }
};

} // namespace

// The expected factors are the width over 1024, kept to four decimals, and the height over 796,
// kept to two: 800 / 1024 = 0.78125 gives 0.7812, and 1080 / 796 = 1.3568 gives 1.36. So 1024 x
// 768 still shrinks heights, by 0.96.
TEST(Resolucao, FactorsFromScreenSize) {
    const struct {
        int w, h;
        float fx, fy;
    } casos[] = {{1024, 768, 1.0f, 0.96f}, {800, 600, 0.7812f, 0.75f}, {1280, 1024, 1.25f, 1.29f}, {1920, 1080, 1.875f, 1.36f}};
    for (const auto& c : casos) {
        // Destroyed at the end of each pass, so every case starts from zeroed factors and cannot
        // pass on the values of the case before.
        TelaSimulada t({c.w, c.h});
        EXPECT_EQ(CalculaFatoresTela(), -1);
        EXPECT_FLOAT_EQ(sessao().TelaFatorX, c.fx) << c.w;
        EXPECT_FLOAT_EQ(sessao().TelaFatorY, c.fy) << c.h;
    }
    // The exact design size yields 0 and stores nothing. The 3 preset below is a value the
    // calculation could not produce here, so finding it afterwards proves the factor was not
    // written.
    TelaSimulada t({1024, 796});
    sessao().TelaFatorX = 3;
    EXPECT_EQ(CalculaFatoresTela(), 0);
    EXPECT_FLOAT_EQ(sessao().TelaFatorX, 3); // left as it was
}

// With factors 1.25 and 1.29, x and width follow the first, y and height the second, and font
// sizes their mean, 1.27. A 10-point font therefore becomes 12.7.
TEST(Resolucao, StretchesFreeControlsScalesFontsOnceAndClearsTag) {
    TelaSimulada t({1280, 1024});
    QWidget janela;
    janela.resize(400, 200);
    QFont base = janela.font();
    base.setPointSizeF(10);
    janela.setFont(base);
    auto* texto = new QLineEdit(&janela);
    texto->setObjectName("txtNome");
    texto->setGeometry(100, 50, 200, 20);
    // A value of the control's own, placed here to show that the rescaling overwrites Tag and
    // leaves it empty.
    texto->setProperty("Tag", "meu");
    auto* combo = new QComboBox(&janela);
    combo->setObjectName("cboTipo");
    combo->setGeometry(10, 10, 80, 22);
    // Taken before the call because a combo keeps its height: 22 * 1.29 would otherwise make it
    // about 28.
    const int alturaCombo = combo->height();
    auto* grade = new FlexGrid(&janela);
    grade->setObjectName("grdconsulta");
    grade->setGeometry(0, 100, 400, 100);
    auto* legenda = new QLabel("Nome", &janela); // a caption needs no name to be read
    legenda->setGeometry(10, 50, 80, 20);

    ASSERT_TRUE(AjustaTelaResolucao(&janela));
    EXPECT_EQ(janela.size(), QSize(500, 258));
    // 100 * 1.25 = 125, 50 * 1.29 = 64.5 which ends as 64, 200 * 1.25 = 250, and 20 * 1.29 = 25.8
    // which rounds to 26.
    EXPECT_EQ(texto->geometry(), QRect(125, 64, 250, 26));
    EXPECT_NEAR(texto->font().pointSizeF(), 12.7, 1e-5);
    EXPECT_EQ(texto->property("Tag").toString(), ""); // its own use of Tag is lost
    // Position and width are scaled as for the other controls: 10 * 1.25 = 12.5 ends as 13, and so
    // does 10 * 1.29 = 12.9.
    EXPECT_EQ(combo->geometry(), QRect(13, 13, 100, alturaCombo));
    EXPECT_NEAR(combo->font().pointSizeF(), 12.7, 1e-5);
    EXPECT_EQ(grade->geometry(), QRect(0, 129, 500, 129));
    EXPECT_NEAR(grade->font().pointSizeF(), 10, 1e-9); // the grid keeps its font
    EXPECT_NEAR(legenda->font().pointSizeF(), 12.7, 1e-5);

    // A second call scales the already scaled window again.
    ASSERT_TRUE(AjustaTelaResolucao(&janela));
    // The factors apply to the current size, not to the design size: 500 * 1.25 = 625 and 258 *
    // 1.29 = 332.82, rounded to 333. A caller that wants a single stretch must call only once per
    // window.
    EXPECT_EQ(janela.size(), QSize(625, 333));
}

// On a large screen a frame's caption and the boxes of check and option buttons
// grow with the window's fonts; a grid keeps its font and its columns.
TEST(Resolucao, CaptionsAndButtonBoxesGrowWithTheFontsAGridKeepsItsOwn) {
    TelaSimulada t({1920, 1080});
    QWidget janela;
    janela.resize(400, 300);
    QFont base = janela.font();
    base.setPointSizeF(8);
    janela.setFont(base);
    auto* grade = new FlexGrid(&janela);
    grade->setObjectName("grdconsulta");
    grade->setGeometry(0, 150, 400, 150);
    grade->setFormatString("<Código|Descrição da conta");
    const int larguraAntes = grade->colWidth(1);
    auto* quadro = new QGroupBox(QString::fromUtf8("Opção"), &janela); // a frame needs no name either
    auto* lay = new QVBoxLayout(quadro);
    auto* caixa = new QCheckBox("Ativas", quadro);
    caixa->setObjectName("chkAtivas");
    auto* opcao = new QRadioButton("Data", quadro);
    opcao->setObjectName("optTipo(0)");
    lay->addWidget(caixa);
    lay->addWidget(opcao);
    quadro->setGeometry(10, 10, 200, 120);
    janela.show();
    // The indicator sizes are asked of each button's own style, with the button passed in, so that
    // a size particular to that widget is seen both before and after the call.
    const int caixaAntes = caixa->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, caixa);
    const int opcaoAntes = opcao->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opcao);
    const int linhaAntes = grade->rowHeight(1);

    ASSERT_TRUE(AjustaTelaResolucao(&janela));
    // The mean of the two factors, 1.6175, takes the 8-point font to 12.94 points.
    const double fator = (1.875 + 1.36) / 2;
    EXPECT_NEAR(grade->font().pointSizeF(), 8, 1e-9);
    EXPECT_NEAR(quadro->font().pointSizeF(), 8 * fator, 1e-4);
    EXPECT_NEAR(caixa->font().pointSizeF(), 8 * fator, 1e-4);
    EXPECT_EQ(grade->colWidth(1), larguraAntes);
    EXPECT_EQ(grade->rowHeight(1), linhaAntes);
    // Pixel metrics are whole numbers, so the scaled size can only be matched to within one pixel.
    EXPECT_NEAR(caixa->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, caixa), caixaAntes * fator, 1);
    EXPECT_NEAR(opcao->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opcao), opcaoAntes * fator, 1);
}

// A register placed inside a window of its own (on a tab) grows with that
// window's controls, once: its own activation does not rescale it again.
TEST(Resolucao, ARegisterInsideAWindowOfItsOwnGrowsOnce) {
    // Nothing here calls the rescaling directly: it has to come from the outer window's own
    // activation. One stretch gives 8 * 1.6175 = 12.94 points; a second one for the inner form
    // would give about 20.9.
    TelaSimulada t({1920, 1080});
    FormBase janela;
    janela.resize(400, 300);
    QFont base = janela.font();
    base.setPointSizeF(8);
    janela.setFont(base);
    auto* abas = new QTabWidget(&janela);
    abas->setGeometry(0, 0, 400, 300);
    auto* pasta = new FormBase(&janela);
    pasta->setObjectName("fraPasta");
    auto* caixa = new QCheckBox("Padrão", pasta);
    caixa->setObjectName("chkPadrao");
    abas->addTab(pasta, "Pasta");
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Showing and activating a window can post further events, so the queue is run several times
    // before the result is read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Asserted first, since the font check below says nothing about a double stretch if the window
    // was never rescaled.
    ASSERT_TRUE(janela.redimensionada());
    EXPECT_NEAR(caixa->font().pointSizeF(), 8 * (1.875 + 1.36) / 2, 1e-4);
}

// Both cases leave the window alone but answer differently: false at the design size, true when
// the user's option is "N".
TEST(Resolucao, DesignSizeAndOptionN) {
    QWidget janela;
    janela.resize(300, 100);
    {
        TelaSimulada t({1024, 796});
        EXPECT_FALSE(AjustaTelaResolucao(&janela));
        EXPECT_EQ(janela.size(), QSize(300, 100));
    }
    TelaSimulada t({800, 600});
    // Set after the constructor, which has just put "S" there. With "S" the window would shrink to
    // about 234 x 75.
    sessao().UsuarioOpcaoReajuste = "N";
    EXPECT_TRUE(AjustaTelaResolucao(&janela));
    EXPECT_EQ(janela.size(), QSize(300, 100));
    // Still the zero from the constructor: with "N" no factor is stored.
    EXPECT_FLOAT_EQ(sessao().TelaFatorX, 0);
}

TEST(Resolucao, GeometryRecordReadsBackExactly) {
    QWidget janela;
    auto* rotulo = new QLabel(&janela);
    rotulo->setObjectName("lblNome");
    rotulo->setGeometry(8, 16, 120, 25);
    QFont f = rotulo->font();
    f.setPointSizeF(8.25);
    rotulo->setFont(f);
    GuardaGeometriaControles(&janela);
    // The order is width, height, left, top, font size, unlike the left, top, width, height of
    // setGeometry. The size keeps its fraction, with a point as the decimal mark.
    EXPECT_EQ(rotulo->property("Tag").toString(), "120|25|8|16|8.25");
}

// The last element holds whatever was not split off. An empty field stops the splitting, so
// "a||b|c" leaves "b|c" whole, and a maximum of 1 splits off one field. Text without a separator
// comes back whole after an empty first element.
TEST(Resolucao, DivideTextoCampos) {
    const struct {
        const char* texto;
        int maximo;
        QStringList esperado;
    } casos[] = {
        {"120|25|8|16|8.25", -1, {"120", "25", "8", "16", "8.25"}},
        {"abc", -1, {"", "abc"}},
        {"a||b|c", -1, {"a", "b|c"}},
        {"a|b|c", 1, {"a", "b|c"}},
        {"", -1, {"", ""}},
    };
    for (const auto& c : casos) EXPECT_EQ(DivideTextoCampos(c.texto, "|", c.maximo), c.esperado) << c.texto;

    // The field is returned and removed from the variable together with its separator. Without a
    // separator the result is empty and the variable is untouched, so the caller must still read
    // the last field from the variable itself.
    QString t = "A;B;C";
    EXPECT_EQ(ExtraiCampoTexto(t, ";"), "A");
    EXPECT_EQ(t, "B;C");
    QString sem = "ABC";
    EXPECT_EQ(ExtraiCampoTexto(sem, ";"), "");
    EXPECT_EQ(sem, "ABC");
}
