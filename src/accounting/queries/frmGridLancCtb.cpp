#include "accounting/queries/frmGridLancCtb.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Sessao.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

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

frmGridLancCtb::frmGridLancCtb(QWidget* parent)
    : ListaModal(parent, "frmGridLancCtb", "grdConsLancCtb", "&Cancelar", 1) {
    auto* lay = new QGridLayout(this);
    txtTotalDebEfe = total(this, "txtTotalDebEfe");
    txtTotalCreEfe = total(this, "txtTotalCreEfe");
    txtTotalDebAEfe = total(this, "txtTotalDebAEfe");
    txtTotalCreAEfe = total(this, "txtTotalCreAEfe");
    txtTotalDeb = total(this, "txtTotalDeb");
    txtTotalCre = total(this, "txtTotalCre");
    lay->addWidget(grade_, 0, 0, 1, 7);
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
    resize(900, 500);
}

void frmGridLancCtb::definePedido(const PedidoLancamentos& pedido) {
    pedido_ = pedido;
    novoPedido(pedido.titulo);
}

bool frmGridLancCtb::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F2) {
        if (controle == grade_) ui::CopiaGradeAreaTransferencia(*grade_);
        return true;
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

void frmGridLancCtb::le() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        lidos_ = LeLancamentos(banco(), pedido_);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void frmGridLancCtb::preenche() {
    const LancamentosLidos& lidos = lidos_;
    ui::FlexGrid* g = grade_;
    g->hide();
    g->setRows(1);
    g->setCols(5);
    g->setFormatString(QString::fromUtf8("<Data|<Histórico|>Débito|>Crédito|^Efetivado em"));
    g->setRows(1 + std::max<int>(1, int(lidos.linhas.size())));
    const int alinhamentos[5] = {ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Direita, ui::alinha::Direita, ui::alinha::Esquerda};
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
