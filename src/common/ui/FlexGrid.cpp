#include "common/ui/FlexGrid.h"

#include "common/Erro.h"
#include "common/OrdemTexto.h"
#include "common/ui/BarraGrade.h"
#include "common/ui/ModeloGrade.h"
#include "common/ui/PaginasConsulta.h"

#include <QApplication>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QTextLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace zeko::ui {
namespace {

constexpr int AlinhamentoGeral = ModeloGrade::AlinhamentoGeral;

std::optional<double> numeroDe(QStringView texto) {
    const QStringView t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    static const QLocale c = QLocale::c();
    bool ok = false;
    double v = brasil.toDouble(t, &ok);
    if (!ok) v = c.toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// -1, 0, 1 by the grid's sort code, ascending sense; `na` and `nb` the texts
// read as numbers (the generic and numeric codes).
// Two texts by their characters' code points (a surrogate pair after every
// character of the basic plane), as the statements compare the keys.
int porCaracteres(QStringView a, QStringView b) {
    const auto ponto = [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF ? u + 0x2000 : (u >= 0xE000 ? u - 0x800 : u); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return ponto(a[i].unicode()) < ponto(b[i].unicode()) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Texts in the reader's order (common/OrdemTexto.h): by their keys, then by
// the texts themselves, so that the sort is the listings' on both databases.
int comparaTextos(QStringView a, QStringView b, QStringView ka, QStringView kb) {
    const int k = porCaracteres(ka, kb);
    return k != 0 ? k : porCaracteres(a, b);
}

int compara(QStringView a, QStringView b, QStringView ka, QStringView kb, const std::optional<double>& na,
            const std::optional<double>& nb, int code) {
    switch ((code + 1) / 2) {
    case 1: // generic: numbers as numbers, before text
        if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        if (na) return -1;
        if (nb) return 1;
        return comparaTextos(a, b, ka, kb);
    case 2: { // numeric: text reads as zero
        const double va = na.value_or(0), vb = nb.value_or(0);
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
    case 3: return a.compare(b, Qt::CaseInsensitive);
    default: return comparaTextos(a, b, ka, kb);
    }
}

// What a cell's layout depends on: its text, font, width, alignment and
// direction, and the device's resolution and pixel density.
struct Disposicao {
    QString texto;
    QFont fonte;
    int largura;
    int alinhamento;
    int direcao;
    int dpi;
    qreal densidade;
    bool operator==(const Disposicao&) const = default;
    friend size_t qHash(const Disposicao& d, size_t semente) {
        return qHashMulti(semente, d.texto, d.fonte, d.largura, d.alinhamento, d.direcao, d.dpi, d.densidade);
    }
};

// A cell's text laid out on its line, and the pixels its glyphs may touch
// (from where the layout is drawn).
struct Disposto {
    Disposto(const QString& texto, const QFont& fonte) : layout(texto, fonte) {}
    QTextLayout layout;
    QRectF tinta;
};

// Kept for every grid of the program, and gone when the application ends,
// before its fonts (which they hold) go; a later application starts with none.
template <typename Valor>
class DoPrograma : public Valor {
public:
    static DoPrograma& instancia() {
        if (!programa_) {
            programa_ = new DoPrograma;
            qAddPostRoutine([] {
                delete programa_;
                programa_ = nullptr;
            });
        }
        return *programa_;
    }

private:
    static inline DoPrograma* programa_ = nullptr;
};

// The cells' layouts.
using Dispostos = DoPrograma<QHash<Disposicao, std::shared_ptr<Disposto>>>;

// Cells keep the text as stored (a CHAR column's padding included) for the code
// that reads them back; the padding is never shown.
class DelegadoSemBrancos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale& local) const override {
        QString t = QStyledItemDelegate::displayText(valor, local);
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == ' ') --n;
        t.truncate(n);
        return t;
    }

    // The toolkit's own drawing of a cell, but its text laid out once: the
    // style lays it out once to see whether it must be elided and again to
    // draw it, and that is most of a grid's paint.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* w = opt.widget;
        const QStyle* st = w ? w->style() : QApplication::style();
        if (opt.text.isEmpty() || (opt.features & QStyleOptionViewItem::WrapText) ||
            (opt.state & QStyle::State_Editing))
            return st->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        // The text's place does not depend on the text: asked without it, the style does not measure it.
        const QString texto = std::exchange(opt.text, QString());
        const int margem = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect linha = lugarDoTexto(opt, st, w).adjusted(margem, 0, -margem, 0);
        const Disposto& disposicao = disposto(texto, opt, linha.width(), p->device());
        const QTextLayout& layout = disposicao.layout;
        const QTextLine l = layout.lineAt(0);
        // A text wider than its column (one set narrower by hand) is elided, and
        // one of several lines broken: the style's own way.
        if (l.naturalTextWidth() > linha.width() || l.textLength() < texto.size()) {
            opt.text = texto;
            return st->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        }
        if (FundoSimples(opt, st)) {
            // What the style's item drawing does for such a cell: its background, if it has one.
            if (opt.backgroundBrush.style() != Qt::NoBrush) {
                const QPointF origem = p->brushOrigin();
                p->setBrushOrigin(opt.rect.topLeft());
                p->fillRect(opt.rect, opt.backgroundBrush);
                p->setBrushOrigin(origem);
            }
        } else {
            st->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        }
        QPalette::ColorGroup grupo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (grupo == QPalette::Normal && !(opt.state & QStyle::State_Active)) grupo = QPalette::Inactive;
        const QColor cor =
            opt.palette.color(grupo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect posicao = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                  layout.boundingRect().size().toSize(), linha);
        const QPointF origem(linha.x(), posicao.top());
        // The style clips a cell's text to the cell: a text whose glyphs stay
        // inside it draws the same pixels without the clip.
        if (QRectF(opt.rect).contains(disposicao.tinta.translated(origem))) {
            const QPen antes = p->pen();
            p->setPen(cor);
            layout.draw(p, origem);
            p->setPen(antes);
            return;
        }
        p->save();
        p->setClipRect(opt.rect);
        p->setPen(cor);
        layout.draw(p, origem);
        p->restore();
    }

private:
    // A cell of the toolkit's own style with no selection, focus frame, check or
    // icon: the style's item drawing only fills its background brush. Any other
    // style, or cell, goes through the style.
    static bool FundoSimples(const QStyleOptionViewItem& opt, const QStyle* st) {
        constexpr auto marcas = QStyle::State_Selected | QStyle::State_HasFocus;
        constexpr auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        return !(opt.state & marcas) && !(opt.features & extras) &&
               std::strcmp(st->metaObject()->className(), "QFusionStyle") == 0;
    }

    // Where the style puts a cell's text (asked without it). A column's cells
    // are alike but for their place, so each look is asked once and moved.
    struct AspectoDaCelula {
        QSize tamanho;
        int estado, recursos, posicaoIcone, alinhamentoIcone, alinhamento, direcao, marca;
        QSize icone;
        bool temIcone;
        QFont fonte;
        const QStyle* estilo;
        bool operator==(const AspectoDaCelula&) const = default;
        friend size_t qHash(const AspectoDaCelula& a, size_t semente) {
            return qHashMulti(semente, a.tamanho.width(), a.tamanho.height(), a.estado, a.recursos, a.alinhamento,
                              a.fonte, a.estilo);
        }
    };
    QRect lugarDoTexto(const QStyleOptionViewItem& opt, const QStyle* st, const QWidget* w) const {
        AspectoDaCelula chave{opt.rect.size(),
                              int(opt.state),
                              int(opt.features),
                              int(opt.decorationPosition),
                              int(opt.decorationAlignment),
                              int(opt.displayAlignment),
                              int(opt.direction),
                              int(opt.checkState),
                              opt.decorationSize,
                              !opt.icon.isNull(),
                              opt.font,
                              st};
        // Kept for the program (a fresh grid finds its cells' places), for the style they were asked of.
        Lugares& lugares = Lugares::instancia();
        if (lugares.estilo != st) {
            lugares.porAspecto.clear();
            lugares.estilo = const_cast<QStyle*>(st);
        }
        if (const auto it = lugares.porAspecto.constFind(chave); it != lugares.porAspecto.cend())
            return it->translated(opt.rect.topLeft());
        const QRect r = st->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        if (lugares.porAspecto.size() >= 256) lugares.porAspecto.clear();
        lugares.porAspecto.insert(std::move(chave), r.translated(-opt.rect.topLeft()));
        return r;
    }
    struct LugaresDoEstilo {
        QPointer<QStyle> estilo;
        QHash<AspectoDaCelula, QRect> porAspecto;
    };
    using Lugares = DoPrograma<LugaresDoEstilo>;

    // The text laid out on one line of that width. Codes, dates, signs and
    // flags repeat down a column, from one paint to the next and from one grid
    // to the next (a picker opened again shows the same chart): each is laid
    // out and shaped once and drawn again from its glyphs (a layout that keeps
    // none shapes its text again on every draw).
    static const Disposto& disposto(const QString& texto, const QStyleOptionViewItem& opt, int largura,
                                    const QPaintDevice* dispositivo) {
        const Qt::Alignment alinhamento = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        Disposicao chave{texto,
                         opt.font,
                         largura,
                         int(alinhamento),
                         int(opt.direction),
                         dispositivo ? dispositivo->logicalDpiY() : 0,
                         dispositivo ? dispositivo->devicePixelRatio() : 1.0};
        Dispostos& dispostos = Dispostos::instancia();
        if (const auto it = dispostos.constFind(chave); it != dispostos.cend()) return **it;
        // Bounded: a long scroll over distinct texts never holds more than this
        // many (a few screens' cells, each with its glyphs).
        if (dispostos.size() >= 2048) dispostos.clear();
        auto d = std::make_shared<Disposto>(texto, opt.font);
        QTextLayout* layout = &d->layout;
        layout->setCacheEnabled(true);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::ManualWrap);
        opcao.setTextDirection(opt.direction);
        opcao.setAlignment(alinhamento);
        layout->setTextOption(opcao);
        layout->beginLayout();
        QTextLine l = layout->createLine();
        l.setLineWidth(largura);
        l.setPosition(QPointF(0, 0));
        layout->endLayout();
        // The glyphs' ink where the line draws them, from the layout's own
        // glyphs (the text is not shaped again), a pixel more each way for their
        // smoothed edges.
        QRectF tinta;
        for (const QGlyphRun& trecho : layout->glyphRuns()) {
            const QRawFont fonte = trecho.rawFont();
            const QList<quint32> glifos = trecho.glyphIndexes();
            const QList<QPointF> lugares = trecho.positions();
            for (qsizetype k = 0; k < std::min(glifos.size(), lugares.size()); ++k)
                tinta |= fonte.boundingRect(glifos[k]).translated(lugares[k]);
        }
        d->tinta = tinta.adjusted(-1, -1, 1, 1);
        return **dispostos.insert(std::move(chave), std::move(d));
    }
};

} // namespace

