#include "accounting/queries/frmGridLancCtb.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmGridLancCtb> registro("frmGridLancCtb");

QLabel* total(QWidget* pai, const char* nome) {
    auto* l = new QLabel("0", pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmGridLancCtb::frmGridLancCtb(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmGridLancCtb");
    setFechaComEsc(true);
    auto* lay = new QGridLayout(this);
    cmdFim = new QPushButton("&Cancelar", this);
    cmdFim->setObjectName("cmdFim");
    grdConsLancCtb = new ui::FlexGrid(this);
    grdConsLancCtb->setObjectName("grdConsLancCtb");
    txtTotalDebEfe = total(this, "txtTotalDebEfe");
    txtTotalCreEfe = total(this, "txtTotalCreEfe");
    txtTotalDebAEfe = total(this, "txtTotalDebAEfe");
    txtTotalCreAEfe = total(this, "txtTotalCreAEfe");
    txtTotalDeb = total(this, "txtTotalDeb");
    txtTotalCre = total(this, "txtTotalCre");
    lay->addWidget(grdConsLancCtb, 0, 0, 1, 7);
    auto* lblTotal = new QLabel("Efetivado", this);
    lblTotal->setObjectName("lblTotal");
    auto* lblAEfetivar = new QLabel("A Efetivar", this);
    lblAEfetivar->setObjectName("lblAEfetivar");
    lblAEfetivar->setStyleSheet("color: rgb(192, 0, 0);");
    txtTotalDebAEfe->setStyleSheet("color: rgb(192, 0, 0);");
    txtTotalCreAEfe->setStyleSheet("color: rgb(192, 0, 0);");
    auto* lblTotalGeral = new QLabel("Total", this);
    lblTotalGeral->setObjectName("lblTotalGeral");
    int coluna = 0;
    for (auto [rotulo, deb, cre] : {std::tuple{lblTotal, txtTotalDebEfe, txtTotalCreEfe},
                                    std::tuple{lblAEfetivar, txtTotalDebAEfe, txtTotalCreAEfe},
                                    std::tuple{lblTotalGeral, txtTotalDeb, txtTotalCre}}) {
        lay->addWidget(rotulo, 1, coluna, 1, 2);
        lay->addWidget(new QLabel(QString::fromUtf8("Débito"), this), 2, coluna);
        lay->addWidget(new QLabel(QString::fromUtf8("Crédito"), this), 2, coluna + 1);
        lay->addWidget(deb, 3, coluna);
        lay->addWidget(cre, 3, coluna + 1);
        coluna += 2;
    }
    lay->addWidget(cmdFim, 3, 6);
    setTabOrder(cmdFim, grdConsLancCtb);
    cmdFim->installEventFilter(this);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    resize(900, 500);
}

void frmGridLancCtb::Mostra(const PedidoLancamentos& pedido) {
    QPointer<frmGridLancCtb> f = new frmGridLancCtb;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->definePedido(pedido);
    f->exibeModal();
}

void frmGridLancCtb::definePedido(const PedidoLancamentos& pedido) {
    pedido_ = pedido;
    setWindowTitle(pedido.titulo);
    gradePendente_ = true;
}

void frmGridLancCtb::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        if (isWindow()) move((r.width() - width()) / 8, (r.height() - height()) / 8);
    }
    cmdFim->setFocus();
    carregaLancamentos();
}

bool frmGridLancCtb::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == cmdFim && evento->type() == QEvent::FocusIn) carregaLancamentos();
    return ui::FormBase::eventFilter(alvo, evento);
}

bool frmGridLancCtb::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F2) {
        if (controle == grdConsLancCtb) ui::CopiaGradeAreaTransferencia(*grdConsLancCtb);
        return true;
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

void frmGridLancCtb::carregaLancamentos() {
    if (!gradePendente_) return;
    gradePendente_ = false; // a focus change while the box is up must not start a second fill
    LancamentosLidos lidos;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lidos = LeLancamentos(banco(), pedido_);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // Nothing half read is shown; the next focus on "&Cancelar" tries again.
        grdConsLancCtb->setRows(1);
        MostraErro(e);
        gradePendente_ = true;
        return;
    }
    ui::FlexGrid* g = grdConsLancCtb;
    g->hide();
    g->setRows(1);
    g->setCols(5);
    g->setFormatString(QString::fromUtf8("<Data|<Histórico|>Débito|>Crédito|^Efetivado em"));
    g->setRows(1 + std::max<int>(1, int(lidos.linhas.size())));
    const int alinhamentos[5] = {1, 1, 7, 7, 1};
    int larguras[5];
    const QStringList titulos = TitulosLancamentos();
    for (int c = 0; c < 5; ++c) larguras[c] = ui::LarguraTextoCelula(this, titulos[c]);
    for (size_t i = 0; i < lidos.linhas.size(); ++i) {
        const QStringList& l = lidos.linhas[i];
        for (int c = 0; c < 5; ++c) {
            if (l[c].isEmpty()) continue;
            g->setTextMatrix(int(i) + 1, c, l[c]);
            g->setCellAlignment(int(i) + 1, c, alinhamentos[c]);
            larguras[c] = std::max(larguras[c], ui::LarguraTextoCelula(this, l[c]));
        }
    }
    int soma = 0;
    for (int c = 0; c < 5; ++c) soma += larguras[c];
    const int disponivel = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    if (soma < disponivel) larguras[1] += disponivel - soma;
    for (int c = 0; c < 5; ++c) g->setColWidth(c, larguras[c]);
    g->setFixedRows(1);
    g->setRow(1);
    g->setCol(0);
    g->setEnabled(true);
    g->show();
    const TotaisLancamentos& t = lidos.totais;
    txtTotalDebEfe->setText(FormataValor(t.debitoEfetivado));
    txtTotalCreEfe->setText(FormataValor(t.creditoEfetivado));
    txtTotalDebAEfe->setText(FormataValor(t.debitoAEfetivar));
    txtTotalCreAEfe->setText(FormataValor(t.creditoAEfetivar));
    txtTotalDeb->setText(FormataValor(t.debito));
    txtTotalCre->setText(FormataValor(t.credito));
}

} // namespace zeko::accounting
