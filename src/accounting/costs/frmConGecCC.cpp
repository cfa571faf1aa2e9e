/*
 * Adapts the shared query window JanelaCustos to costs by cost centre, with a unit range and a
 * centre range. The checked ranges go into the criteria, resultado turns them into grid rows, and
 * the chart and the printout then work from that grid. The position chosen for the query decides
 * the grid's shape: per unit, two unit columns come first and shift the rest by two. Code that
 * reads cells by index therefore asks consultados().posicao, the position the grid was filled
 * with, and not the current state of the window.
 */
#include "accounting/costs/frmConGecCC.h"

#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConGecCC> registro("frmConGecCC");

// The initial text goes in before the maximum length is set, and QLineEdit cuts a text that is too
// long when the limit arrives, so a default cannot exceed the field's width.
QLineEdit* Campo(QWidget* pai, const char* nome, int largura, const QString& texto = {}) {
    auto* c = new QLineEdit(texto, pai);
    c->setObjectName(QString::fromUtf8(nome));
    c->setMaxLength(largura);
    ui::DimensionaCampo(c, largura, false);
    return c;
}

} // namespace

frmConGecCC::frmConGecCC(QWidget* parent)
    : JanelaCustos(parent, DefinicaoCustos("frmConGecCC", "Custos por Centro Contábil", "mnuConGecCC", "7.5.2- Centro Contábil", "752"),
                   {{"Geral", "Empresa", "Unidade"}, 2, u("Custos x C. Contábil"), PedidoGrafico::Modo::BotaoCC}) {
    txtUnidadeInicial = Campo(this, "txtUnidadeInicial", LarguraUnidade);
    txtUnidadeFinal = Campo(this, "txtUnidadeFinal", LarguraUnidade, "ZZZZZZZZ");
    txtCContabilInicial = Campo(this, "txtCContabilInicial", LarguraCentro);
    txtCContabilFinal = Campo(this, "txtCContabilFinal", LarguraCentro, "ZZZZZZZZZZ");
    // These two hidden fields hold the keys of the row last charted; duploClique writes them and
    // reads them back for the chart's title and request. The first is wide enough for a unit and a
    // centre together.
    PChaveRel = Campo(this, "PChaveRel", LarguraUnidade + LarguraCentro, "PChaveRel");
    SChaveRel = Campo(this, "SChaveRel", LarguraCentro, "SChaveRel");
    PChaveRel->hide();
    SChaveRel->hide();
    QGridLayout* p = painel();
    p->addWidget(new QLabel("Unidade", this), 1, 0);
    p->addWidget(txtUnidadeInicial, 1, 1);
    p->addWidget(txtUnidadeFinal, 1, 2);
    p->addWidget(new QLabel(u("C.Contábil"), this), 2, 0);
    p->addWidget(txtCContabilInicial, 2, 1);
    p->addWidget(txtCContabilFinal, 2, 2);
    setDica(txtUnidadeInicial, u("Informe o Código da Unidade inicial. F2 - Consulta Unidades"));
    setDica(txtUnidadeFinal, u("Informe a Unidade final. F2 - Consulta Unidades"));
    setDica(txtCContabilInicial, u("Informe o Código do Centro Contábil inicial. F2 - Consulta Centro Contábil"));
    setDica(txtCContabilFinal, u("Informe o código do Centro Contábil final. F2 - Consulta Centro Contábil"));
    // Enter walks the fields in this order, and the last one goes on to the query button's widget
    // if there is one. The lambda captures the array by value, so its copy of the four pointers
    // outlives this constructor.
    QLineEdit* ordem[] = {txtUnidadeInicial, txtUnidadeFinal, txtCContabilInicial, txtCContabilFinal};
    for (int i = 0; i < 4; ++i) {
        aoEnter(ordem[i], [this, i, ordem] {
            if (i < 3) ordem[i + 1]->setFocus();
            else if (QWidget* f = focoConsultar()) f->setFocus();
            return false;
        });
    }
    for (QLineEdit* c : {txtUnidadeInicial, txtUnidadeFinal})
        aoF2(c, [c] {
            db::Params p;
            ui::AbrePicker(c, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
        });
    for (QLineEdit* c : {txtCContabilInicial, txtCContabilFinal})
        aoF2(c, [c] {
            // The company code is put in first because its placeholder comes first in the SQL. The
            // two OrdemSql calls both receive p, so they stand in separate statements, in the
            // order of their text; within one chain of + the language would let them run in either
            // order, and parameters could change places.
            db::Params p{sessao().EmpresaCodigo};
            QString sql = "SELECT CodigoUnidade AS Unidade, CodigoCentro AS Codigo, Descricao AS Nome FROM "
                          "CENTRODECUSTO WHERE CodigoEmp = ? ORDER BY " +
                          OrdemSql("CodigoUnidade", p);
            sql += ", " + OrdemSql("CodigoCentro", p);
            ui::AbrePicker(c, "frmGridallCC", u("Selecione um Centro Cóntabil"), sql, p);
        });
}

QWidget* frmConGecCC::focoAposMeses() { return txtUnidadeInicial; }

Money frmConGecCC::ObtemSaldoInicialCC(const QString& pCodigoUniI, const QString& pCodigoUniF,
                                       const QString& pCodigoCC, const QString& pDataInicial) {
    return SaldoInicialCentro(banco(), consultados(), pCodigoUniI, pCodigoUniF, pCodigoCC, pDataInicial);
}

// Normalising comes first because the comparisons read the fields' texts. Units are checked before
// centres, so when both ranges are reversed the warning is about the units.
bool frmConGecCC::validaFaixas() {
    normalizaFaixa(txtUnidadeInicial, LarguraUnidade);
    normalizaFaixa(txtUnidadeFinal, LarguraUnidade);
    normalizaFaixa(txtCContabilInicial, LarguraCentro);
    normalizaFaixa(txtCContabilFinal, LarguraCentro);
    if (!FaixaEmOrdem(txtUnidadeInicial->text(), txtUnidadeFinal->text()))
        return ui::Aviso(u("Unidade inicial maior que a Unidade final"), txtUnidadeInicial);
    if (!FaixaEmOrdem(txtCContabilInicial->text(), txtCContabilFinal->text()))
        return ui::Aviso(u("Centro Contábil inicial maior que o Centro Contábil final"), txtCContabilInicial);
    return true;
}

void frmConGecCC::faixas(CriteriosCustos& c) const {
    c.unidadeInicial = txtUnidadeInicial->text();
    c.unidadeFinal = txtUnidadeFinal->text();
    c.centroInicial = txtCContabilInicial->text();
    c.centroFinal = txtCContabilFinal->text();
}

void frmConGecCC::limpaFaixas() {
    txtUnidadeInicial->clear();
    txtUnidadeFinal->setText("ZZZZZZZZ");
    txtCContabilInicial->clear();
    txtCContabilFinal->setText("ZZZZZZZZZZ");
}

// Per unit the cells are unit, description, centre, description, month, debit, credit, balance (0
// to 7); otherwise the centre starts at 0 and the amounts at 3. duploClique, linhaImpressa and
// corpoImpressao rely on these indexes, and the rows from LinhasCustosCentro must have the same
// shape.
ui::ResultadoConsulta frmConGecCC::resultado(const CriteriosCustos& c) {
    ui::ResultadoConsulta r;
    if (c.posicao == PosicaoCustos::Unidade)
        r.colunas = {{"Unidade"}, {u("Descrição")}};
    r.colunas.push_back({u("C.Contábil")});
    r.colunas.push_back({u("Descrição")});
    r.colunas.push_back({u("Mês"), 4, 4});
    for (const char* t : {"Débito", "Crédito", "Saldo Atual"}) r.colunas.push_back({u(t), 7, 7});
    r.linhas = LinhasCustosCentro(banco(), c);
    return r;
}

void frmConGecCC::duploClique(int linha, int) {
    ui::FlexGrid* g = grade();
    txtTipoRel->setText("GridCC");
    // The request's keys depend on the position: unit and centre per unit, else the centre alone
    // with the second key left empty. Each key is cut to its code's width and passed on as it
    // stands, while the title shows it trimmed.
    if (consultados().posicao == PosicaoCustos::Unidade) {
        PChaveRel->setText(g->textMatrix(linha, 0).left(LarguraUnidade));
        g->setCol(2);
        SChaveRel->setText(g->textMatrix(linha, 2).left(LarguraCentro));
        abreGrafico(PedidoGrafico::Modo::GridCC,
                    u("Orçamento x Previsão para Unid./C.Contábil: ") + PChaveRel->text().trimmed() + "/" +
                        SChaveRel->text().trimmed() + " (em milhares)",
                    PChaveRel->text(), SChaveRel->text());
    } else {
        PChaveRel->setText(g->textMatrix(linha, 0).left(LarguraCentro));
        SChaveRel->clear();
        abreGrafico(PedidoGrafico::Modo::GridCC,
                    u("Orçamento x Previsão para C.Contábil: ") + PChaveRel->text().trimmed() + " (em milhares)",
                    PChaveRel->text());
    }
}

QStringList frmConGecCC::cabecalhoImpressao() {
    const CriteriosCustos& c = consultados();
    const bool porUnidade = c.posicao == PosicaoCustos::Unidade;
    const QString titulo = c.posicao == PosicaoCustos::Geral     ? u("CUSTOS POR CENTRO CONTÁBIL - POSIÇÃO NO GRUPO")
                           : c.posicao == PosicaoCustos::Empresa ? u("CUSTOS POR CENTRO CONTÁBIL - POSIÇÃO NA EMPRESA")
                                                                 : u("CUSTOS POR CENTRO CONTÁBIL - POSIÇÃO POR UNIDADE");
    QStringList l = cabecalhoCustos(
        titulo, 50,
        ui::ComporLinha({{2, "UNIDADE DE: " + c.unidadeInicial + u(" ATÉ ") + c.unidadeFinal},
                         {40, u("CENTRO CONTÁBIL DE: ") + c.centroInicial + u(" ATÉ ") + c.centroFinal},
                         {90, periodoImpresso()}}));
    // Per unit the centre's columns move 9 places to the right, beneath the unit's line: the
    // centre title goes from 1 to 10 and the month title from 66 to 75. The amount titles stay
    // where they are, as the amount fields do in linhaImpressa.
    const int d = porUnidade ? 9 : 0;
    if (porUnidade) l << "UNIDADE";
    l << ui::ComporLinha({{1 + d, u("CENTRO CONTÁBIL")},
                          {66 + d, u("MÊS")},
                          {115, u("DÉBITO")},
                          {131, u("CRÉDITO")},
                          {145, "SALDO ATUAL"}});
    return l;
}

// The unit's cells 0 and 1 are left out here because corpoImpressao prints them on a line of their
// own. The description is held to 50 characters so that it ends before the month: from 21 it
// reaches 70 and the month starts at 72, or from 12 it reaches 61 and the month starts at 63.
QString frmConGecCC::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    if (consultados().posicao == PosicaoCustos::Unidade)
        return ui::ComporLinha({{10, c(2), 0, false, 10},
                                {21, c(3), 0, false, 50},
                                {72, c(4)},
                                {105, c(5), 16, true},
                                {122, c(6), 16, true},
                                {139, c(7), 17, true}});
    return ui::ComporLinha({{1, c(0)},
                            {12, c(1), 0, false, 50},
                            {63, c(2)},
                            {105, c(3), 16, true},
                            {122, c(4), 16, true},
                            {139, c(5), 17, true}});
}

// Each row asks for two lines of room; per unit, a unit's line goes before its
// first row and is printed with it.
std::vector<reports::LinhaRelatorio> frmConGecCC::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas;
    const bool porUnidade = consultados().posicao == PosicaoCustos::Unidade;
    QString ultimaUnidade;
    ui::FlexGrid* g = grade();
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        // Code and description together identify the unit. A row with both blank gets no unit line
        // and so prints under the unit printed last; ultimaUnidade starts empty, so the first
        // named unit gets its line.
        const QString unidade = g->textMatrix(r, 0) + g->textMatrix(r, 1);
        if (porUnidade && !unidade.trimmed().isEmpty() && unidade != ultimaUnidade) {
            ultimaUnidade = unidade;
            linhas.push_back({ui::ComporLinha({{1, g->textMatrix(r, 0), 0, false, 8},
                                               {10, g->textMatrix(r, 1), 0, false, 50}}),
                              2});
            // The unit's line has already asked for two lines, its own and this one, so this row
            // asks for one. Asking for two again could send it to the next page, away from its
            // unit.
            linhas.push_back({linhaImpressa(r), 1});
            continue;
        }
        linhas.push_back({linhaImpressa(r), 2});
    }
    return linhas;
}

} // namespace zeko::accounting