Qt::Alignment AlinhamentoQt(int codigo, const QString& texto) { return AlinhamentoQt(codigo, QStringView(texto)); }

Qt::Alignment AlinhamentoQt(int codigo, QStringView texto) {
    if (codigo < 0 || codigo > 8) {
        const bool numero = numeroDe(texto).has_value();
        return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[codigo / 3] | v[codigo % 3];
}

// A cell seen as an item: what is read or written through it is the grid's
// cell at that place.
class FlexGrid::ItemCelula : public QTableWidgetItem {
public:
    ItemCelula(ModeloGrade* modelo, int linha, int coluna) : modelo_(modelo), linha_(linha), coluna_(coluna) {}
    QVariant data(int papel) const override {
        if (linha_ >= modelo_->rowCount() || coluna_ >= modelo_->columnCount()) return {};
        return modelo_->data(modelo_->index(linha_, coluna_), papel);
    }
    void setData(int papel, const QVariant& valor) override {
        modelo_->setData(modelo_->index(linha_, coluna_), valor, papel);
    }

private:
    ModeloGrade* modelo_;
    int linha_, coluna_;
};

// A view of the grid's own cells over a corner of its viewport: it draws what
// the grid's model and selection hold, while the grid takes the mouse (it is
// transparent to it) and scrolls it.
class FlexGrid::VistaFixa : public QTableView {
public:
    explicit VistaFixa(FlexGrid* grade) : QTableView(grade->viewport()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAutoScroll(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setWordWrap(false);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setModel(grade->model());
        setSelectionModel(grade->selectionModel());
        setItemDelegate(grade->itemDelegate());
    }
    // Scrolled only by the grid.
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new ModeloGrade(this)) {
    // Bars that keep their picture; the view's own links to its bars go with them.
    setHorizontalScrollBar(new BarraGrade(Qt::Horizontal));
    setVerticalScrollBar(new BarraGrade(Qt::Vertical));
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &FlexGrid::horizontalScrollbarAction);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &FlexGrid::verticalScrollbarAction);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::horizontalScrollbarValueChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::verticalScrollbarValueChanged);
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setItemDelegate(new DelegadoSemBrancos(this));
    model_->defineFundoFixas(palette().button());
    escolheLinhas();
    setRows(2);
    setCols(2);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { fromQtSelection(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (mergeCells_) scheduleMerges();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { fromQtSelection(); });
    for (QScrollBar* b : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(b, &QScrollBar::valueChanged, this, &FlexGrid::atualizaFixas);
        connect(b, &QScrollBar::rangeChanged, this, &FlexGrid::atualizaFixas);
    }
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::atualizaFixas);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int linha) {
        if (linha < fixedRows_ || fixedCols_ > 0) atualizaFixas();
    });
}

