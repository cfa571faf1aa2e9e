// The query frame's additions through a small window: the sort table (both
// ways, on a hidden key, a number key ascending first), header rows kept at
// the top, the empty-result row, detail alignments and bold rows.
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "support/SessaoTeste.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace zeko::ui {
namespace {

ConsultaBase::Definicao definicaoTeste(bool ordena) {
    ConsultaBase::Definicao d;
    d.nome = "frmTesteConsulta";
    d.titulo = "Teste";
    d.periodo = ConsultaBase::Definicao::Periodo::Nenhum;
    d.camposConta = false;
    d.planoVisivel = false;
    if (ordena) d.ordem = {{OrdemPor::Texto, 2}, {OrdemPor::Numero, 3, true}, {OrdemPor::Nada}, {OrdemPor::Nada}};
    return d;
}

class JanelaTeste : public ConsultaBase {
public:
    explicit JanelaTeste(bool ordena = true) : ConsultaBase(nullptr, definicaoTeste(ordena)) {}
    ResultadoConsulta proximo;
    FlexGrid* g() const { return grade(); }

protected:
    ResultadoConsulta executaConsulta() override { return proximo; }
    QStringList cabecalhoImpressao() override { return {}; }
    QString linhaImpressa(int) override { return {}; }
};

class ConsultaBaseTest : public test::SessaoTeste {};

QStringList coluna(const FlexGrid* g, int c) {
    QStringList l;
    for (int r = 0; r < g->rows(); ++r) l << g->textMatrix(r, c);
    return l;
}

TEST_F(ConsultaBaseTest, OrdenaPelaTabelaComUmSentidoPorJanela) {
    JanelaTeste j;
    // Shown "B-1", keyed "b1"; a percentage shown "10,00", keyed by value.
    j.proximo.colunas = {{"Conta"}, {"%"}, {"", 1, 1, true}, {"", 1, 1, true}};
    j.proximo.linhas = {{"B-1", "10,00", "b1", "10,00"}, {"A-2", "9,50", "a2", "9,50"}, {"C-3", "100,00", "c3", "100,00"}};
    j.proximo.habilitaSaida = true;
    j.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty());
    FlexGrid* g = j.g();
    EXPECT_EQ(g->colWidth(2), 0);
    // First click: the number ascending.
    g->selectCell(0, 1);
    EXPECT_EQ(coluna(g, 1), QStringList({"%", "9,50", "10,00", "100,00"}));
    // Second click: the text ascending, by its hidden key.
    g->selectCell(0, 0);
    EXPECT_EQ(coluna(g, 0), QStringList({"Conta", "A-2", "B-1", "C-3"}));
    // A new query keeps the turn: the third click sorts descending.
    j.consultar();
    g->selectCell(0, 0);
    EXPECT_EQ(coluna(g, 0), QStringList({"Conta", "C-3", "B-1", "A-2"}));
    // A data row or a column outside the table does nothing.
    g->selectCell(2, 0);
    g->selectCell(0, 2);
    EXPECT_EQ(coluna(g, 0), QStringList({"Conta", "C-3", "B-1", "A-2"}));
}

TEST_F(ConsultaBaseTest, DuasLinhasDeCabecalhoFicamNoTopo) {
    JanelaTeste j;
    j.proximo.colunas = {{"Conta", 1, 1}, {"Grau", 4, 4, false, {}, 1}, {"", 1, 1, true}, {"", 1, 1, true}};
    j.proximo.cabecalhos = {{"", "Cod."}};
    j.proximo.detalheSemPrimeiraCelula = true;
    j.proximo.colunasFixas = 1;
    j.proximo.linhas = {{"2", "5", "2", "2"}, {"", "UN1", "", ""}, {"1", "5", "1", "1"}};
    j.proximo.negrito = {2};
    j.proximo.habilitaSaida = true;
    j.consultar();
    FlexGrid* g = j.g();
    EXPECT_EQ(g->fixedRows(), 2);
    EXPECT_EQ(g->fixedCols(), 1);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->textMatrix(1, 1), "Cod.");
    // The account's grade centred, the detail's code left.
    EXPECT_EQ(g->cellAlignment(2, 1), 4);
    EXPECT_EQ(g->cellAlignment(3, 1), 1);
    EXPECT_TRUE(g->item(4, 0)->font().bold());
    EXPECT_FALSE(g->item(2, 0)->font().bold());
    // Sorting leaves both header rows in place.
    g->selectCell(0, 0);
    EXPECT_EQ(coluna(g, 0), QStringList({"Conta", "", "2", "1", ""}));
}

TEST_F(ConsultaBaseTest, ResultadoVazioDeixaUmaLinhaEmBranco) {
    JanelaTeste j(false);
    j.proximo.colunas = {{"Conta"}, {"Grau"}};
    j.proximo.cabecalhos = {{"", "Cod."}};
    j.proximo.semMovimento = QString();
    j.consultar();
    FlexGrid* g = j.g();
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(2, 0), "");
    EXPECT_EQ(g->textMatrix(2, 1), "");
    EXPECT_FALSE(j.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    EXPECT_FALSE(j.findChild<QPushButton*>("cmdGeraArq")->isEnabled());
    // Without a date row "&Limpar" only clears what there is.
    j.limpar();
    EXPECT_TRUE(j.findChild<QPushButton*>("cmdConsultar")->isEnabled());
}

} // namespace
} // namespace zeko::ui
