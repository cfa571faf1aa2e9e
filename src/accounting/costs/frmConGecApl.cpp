/*
 * Supplies what the shared query window JanelaCustos needs to show costs by application: two range
 * fields, the grid's columns and rows, the chart request for a double-clicked row and the printed
 * lines. The range passes from the fields through validaFaixas, which normalises it, and faixas,
 * which copies it into the criteria that resultado queries with. Printing reads the filled grid
 * and consultados(), so it describes the query shown even when the fields have been edited since.
 */
#include "accounting/costs/frmConGecApl.h"

#include "common/OrdemTexto.h"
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

// Exists for its constructor, which runs during static initialisation and ties the class to the
// name the form is known by.
const ui::RegisterForm<frmConGecApl> registro("frmConGecApl");

} // namespace

frmConGecApl::frmConGecApl(QWidget* parent)
    : JanelaCustos(parent, DefinicaoCustos("frmConGecApl", "Custos por Aplicação", "mnuConGecApl", "7.5.3- Aplicação", "753"),
                   {{"Geral", "Empresa"}, 1, u("Custos x Aplicação"), PedidoGrafico::Modo::BotaoApl}) {
    txtAplicacaoInicial = new QLineEdit(this);
    // An empty start and a Z in each position of the end leave the range fully open; limpaFaixas
    // puts back the same pair, so the two places must agree.
    txtAplicacaoFinal = new QLineEdit(QString(LarguraAplicacao, 'Z'), this);
    txtAplicacaoInicial->setObjectName(u("txtAplicaçãoInicial"));
    txtAplicacaoFinal->setObjectName(u("txtAplicaçãoFinal"));
    for (QLineEdit* c : {txtAplicacaoInicial, txtAplicacaoFinal}) {
        c->setMaxLength(LarguraAplicacao);
        ui::DimensionaCampo(c, LarguraAplicacao, false);
        aoF2(c, [c] { ui::AbrePicker(c, u("frmGridAplicação")); });
    }
    QGridLayout* p = painel();
    p->addWidget(new QLabel(u("Aplicação"), this), 1, 0);
    p->addWidget(txtAplicacaoInicial, 1, 1);
    p->addWidget(txtAplicacaoFinal, 1, 2);
    setDica(txtAplicacaoInicial, u("Informe o Código da Aplicação inicial. F2 - Consulta Aplicação"));
    setDica(txtAplicacaoFinal, u("Informe o Código da Aplicação final. F2 - Consulta Aplicação"));
    aoEnter(txtAplicacaoInicial, [this] {
        txtAplicacaoFinal->setFocus();
        return false;
    });
    aoEnter(txtAplicacaoFinal, [this] {
        if (QWidget* f = focoConsultar()) f->setFocus();
        return false;
    });
}

QWidget* frmConGecApl::focoAposMeses() { return txtAplicacaoInicial; }

Money frmConGecApl::ObtemSaldoInicialApl(const QString& pCodigo1, const QString& pDataInicial) {
    return SaldoInicialAplicacao(banco(), consultados(), pCodigo1, pDataInicial);
}

// Both ends are normalised in the fields before they are compared, and faixas reads the same
// fields, so the range checked is the range queried.
bool frmConGecApl::validaFaixas() {
    normalizaFaixa(txtAplicacaoInicial, LarguraAplicacao);
    normalizaFaixa(txtAplicacaoFinal, LarguraAplicacao);
    if (!FaixaEmOrdem(txtAplicacaoInicial->text(), txtAplicacaoFinal->text()))
        return ui::Aviso(u("Aplicação inicial maior que a Aplicação final"), txtAplicacaoInicial);
    return true;
}

void frmConGecApl::faixas(CriteriosCustos& c) const {
    c.aplicacaoInicial = txtAplicacaoInicial->text();
    c.aplicacaoFinal = txtAplicacaoFinal->text();
}

void frmConGecApl::limpaFaixas() {
    txtAplicacaoInicial->clear();
    txtAplicacaoFinal->setText(QString(LarguraAplicacao, 'Z'));
}

// The column order is a contract: linhaImpressa reads application, description, month, debit,
// credit and balance by index 0 to 5, and the cells from LinhasCustosAplicacao have to follow it
// too.
ui::ResultadoConsulta frmConGecApl::resultado(const CriteriosCustos& c) {
    ui::ResultadoConsulta r;
    r.colunas = {{u("Aplicação")}, {u("Descrição")}, {u("Mês"), 4, 4}};
    for (const char* t : {"Débito", "Crédito", "Saldo Atual"}) r.colunas.push_back({u(t), 7, 7});
    r.linhas = LinhasCustosAplicacao(banco(), c);
    return r;
}

void frmConGecApl::duploClique(int linha, int coluna) {
    txtTipoRel->setText("GridApl");
    const QString aplicacao = grade()->textMatrix(linha, coluna).left(LarguraAplicacao);
    abreGrafico(PedidoGrafico::Modo::GridApl, u("Custos para Aplicação: ") + aplicacao + " (em milhares)", aplicacao);
}

QStringList frmConGecApl::cabecalhoImpressao() {
    const CriteriosCustos& c = consultados();
    const QString titulo = c.posicao == PosicaoCustos::Geral ? u("CUSTOS POR APLICAÇÃO - POSIÇÃO NO GRUPO ")
                                                             : u("CUSTOS POR APLICAÇÃO - POSIÇÃO NA EMPRESA ");
    QStringList l = cabecalhoCustos(
        titulo, 43,
        ui::ComporLinha({{2, u("APLICAÇÃO DE: ") + c.aplicacaoInicial + u(" ATÉ ") + c.aplicacaoFinal},
                         {68, periodoImpresso()}}));
    // The amount titles end where their fields in linhaImpressa end: DÉBITO, 6 letters from 115,
    // and the 16-wide field from 105 both stop at 120; SALDO ATUAL, 11 characters from 145, and
    // the 17-wide field from 139 both stop at 155.
    l << ui::ComporLinha({{1, u("APLICAÇÃO")},
                          {76, u("MÊS")},
                          {115, u("DÉBITO")},
                          {131, u("CRÉDITO")},
                          {145, "SALDO ATUAL"}});
    return l;
}

QString frmConGecApl::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, c(0)},
                            {17, c(1)},
                            {73, c(2)},
                            {105, c(3), 16, true},
                            {122, c(4), 16, true},
                            {139, c(5), 17, true}});
}

} // namespace zeko::accounting
