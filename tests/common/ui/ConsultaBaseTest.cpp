// The query frame's additions through a small window: the sort table (both
// ways, on a hidden key, a number key ascending first), header rows kept at
// the top, the empty-result row, detail alignments and bold rows, a long
// result held as far as it was read, and printed and exported whole from a
// reader of their own.
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Impressora.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/ExportaGrade.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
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
    QString linhaImpressa(int linha) override { return grade()->textMatrix(linha, 0) + " " + grade()->textMatrix(linha, 1); }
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

// A reader of `total` rows "n" / "n,00" (the last one's text longer) that
// counts its calls and fails from row `falhaEm` on.
LeitorPaginas leitorLongo(int total, int falhaEm, std::shared_ptr<int> chamadas) {
    auto proxima = std::make_shared<int>(0);
    return [=](std::vector<QStringList>& pagina, size_t n) {
        ++*chamadas;
        for (size_t k = 0; k < n && *proxima < total; ++k, ++*proxima) {
            if (*proxima >= falhaEm) throw std::runtime_error("leitura interrompida");
            const QString i = QString::number(*proxima);
            pagina.push_back({i, *proxima == total - 1 ? i + "0000,00" : i + ",00"});
        }
        return *proxima < total;
    };
}

// Its first page given, the rest through `paginas`, which opens it again
// when `reabreFalhaEm` is given (failing from that row).
ResultadoConsulta resultadoLongo(int total, int falhaEm, std::shared_ptr<int> chamadas, int reabreFalhaEm = -1) {
    ResultadoConsulta r;
    r.colunas = {{"Linha"}, {"Valor", 1, 7}};
    r.habilitaSaida = true;
    LeitorPaginas leitor = leitorLongo(total, falhaEm, chamadas);
    leitor(r.linhas, LinhasPrimeiraPagina);
    *chamadas = 0;
    if (reabreFalhaEm < 0) r.paginas = leitor;
    else
        r.paginas = PaginasReabriveis(
            leitor, [=] { return leitorLongo(total, reabreFalhaEm, std::make_shared<int>(0)); });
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

// Print and export walk a long result from a fresh reader a page at a time:
// every row, in order, the same as with the whole result in the grid, and the
// grid keeps only what it had read.
TEST_F(ConsultaBaseTest, ImpressaoEExportacaoLeemAsPaginasSemEncherAGrade) {
    ScriptedDialogs dialogos;
    setDialogService(&dialogos);
    print::RecordingPrinters impressoras;
    print::setPrinterProvider(&impressoras);
    OpcoesImpressaoPadrao opcoes;
    opcoes.defineOrientacao(print::Orientation::Landscape);
    DefineTelaOptImp(&opcoes);
    QStringList exportadas;
    DefineExportacaoGrade([&exportadas](FormBase* f) {
        exportadas = pickers::LinhasExportacao(*f->findChild<FlexGrid*>(NomeGrade), {}, "a.txt");
    });
    auto chamadas = std::make_shared<int>(0);
    JanelaTeste j(false);
    j.proximo = resultadoLongo(10000, 10000, chamadas, 10000);
    j.consultar();
    FlexGrid* g = j.g();
    g->model()->fetchMore({});
    const int lidas = g->model()->rowCount();
    const int chamadasAntes = *chamadas;
    j.imprimir();
    j.findChild<QPushButton*>("cmdGeraArq")->click();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    EXPECT_EQ(g->model()->rowCount(), lidas);
    EXPECT_EQ(*chamadas, chamadasAntes);
    ASSERT_EQ(impressoras.finished.size(), 1u);
    const QStringList impressas = impressoras.finished[0];
    const QStringList streamed = exportadas;
    // The same with every row in the grid.
    ASSERT_EQ(g->rows(), 10001);
    j.imprimir();
    j.findChild<QPushButton*>("cmdGeraArq")->click();
    ASSERT_EQ(impressoras.finished.size(), 2u);
    auto semData = [](QStringList l) {
        // The header's line with the time of day.
        for (QString& x : l)
            if (x.contains("DATA :")) x.clear();
        return l;
    };
    EXPECT_EQ(semData(impressas), semData(impressoras.finished[1]));
    EXPECT_TRUE(impressas.join('\n').contains("9999 99990000,00"));
    ASSERT_EQ(streamed.size(), 10001);
    EXPECT_EQ(streamed, exportadas);

    // A fresh read that fails prints nothing and leaves the grid as it was.
    j.proximo = resultadoLongo(10000, 10000, chamadas, 5000);
    j.consultar();
    j.imprimir();
    EXPECT_EQ(impressoras.finished.size(), 2u);
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(g->model()->rowCount(), 1 + int(LinhasPrimeiraPagina));
    EXPECT_TRUE(g->model()->canFetchMore({}));
    DefineExportacaoGrade(nullptr);
    DefineTelaOptImp(nullptr);
    print::setPrinterProvider(nullptr);
    setDialogService(nullptr);
}

} // namespace
} // namespace zeko::ui