int FlexGrid::alturaFixa() const {
    int altura = 0;
    for (int r = 0; r < std::min(fixedRows_, model_->rowCount()); ++r) altura += rowHeight(r);
    return altura;
}

int FlexGrid::larguraFixa() const {
    int largura = 0;
    for (int c = 0; c < std::min(fixedCols_, cols()); ++c) largura += columnWidth(c);
    return largura;
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    atualizaFixas();
}

void FlexGrid::atualizaFixas() {
    const int altura = alturaFixa(), largura = larguraFixa();
    const QSize v = viewport()->size();
    // Rows, columns, corner: the corner last, over the other two. Unscrolled, the
    // grid draws them in place itself: a view exists only while it is needed, so
    // that filling a grid feeds no other view.
    const bool rolouLinhas = verticalScrollBar()->value() > verticalScrollBar()->minimum();
    const bool rolouColunas = horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
    const QSize tamanhos[3] = {{v.width(), rolouLinhas ? altura : 0},
                               {rolouColunas ? largura : 0, v.height()},
                               {rolouLinhas && rolouColunas ? largura : 0, altura}};
    for (int i = 0; i < 3; ++i) {
        if (tamanhos[i].isEmpty()) {
            delete std::exchange(fixas_[i], nullptr);
            continue;
        }
        if (!fixas_[i]) {
            fixas_[i] = new VistaFixa(this);
            scheduleMerges(); // the merged cells drawn by the new view too
        }
        VistaFixa* f = fixas_[i];
        f->setHorizontalScrollMode(horizontalScrollMode());
        f->setVerticalScrollMode(verticalScrollMode());
        f->setShowGrid(showGrid());
        f->setGridStyle(showGrid() ? Qt::SolidLine : Qt::NoPen);
        f->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
        f->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        f->horizontalHeader()->setMinimumSectionSize(horizontalHeader()->minimumSectionSize());
        for (int c = 0; c < cols(); ++c) {
            f->setColumnHidden(c, isColumnHidden(c));
            if (!isColumnHidden(c) && f->columnWidth(c) != columnWidth(c)) f->setColumnWidth(c, columnWidth(c));
        }
        for (int r = 0; r < std::min(fixedRows_, model_->rowCount()); ++r)
            if (f->rowHeight(r) != rowHeight(r)) f->setRowHeight(r, rowHeight(r));
        f->setGeometry(QRect(QPoint(0, 0), tamanhos[i]));
        f->show();
        f->raise();
        // The rows scroll sideways with the grid, the columns up and down.
        const auto segue = [](QScrollBar* dela, const QScrollBar* da) {
            dela->setRange(da->minimum(), da->maximum());
            dela->setValue(da->value());
        };
        if (i == 0) segue(f->horizontalScrollBar(), horizontalScrollBar());
        else f->horizontalScrollBar()->setValue(0);
        if (i == 1) segue(f->verticalScrollBar(), verticalScrollBar());
        else f->verticalScrollBar()->setValue(0);
    }
}

