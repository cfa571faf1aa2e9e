/*
 * Draws the points of a cost query as horizontal bars, columns or lines, adds a fitted line to
 * each series, and prints the result. carrega must come first: it reads the points into pontos_
 * and has desenha build the chart. The kind buttons go through defineTipo, which changes tipo_ and
 * runs desenha again on the same points without a new read. desenha rebuilds series and axes from
 * nothing each time, so the chart holds no state of its own between drawings. imagem renders that
 * chart at another size for imprime, which a double-click starts, and desenhadas reads the drawn
 * values back out of the chart.
 */
#include "accounting/costs/frmGrafGestao.h"

#include "common/MostraErro.h"
#include "common/ui/Impressora.h"
#include "platform/print/PrinterImage.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/Textos.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace zeko::accounting {
namespace {

// Two spellings: the window's own name and one every compiler takes.
const ui::RegisterForm<frmGrafGestao> registro("frmGrafGestao");
const ui::RegisterForm<frmGrafGestao> registroAcentuado("frmGrafGestão");

struct Serie {
    const char* legenda;
    QColor cor;
};
// Light blue, yellow and green, as the suite's charts have always shown them.
const Serie Series[] = {{"Debito", QColor(0, 0, 255)}, {"Credito", QColor(255, 255, 0)}, {"Saldo", QColor(0, 128, 0)}};

// The index follows the order of Series: 0 debit, 1 credit, anything else the balance. Both must
// change together, or a value gets another series' colour and legend. Bars, lines, fits and the
// axis range all take their values from here, so they share one unit, thousands.
double Valor(const PontoGrafico& p, int serie) {
    return EmMilhares(serie == 0 ? p.debito : serie == 1 ? p.credito
                                                         : p.saldo);
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

} // namespace

frmGrafGestao::frmGrafGestao(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmGrafGestao");
    setFechaComEsc(true);
    chkSaldo = new QCheckBox("Saldo", this);
    chkSaldo->setObjectName("chkSaldo");
    chkSaldo->setToolTip("Selecione para mostrar o Saldo");
    chkSaldo->setChecked(true);
    cmdBarra = Botao(this, "cmdBarra", "Barras", "Grafico de Barras");
    cmdColuna = Botao(this, "cmdColuna", "Colunas", "Grafico de Colunas");
    cmdLinha = Botao(this, "cmdLinha", "Linhas", "Grafico de Linhas");
    cmdFim = Botao(this, "cmdFim", "&Voltar", QString());
    grpConsulta = new QChartView(new QChart(), this);
    grpConsulta->setObjectName("grpConsulta");
    grpConsulta->setToolTip("Imprima clicando duas vezes com o mouse");
    grpConsulta->setRenderHint(QPainter::Antialiasing);
    // A graphics view receives its mouse events on the viewport, so the filter has to sit there to
    // see the double-click.
    grpConsulta->viewport()->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpConsulta, 1);
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkSaldo, cmdBarra, cmdColuna, cmdLinha}) botoes->addWidget(w);
    botoes->addStretch(1);
    botoes->addWidget(cmdFim);
    lay->addLayout(botoes);
    connect(cmdBarra, &QPushButton::clicked, this, [this] { defineTipo(Tipo::Barra); });
    connect(cmdColuna, &QPushButton::clicked, this, [this] { defineTipo(Tipo::Coluna); });
    connect(cmdLinha, &QPushButton::clicked, this, [this] { defineTipo(Tipo::Linha); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    resize(662, 365);
}

QChart* frmGrafGestao::grafico() const { return grpConsulta->chart(); }

// Follows the chart's own series order. Columns with the balance give three "colunas" entries from
// the single bar series and then three "ajuste"; lines give each "linhas" entry followed by its
// "ajuste".
std::vector<frmGrafGestao::SerieDesenhada> frmGrafGestao::desenhadas() const {
    std::vector<SerieDesenhada> l;
    for (QAbstractSeries* s : grafico()->series()) {
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s)) {
            const QString tipo = qobject_cast<QHorizontalBarSeries*>(s) ? "barras" : "colunas";
            for (QBarSet* c : b->barSets()) {
                SerieDesenhada d{tipo, c->label(), {}};
                for (int i = 0; i < c->count(); ++i) d.valores.push_back(c->at(i));
                l.push_back(d);
            }
        } else if (auto* linha = qobject_cast<QLineSeries*>(s)) {
            const bool ajuste = linha->property("ajuste").toBool();
            SerieDesenhada d{ajuste ? "ajuste" : "linhas", linha->name(), {}};
            // With horizontal bars a fitted line is stored as (value, position), so its value is
            // in x; in the other kinds it is in y.
            const bool deitada = tipo_ == Tipo::Barra;
            for (const QPointF& p : linha->points()) d.valores.push_back(deitada && ajuste ? p.x() : p.y());
            l.push_back(d);
        }
    }
    return l;
}

