// The cost-centre window: the criteria refusals, the grid of each position,
// the chart by button and by double-click over the query shown, and the
// printout with its unit lines.
#include "accounting/costs/CustosCentroJanelaFixture.h"
#include "accounting/costs/frmConGecCC.h"
#include "common/Textos.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::JanelasCustos;

class frmConGecCCJanela : public JanelasCustos {};

TEST_F(frmConGecCCJanela, RecusasDosCriterios) {
    const struct {
        const char* inicio;
        const char* fim;
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"", "032024", nullptr, nullptr, "Período inválido, não pode estar em branco"},
        {"132024", "032024", nullptr, nullptr, "Mês inválido, verifique e corrija"},
        {"022024", "012024", nullptr, nullptr, "Período Final deve ser maior ou igual ao Período inicial"},
        {"012024", "032024", "txtUnidadeFinal", "", "Unidade inicial maior que a Unidade final"},
        {"012024", "032024", "txtCContabilFinal", "", "Centro Contábil inicial maior que o Centro Contábil final"},
    };
    for (const auto& c : casos) {
        auto f = janela<frmConGecCC>(c.inicio, c.fim);
        if (c.campo) {
            campo(*f, c.campo)->setText(c.valor);
            campo(*f, c.campo == QLatin1String("txtUnidadeFinal") ? "txtUnidadeInicial" : "txtCContabilInicial")
                ->setText("B");
        }
        f->consultar();
        EXPECT_EQ(textos(), QStringList{u(c.mensagem)}) << c.mensagem;
        EXPECT_FALSE(f->findChild<QPushButton*>("cmdGrafGec")->isEnabled());
    }
    // "MMYY" takes its century.
    auto f = janela<frmConGecCC>("0124", "0324");
    f->consultar();
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(campo(*f, "txtPeriodoIni")->text(), "01/2024");
    EXPECT_TRUE(f->findChild<QPushButton*>("cmdGrafGec")->isEnabled());
    EXPECT_EQ(grade(*f)->cols(), 8); // "Unidade" is the default position
}

// The chart keeps the query shown: criteria edited after it change nothing;
// the per-unit double-click leaves the grid on the centre's column.
TEST_F(frmConGecCCJanela, GraficoDaConsultaMostrada) {
    auto f = janela<frmConGecCC>();
    f->consultar();
    campo(*f, "txtPeriodoIni")->setText("012023");
    campo(*f, "txtCódigoPlano")->setText("999");
    duploClique(*f, 2, 0); // U1 / C1
    ASSERT_NE(grafico(), nullptr);
    EXPECT_EQ(rotulos(*grafico()), (QStringList{"01/2024", "02/2024", "03/2024"}));
    EXPECT_EQ(grafico()->pontos().back().saldo, *Money::parse("2000"));
    EXPECT_EQ(grafico()->windowTitle(), u("Orçamento x Previsão para Unid./C.Contábil: U1/C1 (em milhares)"));
    EXPECT_EQ(grade(*f)->col(), 2);
    EXPECT_EQ(campo(*f, "txtTipoRel")->text(), "GridCC");
    EXPECT_EQ(campo(*f, "PChaveRel")->text(), "U1      ");
    EXPECT_TRUE(f->isEnabled());

    delete grafico();
    clica(*f, "cmdGrafGec");
    EXPECT_EQ(rotulos(*grafico()), (QStringList{"C1", "C2"}));
    EXPECT_EQ(grafico()->windowTitle(), "Custos x C. Contábil (em milhares)");
}

// Only the first column of a data line of a "Mensal" query opens the chart.
TEST_F(frmConGecCCJanela, DuploCliqueQueNaoAbre) {
    auto f = janela<frmConGecCC>();
    clica(*f, "optOpçãoEmp(1)");
    f->consultar();
    duploClique(*f, 1, 0); // the opening line: no centre
    duploClique(*f, 2, 1);
    EXPECT_EQ(grafico(), nullptr);
    clica(*f, "OptTipo(1)"); // a new type counts only after the next query
    duploClique(*f, 2, 0);
    ASSERT_NE(grafico(), nullptr);
    EXPECT_EQ(rotulos(*grafico()), (QStringList{"01/2024", "02/2024", "03/2024"}));
    delete grafico();
    f->consultar();
    duploClique(*f, 2, 0);
    EXPECT_EQ(grafico(), nullptr);
}

// The per-unit printout: the header, the unit line once before its first
// centre, the centre's lines at their columns.
TEST_F(frmConGecCCJanela, ImpressaoPorUnidade) {
    auto f = janela<frmConGecCC>();
    f->consultar();
    f->imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList l = impressas();
    auto linha = [&l](const QString& inicio) {
        for (const QString& t : l)
            if (t.startsWith(inicio)) return t;
        return QString();
    };
    EXPECT_TRUE(l[0].startsWith(u("CTB -7.5.2- EMPRESA UM")));
    EXPECT_FALSE(linha(u("CUSTOS POR CENTRO CONTÁBIL - POSIÇÃO POR UNIDADE - MENSAL")).isEmpty());
    EXPECT_TRUE(l.contains(u(" PLANO: 001 - PLANO GERAL MOEDA: R$")));
    const QString faixas = linha(u(" UNIDADE DE: "));
    EXPECT_EQ(faixas.indexOf(u("CENTRO CONTÁBIL DE: ")) + 1, 40);
    EXPECT_TRUE(faixas.endsWith(u("ATÉ ZZZZZZZZZZ") + QString(5, ' ') + u("PERÍODO DE: 01/2024 A 03/2024")));
    EXPECT_TRUE(l.contains("UNIDADE"));
    const QString titulos = linha(QString(9, ' ') + u("CENTRO CONTÁBIL"));
    EXPECT_EQ(titulos.indexOf(u("MÊS")) + 1, 75);
    EXPECT_EQ(titulos.indexOf(u("DÉBITO")) + 1, 115);
    // Each unit's line once, before its first centre, though U1 has two.
    EXPECT_EQ(l.count("U1       UN1"), 1);
    EXPECT_EQ(l.count("U2       UN2"), 1);
    const int u1 = int(l.indexOf("U1       UN1"));
    ASSERT_GT(u1, 0);
    EXPECT_TRUE(l[u1 - 1].endsWith(" 500,00"));
    EXPECT_EQ(l[u1 - 1].indexOf("Saldo Anterior") + 1, 22);
    const QString c1 = l[u1 + 1];
    EXPECT_TRUE(c1.startsWith(QString(9, ' ') + "C1         CENTRO UM"));
    EXPECT_EQ(c1.indexOf("01/2024") + 1, 72);
    EXPECT_TRUE(c1.endsWith("1.100,00"));
    EXPECT_EQ(c1.size(), 155);
    EXPECT_FALSE(linha(QString(20, ' ') + "Total na Unidade U1").isEmpty());
}

} // namespace
} // namespace zeko::accounting