QModelIndex FlexGrid::indexAt(const QPoint& ponto) const {
    int linha = -1, coluna = -1;
    for (int r = 0, y = 0; r < std::min(fixedRows_, model_->rowCount()) && linha < 0; y += rowHeight(r), ++r)
        if (ponto.y() >= y && ponto.y() < y + rowHeight(r)) linha = r;
    for (int c = 0, x = 0; c < std::min(fixedCols_, cols()) && coluna < 0; x += columnWidth(c), ++c)
        if (ponto.x() >= x && ponto.x() < x + columnWidth(c)) coluna = c;
    const QModelIndex rolada = QTableView::indexAt(ponto);
    if (linha < 0 && coluna < 0) return rolada;
    if (linha < 0) linha = rolada.row();
    if (coluna < 0) coluna = rolada.column();
    return linha < 0 || coluna < 0 ? QModelIndex() : model_->index(linha, coluna);
}

void FlexGrid::scrollTo(const QModelIndex& indice, ScrollHint dica) {
    QTableView::scrollTo(indice, dica);
    if (!indice.isValid()) return;
    // Back up until the cell lies below the fixed rows and right of the fixed columns.
    const auto descobre = [](QScrollBar* barra, bool porPixel, const std::function<int()>& falta) {
        for (int f = falta(); f > 0 && barra->value() > barra->minimum(); f = falta()) {
            const int antes = barra->value();
            barra->setValue(porPixel ? antes - f : antes - 1);
            if (barra->value() == antes) break;
        }
    };
    if (indice.row() >= fixedRows_)
        descobre(verticalScrollBar(), verticalScrollMode() == ScrollPerPixel,
                 [this, r = indice.row()] { return alturaFixa() - rowViewportPosition(r); });
    if (indice.column() >= fixedCols_)
        descobre(horizontalScrollBar(), horizontalScrollMode() == ScrollPerPixel,
                 [this, c = indice.column()] { return larguraFixa() - columnViewportPosition(c); });
}

