// The cost chart window: the series of each kind with their fitted lines, the
// balance toggle, the one-row message, the picture and its printing.
#include "accounting/costs/CustosCentroJanelaFixture.h"
#include "accounting/costs/frmGrafGestao.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::JanelasCustos;

class frmGrafGestaoJanela : public JanelasCustos {
protected:
    // Per cost centre of unit U1: C1 (2,5 / 1 / 2) and C2.
    std::unique_ptr<frmGrafGestao> porCentro() {
        auto g = std::make_unique<frmGrafGestao>();
        PedidoGrafico p;
        p.criterios = criterios(PosicaoCustos::Empresa);
        p.criterios.unidadeInicial = "U1";
        p.criterios.unidadeFinal = "U1";
        g->carrega(db_.db(), p);
        g->show();
        return g;
    }
    static void perto(const std::vector<double>& v, const std::vector<double>& esperado) {
        ASSERT_EQ(v.size(), esperado.size());
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], esperado[i], 1e-9) << i;
    }
    // "kind legend" of every series drawn.
    static QStringList series(const frmGrafGestao& g) {
        QStringList l;
        for (const auto& s : g.desenhadas()) l << s.tipo + " " + s.nome;
        return l;
    }
};

TEST_F(frmGrafGestaoJanela, TiposESaldo) {
    auto g = porCentro();
    const auto d = g->desenhadas();
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0].valores, (std::vector<double>{2.5, 0.2}));
    EXPECT_EQ(d[1].valores, (std::vector<double>{1, 0.05}));
    EXPECT_EQ(d[2].valores, (std::vector<double>{2, 0.15}));
    EXPECT_EQ(series(*g), (QStringList{"colunas Debito", "colunas Credito", "colunas Saldo", u("ajuste Debito (tendência)"),
                                       u("ajuste Credito (tendência)"), u("ajuste Saldo (tendência)")}));
    // The balance hidden counts from the next kind button.
    g->findChild<QCheckBox*>("chkSaldo")->setChecked(false);
    EXPECT_EQ(series(*g).size(), 6);
    clica(*g, "cmdColuna");
    EXPECT_EQ(series(*g), (QStringList{"colunas Debito", "colunas Credito", u("ajuste Debito (tendência)"),
                                       u("ajuste Credito (tendência)")}));
    clica(*g, "cmdBarra");
    EXPECT_EQ(series(*g).first(), "barras Debito");
    perto(g->desenhadas()[2].valores, {2.5, 0.2});
    clica(*g, "cmdLinha");
    EXPECT_EQ(series(*g), (QStringList{"linhas Debito", u("ajuste Debito (tendência)"), "linhas Credito",
                                       u("ajuste Credito (tendência)")}));
    // A fitted line through two points passes through both.
    perto(g->desenhadas()[1].valores, {2.5, 0.2});
}

TEST_F(frmGrafGestaoJanela, UmaLinhaSoAMensagem) {
    frmGrafGestao g;
    PedidoGrafico p;
    p.modo = PedidoGrafico::Modo::GridApl;
    p.criterios = criterios(PosicaoCustos::Empresa);
    p.chave1 = "A2";
    g.carrega(db_.db(), p);
    EXPECT_EQ(textos(), QStringList{"Dados insuficientes para gerar um grafico"});
    for (const char* b : {"cmdBarra", "cmdColuna", "cmdLinha"})
        EXPECT_FALSE(g.findChild<QPushButton*>(b)->isEnabled()) << b;
    EXPECT_TRUE(g.desenhadas().empty());
}

// The picture shows the three series' colours; printed, it spans the page's
// width, half its height, a quarter of the height down, in portrait.
TEST_F(frmGrafGestaoJanela, FiguraEImpressao) {
    auto g = porCentro();
    const QImage img = g->imagem(QSize(800, 450));
    if (!qEnvironmentVariableIsEmpty("ZEKO_FIGURAS")) img.save(QDir(qEnvironmentVariable("ZEKO_FIGURAS")).filePath("grafico.png"));
    int azul = 0, amarelo = 0, verde = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            azul += c == qRgb(0, 0, 255);
            amarelo += c == qRgb(255, 255, 0);
            verde += c == qRgb(0, 128, 0);
        }
    EXPECT_GT(azul, 1000);
    EXPECT_GT(amarelo, 500);
    EXPECT_GT(verde, 1000);

    opcoes_.defineOrientacao(print::Orientation::Portrait);
    g->imprime();
    ASSERT_EQ(comFiguras_.figuras.size(), 1u);
    const test::FiguraImpressa& f = comFiguras_.figuras[0];
    print::RecordingPrinter medida;
    EXPECT_EQ(f.orientacao, print::Orientation::Portrait);
    EXPECT_DOUBLE_EQ(f.largura, medida.scaleWidth());
    EXPECT_DOUBLE_EQ(f.altura, medida.scaleHeight() / 2);
    EXPECT_DOUBLE_EQ(f.y, medida.scaleHeight() / 4);
    EXPECT_FALSE(f.imagem.isNull());
    EXPECT_TRUE(textos().isEmpty());
}

} // namespace
} // namespace zeko::accounting