void frmGrafGestao::carrega(db::Database& db, const PedidoGrafico& pedido) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<PontoGrafico> lidos;
    bool leu = true;
    try {
        lidos = PontosGrafico(db, pedido);
    } catch (const std::exception& e) {
        // Override cursors stack, so each restore here needs a matching set. The message appears
        // under the normal cursor, and the wait cursor is put back for the restore at the end of
        // the method to take off.
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        leu = false;
    }
    // A failed read draws nothing: no points of a half result.
    pontos_ = leu ? std::move(lidos) : std::vector<PontoGrafico>();
    const bool suficiente = pontos_.size() >= 2;
    for (QPushButton* b : {cmdBarra, cmdColuna, cmdLinha}) b->setEnabled(suficiente);
    if (suficiente) {
        desenha();
    } else {
        grafico()->removeAllSeries();
        QApplication::restoreOverrideCursor();
        // A failed read has already shown its own error, so this message is kept for a read that
        // worked but brought fewer than two points.
        if (leu) ui::msgBox(u("Dados insuficientes para gerar um grafico"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
}

void frmGrafGestao::defineTipo(Tipo tipo) {
    tipo_ = tipo;
    // Before any points are loaded the kind is only remembered, and the next desenha uses it.
    if (!pontos_.empty()) desenha();
}

// Every series with its fitted line; the balance only while "Saldo" is ticked.
void frmGrafGestao::desenha() {
    QChart* g = grafico();
    // The chart deletes the series it removes, but removing an axis hands it back to the caller,
    // hence the delete below. Without it every change of kind would leak two axes.
    g->removeAllSeries();
    for (QAbstractAxis* a : g->axes()) {
        g->removeAxis(a);
        delete a;
    }
    // The tick is read at drawing time. The balance is the last entry of Series, so leaving it out
    // only shortens the loop.
    const int nSeries = chkSaldo->isChecked() ? 3 : 2;
    const int n = int(pontos_.size());
    QStringList rotulos;
    for (const PontoGrafico& p : pontos_) rotulos << p.rotulo;
    auto* categorias = new QBarCategoryAxis;
    categorias->append(rotulos);
    auto* valores = new QValueAxis;
    valores->setLabelFormat("%.1f");
    const bool deitado = tipo_ == Tipo::Barra;
    g->addAxis(categorias, deitado ? Qt::AlignLeft : Qt::AlignBottom);
    g->addAxis(valores, deitado ? Qt::AlignBottom : Qt::AlignLeft);
    // Both limits start at zero, so the value axis includes zero even when all the values lie on
    // one side of it.
    double menor = 0, maior = 0;
    auto abrange = [&](double v) {
        menor = std::min(menor, v);
        maior = std::max(maior, v);
    };
    QAbstractBarSeries* barras = nullptr;
    if (tipo_ != Tipo::Linha) {
        barras = deitado ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                         : static_cast<QAbstractBarSeries*>(new QBarSeries);
        // A series can only be attached to axes once it is in the same chart, so adding comes
        // before attaching, here and for the lines below.
        g->addSeries(barras);
        barras->attachAxis(categorias);
        barras->attachAxis(valores);
    }
    std::vector<QLineSeries*> ajustes;
    for (int s = 0; s < nSeries; ++s) {
        std::vector<double> v;
        for (const PontoGrafico& p : pontos_) v.push_back(Valor(p, s));
        for (double x : v) abrange(x);
        const QString legenda = QString::fromLatin1(Series[s].legenda);
        if (barras) {
            auto* conjunto = new QBarSet(legenda);
            for (double x : v) *conjunto << x;
            conjunto->setColor(Series[s].cor);
            barras->append(conjunto);
        } else {
            auto* linha = new QLineSeries;
            linha->setName(legenda);
            for (int i = 0; i < n; ++i) linha->append(i, v[size_t(i)]);
            linha->setPen(QPen(Series[s].cor, 2));
            g->addSeries(linha);
            linha->attachAxis(categorias);
            linha->attachAxis(valores);
        }
        // The fit counts points from 1 while the category axis places them from 0: with three
        // points the line is evaluated at 1, 2 and 3 and drawn at 0, 1 and 2.
        const RetaAjustada reta = AjustaReta(v);
        auto* ajuste = new QLineSeries;
        ajuste->setProperty("ajuste", true);
        ajuste->setName(legenda + " (tendência)");
        for (int i = 0; i < n; ++i) {
            const double y = reta.em(i + 1);
            // The fitted line may go beyond the data, so it counts towards the axis range too.
            abrange(y);
            deitado ? ajuste->append(y, i) : ajuste->append(i, y);
        }
        ajuste->setPen(QPen(Series[s].cor.darker(150), 1, Qt::DashLine));
        g->addSeries(ajuste);
        ajuste->attachAxis(categorias);
        ajuste->attachAxis(valores);
        ajustes.push_back(ajuste);
    }
    // Hides the fitted lines from the legend, which then names each series once. Markers exist
    // only for series already in the chart, so this waits until all are added.
    for (QLineSeries* a : ajustes)
        for (QLegendMarker* m : g->legend()->markers(a)) m->setVisible(false);
    // Five per cent of the span, at least 1. From -20 to 80 the margin is 5 and the range -25 to
    // 85; from 0 to 10 it is 1 and the range 0 to 11, as the lower end gets a margin only below
    // zero. applyNiceNumbers may then round the range.
    const double folga = std::max(1.0, (maior - menor) * 0.05);
    valores->setRange(menor < 0 ? menor - folga : 0, maior + folga);
    valores->applyNiceNumbers();
    g->legend()->setVisible(true);
    g->legend()->setAlignment(Qt::AlignBottom);
    grpConsulta->setVisible(true);
}

// Laid out at the picture's size for the drawing, then back to the window's.
QImage frmGrafGestao::imagem(QSize tamanho, qreal escala) {
    QChart* g = grafico();
    const QRectF antes = g->geometry();
    g->setGeometry(QRectF(antes.topLeft(), QSizeF(tamanho)));
    // Applies the new size at once; otherwise the layout would wait for the event loop and the
    // picture would show the old arrangement.
    if (g->layout()) g->layout()->activate();
    // The pixel ratio lets the painter work in units of tamanho: 1200 by 600 at scale 2 gives 2400
    // by 1200 pixels with the same layout.
    QImage img(tamanho * escala, QImage::Format_ARGB32);
    img.setDevicePixelRatio(escala);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is returned.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        grpConsulta->scene()->render(&p, QRectF(QPointF(0, 0), QSizeF(tamanho)), g->geometry());
    }
    g->setGeometry(antes);
    if (g->layout()) g->layout()->activate();
    return img;
}

bool frmGrafGestao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grpConsulta->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        imprime();
        return true;
    }
    return ui::FormBase::eventFilter(objeto, evento);
}