FlexGrid::~FlexGrid() = default;

// The view strokes its solid grid lines a pixel at a time: a tenth of a
// fresh list's paint. The same pixels are filled as spans, where the view puts
// them; merged cells, a right-to-left grid and a style that draws the first
// lines too keep the view's own drawing. Chosen when one of those changes,
// never in a paint: a change of the view's line style paints it again.
void FlexGrid::escolheLinhas() {
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    const bool proprias = !spans_ && isLeftToRight() &&
                          !style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &opcao, this);
    setGridStyle(proprias ? Qt::NoPen : Qt::SolidLine);
}

void FlexGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (showGrid() && gridStyle() == Qt::NoPen) desenhaLinhas(event->region());
}

void FlexGrid::desenhaLinhas(const QRegion& regiao) {
    const QHeaderView* vertical = verticalHeader();
    const QHeaderView* horizontal = horizontalHeader();
    if (horizontal->count() == 0 || vertical->count() == 0) return;
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    const QColor cor = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &opcao, this)));
    const int xFim = horizontal->length() - horizontal->offset() - 1;
    const int yFim = vertical->length() - vertical->offset() - 1;
    QPainter p(viewport());
    for (QRect area : regiao) {
        area.setBottom(std::min(area.bottom(), yFim));
        area.setRight(std::min(area.right(), xFim));
        if (!area.isValid()) continue;
        int esquerda = horizontal->visualIndexAt(area.left());
        int direita = horizontal->visualIndexAt(area.right());
        if (esquerda == -1) esquerda = 0;
        if (direita == -1) direita = horizontal->count() - 1;
        int baixo = vertical->visualIndexAt(area.bottom());
        if (baixo == -1) baixo = vertical->count() - 1;
        const int topo = vertical->visualIndexAt(area.top());
        if (topo == -1 || topo > baixo) continue;
        while (vertical->isSectionHidden(vertical->logicalIndex(baixo))) --baixo;
        for (int v = topo; v <= baixo; ++v) {
            const int linha = vertical->logicalIndex(v);
            if (vertical->isSectionHidden(linha)) continue;
            const int y = rowViewportPosition(linha) + rowHeight(linha) - 1;
            p.fillRect(QRect(QPoint(area.left(), y), QPoint(area.right(), y)), cor);
        }
        for (int h = esquerda; h <= direita; ++h) {
            const int coluna = horizontal->logicalIndex(h);
            if (horizontal->isSectionHidden(coluna)) continue;
            const int x = columnViewportPosition(coluna) + columnWidth(coluna) - 1;
            p.fillRect(QRect(QPoint(x, area.top()), QPoint(x, area.bottom())), cor);
        }
    }
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange) escolheLinhas();
    if (event->type() == QEvent::PaletteChange) model_->defineFundoFixas(palette().button());
}

double FlexGrid::twipsPerPixel() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// The rows of a result still being read come in before the grid is
// counted or addressed past the rows read: callers see the whole result.
int FlexGrid::rows() const {
    model_->lePendentes();
    return model_->rowCount();
}
int FlexGrid::cols() const { return model_->columnCount(); }

void FlexGrid::check(int row, int col) const {
    if (model_->naPassagem(row)) {
        if (col < 0 || col >= cols()) throw ErroExecucao(30010, objectName());
        return;
    }
    if (row >= model_->rowCount()) model_->lePendentes(row + 1);
    if (row < 0 || row >= model_->rowCount()) throw ErroExecucao(30009, objectName());
    if (col < 0 || col >= cols()) throw ErroExecucao(30010, objectName());
}

void FlexGrid::setRows(int n) {
    // A grid emptied forgets the rows still to come; any other count is
    // taken against the whole result.
    if (n <= 0) model_->definePendentes(nullptr);
    else model_->lePendentes();
    model_->defineLinhas(n);
    row_ = std::min(row_, std::max(0, n - 1));
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    scheduleMerges();
}

void FlexGrid::removeRow(int row) {
    check(row, 0);
    model_->lePendentes();
    model_->retiraLinha(row);
    const int n = model_->rowCount();
    row_ = std::min(row_, std::max(0, n - 1));
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    scheduleMerges();
}

void FlexGrid::setCols(int n) {
    const int old = cols();
    model_->defineColunas(n);
    widths_.resize(std::max(0, n));
    for (int c = old; c < n; ++c) {
        widths_[c] = -1;
        setColumnHidden(c, false);
    }
    col_ = std::min(col_, std::max(0, n - 1));
    colSel_ = std::min(colSel_, std::max(0, n - 1));
    scheduleMerges();
}

void FlexGrid::setFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    model_->defineFixas(fixedRows_, fixedCols_);
    atualizaFixas();
}

