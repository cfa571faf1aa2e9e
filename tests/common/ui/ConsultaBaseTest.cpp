// The query frame's additions through a small window: the sort table (both
// ways, on a hidden key, a number key ascending first), header rows kept at
// the top, the empty-result row, detail alignments and bold rows, and a long
// result held as far as it was read.
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "support/SessaoTeste.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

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

// A result of `total` rows "n" / "n,00", its first page given, the rest
// through `paginas`, which counts its calls and fails from row `falhaEm` on.
ResultadoConsulta resultadoLongo(int total, int falhaEm, std::shared_ptr<int> chamadas) {
    ResultadoConsulta r;
    r.colunas = {{"Linha"}, {"Valor", 1, 7}};
    r.habilitaSaida = true;
    auto proxima = std::make_shared<int>(0);
    auto linha = [](int i) { return QStringList{QString::number(i), QString::number(i) + ",00"}; };
    for (; *proxima < int(LinhasPrimeiraPagina); ++*proxima) r.linhas.push_back(linha(*proxima));
    r.paginas = [=](std::vector<QStringList>& pagina, size_t n) {
        ++*chamadas;
        for (size_t k = 0; k < n && *proxima < total; ++k, ++*proxima) {
            if (*proxima >= falhaEm) throw std::runtime_error("leitura interrompida");
            pagina.push_back(linha(*proxima));
        }
        return *proxima < total;
    };
    return r;
}

TEST_F(ConsultaBaseTest, ResultadoLongoFicaNoLeitorAteSerPedido) {
    JanelaTeste j(false);
    auto chamadas = std::make_shared<int>(0);
    j.proximo = resultadoLongo(20000, 20000, chamadas);
    j.consultar();
    FlexGrid* g = j.g();
    // The grid holds the first page and the reader waits.
    EXPECT_EQ(*chamadas, 0);
    EXPECT_EQ(g->model()->rowCount(), 1 + int(LinhasPrimeiraPagina));
    EXPECT_TRUE(j.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    // The view scrolled to the end asks for more, not for all.
    ASSERT_TRUE(g->model()->canFetchMore({}));
    g->model()->fetchMore({});
    const int lidas = g->model()->rowCount();
    EXPECT_GT(lidas, 1 + int(LinhasPrimeiraPagina));
    EXPECT_LT(lidas, 2000);
    // A cell past the rows read is read up to it.
    EXPECT_EQ(g->textMatrix(3000, 1), "2999,00");
    EXPECT_LT(g->model()->rowCount(), 10000);
    // Counting the rows reads them all, in order.
    ASSERT_EQ(g->rows(), 20001);
    EXPECT_FALSE(g->model()->canFetchMore({}));
    EXPECT_EQ(g->textMatrix(20000, 0), "19999");
    EXPECT_EQ(g->cellAlignment(20000, 1), 7);
    EXPECT_TRUE(msgs_.shown.isEmpty());

    // A new query forgets the rows the last one had still to give.
    auto outro = std::make_shared<int>(0);
    j.proximo = resultadoLongo(20000, 20000, outro);
    std::weak_ptr<int> aberto = outro;
    outro.reset();
    j.consultar();
    j.proximo.paginas = nullptr;
    EXPECT_FALSE(aberto.expired());
    j.consultar();
    EXPECT_TRUE(aberto.expired());
    EXPECT_EQ(g->rows(), 1 + int(LinhasPrimeiraPagina));
}

TEST_F(ConsultaBaseTest, PaginaQueFalhaNaoDeixaMeioResultado) {
    JanelaTeste j(false);
    j.proximo = resultadoLongo(20000, 5000, std::make_shared<int>(0));
    j.consultar();
    FlexGrid* g = j.g();
    EXPECT_EQ(g->textMatrix(1000, 0), "999");
    ASSERT_TRUE(msgs_.shown.isEmpty());
    // The failure is told once; the grid and its print and export go.
    EXPECT_EQ(g->rows(), 0);
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_FALSE(j.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    EXPECT_FALSE(j.findChild<QPushButton*>("cmdGeraArq")->isEnabled());
    EXPECT_TRUE(j.findChild<QPushButton*>("cmdConsultar")->isEnabled());
    EXPECT_FALSE(g->model()->canFetchMore({}));
}

} // namespace
} // namespace zeko::ui