// The picture across the printable width, half its height high, a quarter
// of the height from the top.
void frmGrafGestao::imprime() {
    if (!ui::TelaOptImp().mostra()) return;
    QApplication::processEvents();
    if (!ui::ConfiguraImpressora(ui::OrientacaoRetrato)) return;
    try {
        print::Printer& p = ui::Impressora();
        // Not every printer object can take pictures. One that can't raises an error here, which
        // ends in the catch below like any other printing failure and discards the job.
        auto* figura = dynamic_cast<print::ImagePrinter*>(&p);
        if (!figura) throw std::runtime_error("A impressora escolhida não imprime figuras.");
        // The picture takes the proportions of this area: a width of 200 and a page height of 280
        // give a height of 140, so 1200 by 840, rendered at twice that. The minimum of 1 below
        // keeps a zero width out of the division.
        const double largura = p.scaleWidth(), altura = p.scaleHeight() / 2;
        // Drawn at the chart's proportions, sharp enough for paper.
        const QSize tamanho(1200, int(1200 * altura / std::max(1.0, largura)));
        figura->drawImage(p.currentX, p.scaleHeight() / 4, largura, altura, imagem(tamanho, 2));
        ui::ReiniciaImpressora();
    } catch (const std::exception& e) {
        ui::DescartaImpressora();
        MostraErro(e);
    }
}

} // namespace zeko::accounting