void FlexGrid::setFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    model_->defineFixas(fixedRows_, fixedCols_);
    atualizaFixas();
}

QTableWidgetItem* FlexGrid::item(int row, int col) const {
    if (row >= model_->rowCount()) model_->lePendentes(row + 1);
    if (row < 0 || row >= model_->rowCount() || col < 0 || col >= cols()) return nullptr;
    std::unique_ptr<ItemCelula>& it = items_[(quint64(quint32(row)) << 32) | quint32(col)];
    if (!it) it = std::make_unique<ItemCelula>(model_, row, col);
    it->setFlags(model_->flags(model_->index(row, col)));
    return it.get();
}

QString FlexGrid::textMatrix(int row, int col) const {
    check(row, col);
    return model_->texto(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    check(row, col);
    model_->defineTexto(row, col, text);
    if (mergeCells_) scheduleMerges();
}

int FlexGrid::acrescentaLinhas(int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos) {
    if (colunas <= 0 || textos.isEmpty()) return rows();
    auto bloco = std::make_shared<BlocoLinhas>(colunas);
    qsizetype caracteres = 0;
    for (const QString& t : textos) caracteres += t.size();
    bloco->reserva(int((textos.size() + colunas - 1) / colunas), caracteres);
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (i % colunas == 0) bloco->novaLinha();
        bloco->defineTexto(int(i % colunas), textos[i]);
        if (i < alinhamentos.size()) bloco->defineAlinhamento(int(i % colunas), alinhamentos[i]);
    }
    return AcrescentaBlocos(*this, {bloco});
}

int AcrescentaBlocos(FlexGrid& grade, const BlocosLinhas& blocos) {
    const int primeira = grade.rows();
    for (const auto& b : blocos)
        if (b->linhas() > 0 && b->colunas() > grade.cols()) throw ErroExecucao(30010, grade.objectName());
    // The grid merges the rows as they come (rowsInserted).
    qobject_cast<ModeloGrade*>(grade.model())->acrescenta(blocos);
    return primeira;
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols()) throw ErroExecucao(30010, objectName());
    if (widths_[col] >= 0) return widths_[col];
    return qRound(columnWidth(col) * twipsPerPixel());
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) throw ErroExecucao(30010, objectName());
    widths_[col] = std::max(0, twips);
    setColumnHidden(col, widths_[col] == 0);
    if (widths_[col] > 0) setColumnWidth(col, std::max(1, qRound(widths_[col] / twipsPerPixel())));
    updateGeometry();
}

QSize FlexGrid::sizeHint() const {
    QSize s = QTableView::sizeHint();
    int largura = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c)) largura += columnWidth(c);
    s.setWidth(std::max(s.width(), largura));
    return s;
}

int FlexGrid::colAlignment(int col) const { return model_->alinhamentoColuna(col); }

void FlexGrid::setColAlignment(int col, int code) {
    if (col < 0 || col >= cols()) throw ErroExecucao(30010, objectName());
    model_->defineAlinhamentoColuna(col, code);
}

int FlexGrid::cellAlignment(int row, int col) const {
    check(row, col);
    const int own = model_->alinhamentoProprio(row, col);
    return own >= 0 ? own : colAlignment(col);
}

void FlexGrid::setCellAlignment(int row, int col, int code) {
    check(row, col);
    model_->defineAlinhamento(row, col, code);
}

void FlexGrid::setFormatString(const QString& format) {
    const QStringList heads = format.section(';', 0, 0).split('|');
    setCols(int(heads.size()));
    if (model_->rowCount() < 1) setRows(1);
    const QFontMetrics fm(font());
    for (int c = 0; c < heads.size(); ++c) {
        QString h = heads[c];
        int align = AlinhamentoGeral;
        if (h.startsWith('<')) align = 1;
        else if (h.startsWith('^')) align = 4;
        else if (h.startsWith('>')) align = 7;
        if (align != AlinhamentoGeral) h.remove(0, 1);
        setColAlignment(c, align);
        setTextMatrix(0, c, h);
        setColWidth(c, qRound((fm.horizontalAdvance(h) + 8) * twipsPerPixel()));
    }
}

void FlexGrid::setRow(int r) {
    check(r, col_ < cols() ? col_ : 0);
    row_ = rowSel_ = r;
    toQtSelection();
}

void FlexGrid::setCol(int c) {
    check(row_ < model_->rowCount() ? row_ : 0, c);
    col_ = colSel_ = c;
    toQtSelection();
}

void FlexGrid::setRowSel(int r) {
    check(r, col_ < cols() ? col_ : 0);
    rowSel_ = r;
    toQtSelection();
}

