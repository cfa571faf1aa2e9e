// The application window: its grid and opening method, the chart by
// double-click, and its printed header and lines.
#include "accounting/costs/CustosCentroJanelaFixture.h"
#include "accounting/costs/frmConGecApl.h"
#include "common/Textos.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::JanelasCustos;

class frmConGecAplJanela : public JanelasCustos {};

TEST_F(frmConGecAplJanela, ConsultaGraficoEImpressao) {
    auto f = janela<frmConGecApl>();
    campo(*f, "txtAplicaçãoFinal")->setText("A1");
    f->consultar();
    EXPECT_TRUE(textos().isEmpty());
    ui::FlexGrid* g = grade(*f);
    ASSERT_EQ(g->rows(), 1 + 5);
    EXPECT_EQ(g->textMatrix(0, 0), u("Aplicação"));
    EXPECT_EQ(g->textMatrix(3, 5), "950,00");
    EXPECT_EQ(campo(*f, "txtAplicaçãoFinal")->text(), "A1             ");
    EXPECT_EQ(f->ObtemSaldoInicialApl("A1", "202403"), *Money::parse("1200"));

    duploClique(*f, 2, 0);
    ASSERT_NE(grafico(), nullptr);
    EXPECT_EQ(grafico()->windowTitle(), u("Custos para Aplicação: A1              (em milhares)"));
    EXPECT_EQ(rotulos(*grafico()), (QStringList{"01/2024", "03/2024"}));

    f->imprimir();
    const QStringList l = impressas();
    auto linha = [&l](const QString& inicio) {
        for (const QString& t : l)
            if (t.startsWith(inicio)) return t;
        return QString();
    };
    EXPECT_FALSE(linha(u("CUSTOS POR APLICAÇÃO - POSIÇÃO NA EMPRESA - MENSAL")).isEmpty());
    EXPECT_EQ(linha(u(" APLICAÇÃO DE:")),
              (u(" APLICAÇÃO DE: ") + QString(15, ' ') + u(" ATÉ A1")).leftJustified(67) +
                  u("PERÍODO DE: 01/2024 A 03/2024"));
    const QString titulos = linha(u("APLICAÇÃO "));
    EXPECT_EQ(titulos.indexOf(u("MÊS")) + 1, 76);
    EXPECT_EQ(titulos.indexOf("SALDO ATUAL") + 1, 145);
    const QString a1 = linha("A1 ");
    EXPECT_EQ(a1.indexOf("OBRA UM") + 1, 17);
    EXPECT_EQ(a1.indexOf("01/2024") + 1, 73);
    EXPECT_TRUE(a1.endsWith("1.200,00"));
    EXPECT_EQ(a1.size(), 155);
    const QString total = linha(QString(16, ' ') + u("Total na Aplicação A1"));
    EXPECT_EQ(total.indexOf("1.000,00") + 8, 120); // right-aligned ending at its column
    EXPECT_EQ(total.indexOf("250,00") + 6, 137);
    EXPECT_TRUE(total.endsWith(" 950,00"));
    EXPECT_EQ(total.size(), 155);
}

} // namespace
} // namespace zeko::accounting
