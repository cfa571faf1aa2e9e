#include "accounting/queries/frmConsHist.h"

#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConsHist> registro("frmConsHist");

} // namespace

frmConsHist::frmConsHist(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmConsHist");
    setFechaComEsc(true);
    auto* lay = new QVBoxLayout(this);
    cmdFim = new QPushButton("&Voltar", this);
    cmdFim->setObjectName("cmdFim");
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setFixedRows(0);
    lay->addWidget(grdconsulta);
    lay->addWidget(cmdFim, 0, Qt::AlignRight);
    setTabOrder(cmdFim, grdconsulta);
    cmdFim->installEventFilter(this);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    resize(600, 300);
}

void frmConsHist::Mostra(const PedidoHistoricos& pedido) {
    QPointer<frmConsHist> f = new frmConsHist;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->definePedido(pedido);
    f->exibeModal();
}

void frmConsHist::definePedido(const PedidoHistoricos& pedido) {
    pedido_ = pedido;
    setWindowTitle(pedido.titulo);
    gradePendente_ = true;
}

void frmConsHist::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        if (isWindow()) move((r.width() - width()) / 8, (r.height() - height()) / 2);
    }
    cmdFim->setFocus();
    carregaHistoricos();
}

bool frmConsHist::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == cmdFim && evento->type() == QEvent::FocusIn) carregaHistoricos();
    return ui::FormBase::eventFilter(alvo, evento);
}

void frmConsHist::carregaHistoricos() {
    if (!gradePendente_) return;
    gradePendente_ = false;
    QStringList textos;
    try {
        textos = LeHistoricos(banco(), pedido_);
    } catch (const std::exception& e) {
        grdconsulta->setRows(1);
        MostraErro(e);
        gradePendente_ = true;
        return;
    }
    ui::FlexGrid* g = grdconsulta;
    g->hide();
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(1);
    // The texts, then one empty row (two when there is none).
    g->setRows(std::max<int>(1, int(textos.size())) + 1);
    int largura = 0;
    for (int i = 0; i < textos.size(); ++i) {
        g->setTextMatrix(i, 0, textos[i]);
        g->setCellAlignment(i, 0, 1);
        largura = std::max(largura, ui::LarguraTextoCelula(this, textos[i]));
    }
    const int disponivel = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    g->setColWidth(0, std::max(largura, disponivel));
    g->setRow(1);
    g->setCol(0);
    g->setEnabled(true);
    g->show();
}

} // namespace zeko::accounting