void FlexGrid::setColSel(int c) {
    check(row_ < model_->rowCount() ? row_ : 0, c);
    colSel_ = c;
    toQtSelection();
}

void FlexGrid::toQtSelection() {
    if (model_->rowCount() == 0 || cols() == 0) return;
    syncing_ = true;
    selectionModel()->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model_->index(std::min(row_, rowSel_), std::min(col_, colSel_)),
                                            model_->index(std::max(row_, rowSel_), std::max(col_, colSel_))),
                             QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    emit selChanged();
}

void FlexGrid::fromQtSelection() {
    const QModelIndex atual = currentIndex();
    if (syncing_ || !atual.isValid()) return;
    row_ = atual.row();
    col_ = atual.column();
    rowSel_ = row_;
    colSel_ = col_;
    const QItemSelection ranges = selectionModel()->selection();
    if (!ranges.isEmpty()) {
        const QItemSelectionRange& r = ranges.first();
        if (row_ >= r.top() && row_ <= r.bottom() && col_ >= r.left() && col_ <= r.right()) {
            rowSel_ = row_ == r.top() ? r.bottom() : r.top();
            colSel_ = col_ == r.left() ? r.right() : r.left();
        }
    }
    emit selChanged();
}

void FlexGrid::sort(int code) {
    if (code < 1 || code > 8) return;
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    if (r1 == r2) {
        r1 = fixedRows_;
        r2 = rows() - 1;
    }
    r1 = std::max(r1, fixedRows_);
    if (r2 <= r1) return;
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    std::vector<int> ordem(size_t(r2 - r1 + 1));
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = int(i);
    const bool desc = code % 2 == 0;
    // Each text read as a number once, not at every comparison.
    const size_t nc = size_t(c2 - c1 + 1);
    std::vector<std::optional<double>> numeros;
    if (code <= 4) {
        numeros.resize(ordem.size() * nc);
        for (size_t i = 0; i < ordem.size(); ++i)
            for (size_t c = 0; c < nc; ++c) numeros[i * nc + c] = numeroDe(model_->vista(r1 + int(i), c1 + int(c)));
    }
    // Texts by the reader's order: each cell's key made once too.
    std::vector<QString> chaves;
    if (code <= 2 || code >= 7) {
        chaves.resize(ordem.size() * nc);
        for (size_t i = 0; i < ordem.size(); ++i)
            for (size_t c = 0; c < nc; ++c)
                chaves[i * nc + c] = ChaveOrdem(model_->vista(r1 + int(i), c1 + int(c)).toString());
    }
    const std::optional<double> nenhum;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        for (int c = c1; c <= c2; ++c) {
            const size_t k1 = size_t(a) * nc + size_t(c - c1), k2 = size_t(b) * nc + size_t(c - c1);
            const QStringView ka = chaves.empty() ? QStringView() : QStringView(chaves[k1]);
            const QStringView kb = chaves.empty() ? QStringView() : QStringView(chaves[k2]);
            const int k = compara(model_->vista(r1 + a, c), model_->vista(r1 + b, c), ka, kb,
                                  numeros.empty() ? nenhum : numeros[k1], numeros.empty() ? nenhum : numeros[k2], code);
            if (k != 0) return desc ? k > 0 : k < 0;
        }
        return false;
    });
    model_->reordena(r1, r2, ordem);
    scheduleMerges();
}

void FlexGrid::setMergeCells(int mode) {
    mergeCells_ = mode;
    scheduleMerges();
}

void FlexGrid::setMergeRow(int row, bool merge) {
    if (merge) mergeRows_.insert(row);
    else mergeRows_.remove(row);
    scheduleMerges();
}

void FlexGrid::setMergeCol(int col, bool merge) {
    if (merge) mergeCols_.insert(col);
    else mergeCols_.remove(col);
    scheduleMerges();
}

void FlexGrid::scheduleMerges() {
    if (mergePending_) return;
    mergePending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (mergePending_) applyMerges();
    });
}

void FlexGrid::applyMerges() {
    mergePending_ = false;
    clearSpans();
    for (VistaFixa* f : fixas_)
        if (f) f->clearSpans();
    spans_ = false;
    defineSpans();
    escolheLinhas();
}

