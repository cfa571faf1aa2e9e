// Fields built from a table keep room for their widest value whatever their
// font becomes; value labels never widen their window for padding or length.
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QStyle>
#include <gtest/gtest.h>

using namespace zeko::ui;

namespace {

int espacoTexto(const QLineEdit* e) {
    // Frame and the box's own margins: what a field of "0000" has beyond its text.
    return e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
}

} // namespace

TEST(Formulario, CamposCabemSeuValorEmQualquerFonte) {
    FormBase janela;
    auto* lay = new QGridLayout(&janela);
    MontaCampos(&janela, lay, 0,
                {{.nome = "txtCGC", .rotulo = "CNPJ", .largura = 15, .tipo = TipoCampo::Cnpj},
                 {.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .tipo = TipoCampo::Cep},
                 {.nome = "txtLote", .rotulo = "Lote", .largura = 8, .tipo = TipoCampo::Digitos},
                 {.nome = "txtPlano", .rotulo = "Plano", .largura = 3}});
    const struct {
        const char* campo;
        const char* valor;
    } casos[] = {{"txtCGC", "011.222.333/0001-81"}, {"txtCEP", "01310-100"}, {"txtLote", "00000001"}, {"txtPlano", "000"}};
    for (const double fator : {1.0, 1.62, 2.5}) {
        QFont f = janela.font();
        f.setPointSizeF(9 * fator);
        for (const auto& c : casos) {
            auto* e = janela.findChild<QLineEdit*>(c.campo);
            e->setFont(f); // as the window's rescaling does
            EXPECT_LE(e->fontMetrics().horizontalAdvance(c.valor), espacoTexto(e)) << c.campo << " " << fator;
        }
    }
}

TEST(Formulario, RotuloValorSemBrancosEReduzivel) {
    QWidget janela;
    auto* curto = new RotuloValor(&janela);
    curto->setText("Diretor");
    auto* preenchido = new RotuloValor(&janela);
    preenchido->setText("Diretor" + QString(63, ' ')); // as the database stores it
    EXPECT_EQ(preenchido->sizeHint(), curto->sizeHint());
    EXPECT_EQ(preenchido->text(), "Diretor" + QString(63, ' '));

    auto* longo = new RotuloValor(&janela);
    longo->setText(QString(200, 'M'));
    EXPECT_LE(longo->minimumSizeHint().width(), longo->fontMetrics().averageCharWidth() * 10);
    EXPECT_GE(longo->sizeHint().width(), longo->fontMetrics().horizontalAdvance(QString(200, 'M')));
}
