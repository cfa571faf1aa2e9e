/*
 * Shows the history texts of one request in a single-column grid without headings. definePedido
 * stores the request, le fetches its texts into textos_, and preenche rebuilds the grid from that
 * list.
 */
#include "accounting/queries/frmConsHist.h"

#include "common/Sessao.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConsHist> registro("frmConsHist");

} // namespace

frmConsHist::frmConsHist(QWidget* parent)
    : ListaModal(parent, "frmConsHist", ui::NomeGrade, "&Voltar", 4) {
    auto* lay = new QVBoxLayout(this);
    grade_->setFixedRows(0);
    lay->addWidget(grade_);
    lay->addWidget(cmdFim, 0, Qt::AlignRight);
    resize(600, 300);
}

void frmConsHist::definePedido(const PedidoHistoricos& pedido) {
    pedido_ = pedido;
    novoPedido(pedido.titulo);
}

void frmConsHist::le() { textos_ = LeHistoricos(banco(), pedido_); }

void frmConsHist::preenche() {
    const QStringList& textos = textos_;
    ui::FlexGrid* g = grade_;
    // The grid is hidden while its rows and widths change and shown again when complete.
    g->hide();
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(1);
    // The texts, then one empty row (two when there is none).
    g->setRows(std::max<int>(1, int(textos.size())) + 1);
    int largura = 0;
    for (int i = 0; i < textos.size(); ++i) {
        g->setTextMatrix(i, 0, textos[i]);
        g->setCellAlignment(i, 0, ui::alinha::Esquerda);
        largura = std::max(largura, ui::LarguraTextoCelula(this, textos[i]));
    }
    // Column widths are in twips, so the grid's pixel width is converted first. The column takes
    // the wider of the longest text and this space, less a margin of 400; long texts are therefore
    // not cut to the window.
    const int disponivel = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    g->setColWidth(0, std::max(largura, disponivel));
    // Row 1 exists even for an empty list, because the grid gets at least two rows.
    g->setRow(1);
    g->setCol(0);
    g->setEnabled(true);
    g->show();
}

} // namespace zeko::accounting