void FlexGrid::defineSpans() {
    if (mergeCells_ == 0) return;
    // Over the rows read: those still to come are merged as they arrive.
    const int nr = model_->rowCount(), nc = cols();
    const bool restrictRows = mergeCells_ == 2 || mergeCells_ == 4;
    const bool restrictCols = mergeCells_ == 3 || mergeCells_ == 4;
    // covered: cells already inside a horizontal span; hjoin/vjoin: cell merged with its left/upper neighbour.
    std::vector<std::vector<char>> covered(size_t(nr), std::vector<char>(size_t(nc), 0));
    std::vector<std::vector<char>> hjoin = covered, vjoin = covered;
    for (int r : mergeRows_) {
        if (r < 0 || r >= nr) continue;
        for (int c = 1; c < nc; ++c) {
            const bool igual = model_->vista(r, c) == model_->vista(r, c - 1) && !isColumnHidden(c) &&
                               !isColumnHidden(c - 1);
            hjoin[size_t(r)][size_t(c)] = igual && (!restrictRows || r == 0 || hjoin[size_t(r - 1)][size_t(c)]);
        }
        for (int c = 0; c < nc;) {
            int e = c;
            while (e + 1 < nc && hjoin[size_t(r)][size_t(e + 1)]) ++e;
            if (e > c) {
                juntaCelulas(r, c, 1, e - c + 1);
                spans_ = true;
                for (int k = c; k <= e; ++k) covered[size_t(r)][size_t(k)] = 1;
            }
            c = e + 1;
        }
    }
    for (int c = 0; c < nc; ++c) {
        if (!mergeCols_.contains(c)) continue;
        for (int r = 1; r < nr; ++r) {
            const bool livre = !covered[size_t(r)][size_t(c)] && !covered[size_t(r - 1)][size_t(c)];
            const bool igual = livre && model_->vista(r, c) == model_->vista(r - 1, c);
            vjoin[size_t(r)][size_t(c)] = igual && (!restrictCols || c == 0 || vjoin[size_t(r)][size_t(c - 1)]);
        }
        for (int r = 0; r < nr;) {
            int e = r;
            while (e + 1 < nr && vjoin[size_t(e + 1)][size_t(c)]) ++e;
            if (e > r) {
                juntaCelulas(r, c, e - r + 1, 1);
                spans_ = true;
            }
            r = e + 1;
        }
    }
}

void FlexGrid::juntaCelulas(int linha, int coluna, int linhas, int colunas) {
    setSpan(linha, coluna, linhas, colunas);
    for (VistaFixa* f : fixas_)
        if (f) f->setSpan(linha, coluna, linhas, colunas);
}

void FlexGrid::chooseRowOfFixedCell(int row, int col) {
    if (row < fixedRows_ || col >= fixedCols_ || cols() == 0) return;
    row_ = rowSel_ = row;
    col_ = std::min(fixedCols_, cols() - 1);
    colSel_ = cols() - 1;
    toQtSelection();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex idx = indexAt(event->position().toPoint());
    mouseRow_ = idx.isValid() ? idx.row() : -1;
    mouseCol_ = idx.isValid() ? idx.column() : -1;
    if (!idx.isValid() || !isFixed(idx.row(), idx.column())) {
        QTableView::mousePressEvent(event);
    } else {
        setFocus(Qt::MouseFocusReason);
        chooseRowOfFixedCell(idx.row(), idx.column());
    }
    emit clicked();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // The row label chooses its row like any cell of the row.
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid()) chooseRowOfFixedCell(idx.row(), idx.column());
    emit dblClicked();
}

void FlexGrid::selectCell(int row, int col) {
    check(row, col);
    mouseRow_ = row;
    mouseCol_ = col;
    if (!isFixed(row, col)) {
        row_ = rowSel_ = row;
        col_ = colSel_ = col;
        toQtSelection();
    } else {
        chooseRowOfFixedCell(row, col);
    }
    emit clicked();
}

void FlexGrid::activateCell(int row, int col) {
    selectCell(row, col);
    emit dblClicked();
}

int LinhasLidas(const FlexGrid& g) { return g.model()->rowCount(); }

void PercorreLinhas(FlexGrid& g, int primeira, const std::function<void(int)>& f) {
    auto* m = qobject_cast<ModeloGrade*>(g.model());
    if (!m || !m->temPendentes() || !m->percurso()) {
        for (int r = primeira; r < g.rows(); ++r) f(r);
        return;
    }
    const int lidas = m->rowCount();
    for (int r = primeira; r < lidas; ++r) f(r);
    // The pages after the rows held, each let go before the next is read.
    struct Fim {
        ModeloGrade* m;
        ~Fim() { m->definePassagem(0, nullptr); }
    } fim{m};
    const ModeloGrade::PaginaPassagem le = m->percurso()(lidas);
    int linha = lidas;
    for (bool resta = true; resta;) {
        std::shared_ptr<BlocoLinhas> pagina;
        resta = le(pagina);
        const int n = pagina ? pagina->linhas() : 0;
        m->definePassagem(linha, std::move(pagina));
        for (int i = 0; i < n; ++i)
            if (linha + i >= primeira) f(linha + i);
        linha += n;
    }
}

} // namespace zeko::ui
