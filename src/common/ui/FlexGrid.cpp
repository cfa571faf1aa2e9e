#include "common/ui/FlexGrid.h"

#include "common/Erro.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace zeko::ui {
namespace {

constexpr int RoleAlign = Qt::UserRole + 1;
constexpr int AlinhamentoGeral = 9;

std::optional<double> numeroDe(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    static const QLocale c = QLocale::c();
    bool ok = false;
    double v = brasil.toDouble(t, &ok);
    if (!ok) v = c.toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// -1, 0, 1 by the grid's sort code, ascending sense.
int compara(const QString& a, const QString& b, int code) {
    switch ((code + 1) / 2) {
    case 1: { // generic: numbers as numbers, before text
        const auto na = numeroDe(a), nb = numeroDe(b);
        if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        if (na) return -1;
        if (nb) return 1;
        return a.compare(b, Qt::CaseSensitive);
    }
    case 2: { // numeric: text reads as zero
        const double va = numeroDe(a).value_or(0), vb = numeroDe(b).value_or(0);
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
    case 3: return a.compare(b, Qt::CaseInsensitive);
    default: return a.compare(b, Qt::CaseSensitive);
    }
}

// A cell written in bulk: its alignment codes live beside the text and its Qt
// alignment is worked out when asked, so that a cell costs its text only. What
// is set on it later (a restyle, an own alignment) is kept as in any cell.
class CelulaLote : public QTableWidgetItem {
public:
    CelulaLote(const QString& texto, int propria, int coluna)
        : QTableWidgetItem(texto), propria_(qint8(propria)), coluna_(qint8(coluna)) {}

    QVariant data(int role) const override {
        QVariant v = QTableWidgetItem::data(role);
        if (v.isValid()) return v;
        if (role == RoleAlign && propria_ >= 0) return int(propria_);
        if (role == Qt::TextAlignmentRole)
            return int(AlinhamentoQt(propria_ >= 0 ? propria_ : coluna_, QTableWidgetItem::data(Qt::DisplayRole).toString()));
        return v;
    }

private:
    qint8 propria_;
    qint8 coluna_;
};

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
};

} // namespace

Qt::Alignment AlinhamentoQt(int codigo, const QString& texto) {
    if (codigo < 0 || codigo > 8) {
        const bool numero = numeroDe(texto).has_value();
        return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[codigo / 3] | v[codigo % 3];
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setItemDelegate(new DelegadoSemBrancos(this));
    setRowCount(2);
    setColumnCount(2);
    widths_ = {-1, -1};
    colAlign_ = {AlinhamentoGeral, AlinhamentoGeral};
    styleAll();
    connect(this, &QTableWidget::currentCellChanged, this, [this] { fromQtSelection(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { fromQtSelection(); });
}

double FlexGrid::twipsPerPixel() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

void FlexGrid::check(int row, int col) const {
    if (row < 0 || row >= rowCount()) throw ErroExecucao(30009, objectName());
    if (col < 0 || col >= columnCount()) throw ErroExecucao(30010, objectName());
}

void FlexGrid::setRows(int n) {
    const int old = rowCount();
    setRowCount(std::max(0, n));
    for (int r = old; r < n; ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (isFixed(r, c)) style(r, c);
    row_ = std::min(row_, std::max(0, n - 1));
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    scheduleMerges();
}

void FlexGrid::setCols(int n) {
    const int old = columnCount();
    setColumnCount(std::max(0, n));
    widths_.resize(std::max(0, n));
    colAlign_.resize(std::max(0, n));
    for (int c = old; c < n; ++c) {
        widths_[c] = -1;
        colAlign_[c] = AlinhamentoGeral;
        setColumnHidden(c, false);
        for (int r = 0; r < rowCount(); ++r)
            if (isFixed(r, c)) style(r, c);
    }
    col_ = std::min(col_, std::max(0, n - 1));
    colSel_ = std::min(colSel_, std::max(0, n - 1));
    scheduleMerges();
}

void FlexGrid::setFixedRows(int n) {
    const int old = fixedRows_;
    fixedRows_ = std::max(0, n);
    restyleFixed(old, fixedCols_);
}

void FlexGrid::setFixedCols(int n) {
    const int old = fixedCols_;
    fixedCols_ = std::max(0, n);
    restyleFixed(fixedRows_, old);
}

void FlexGrid::restyleFixed(int oldRows, int oldCols) {
    const int nr = rowCount(), nc = columnCount();
    const int c1 = std::min(oldCols, fixedCols_), c2 = std::min(nc, std::max(oldCols, fixedCols_));
    bool changed = false;
    // One repaint for all, not one signal per cell.
    {
        const QSignalBlocker quiet(model());
        auto restyle = [&](int r, int c) {
            if (isFixed(r, c) == (r < oldRows || c < oldCols) || !(isFixed(r, c) || item(r, c))) return;
            style(r, c);
            changed = true;
        };
        for (int r = 0; r < nr; ++r) {
            if ((r < fixedRows_) != (r < oldRows)) {
                for (int c = 0; c < nc; ++c) restyle(r, c);
            } else {
                for (int c = c1; c < c2; ++c) restyle(r, c);
            }
        }
    }
    if (changed) emit model()->dataChanged(model()->index(0, 0), model()->index(nr - 1, nc - 1));
}

QTableWidgetItem* FlexGrid::itemAt(int row, int col) {
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::style(int row, int col) {
    QTableWidgetItem* it = itemAt(row, col);
    const QVariant own = it->data(RoleAlign);
    it->setTextAlignment(AlinhamentoQt(own.isValid() ? own.toInt() : colAlign_.value(col, AlinhamentoGeral), it->text()));
    if (isFixed(row, col)) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setBackground(QBrush());
    }
}

void FlexGrid::styleAll() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (isFixed(r, c) || item(r, c)) style(r, c);
}

QString FlexGrid::textMatrix(int row, int col) const {
    check(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    check(row, col);
    itemAt(row, col)->setText(text);
    style(row, col);
    if (mergeCells_) scheduleMerges();
}

int FlexGrid::acrescentaLinhas(int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos) {
    const int primeira = rowCount();
    if (colunas <= 0 || textos.isEmpty()) return primeira;
    if (colunas > columnCount()) throw ErroExecucao(30010, objectName());
    const int n = int((textos.size() + colunas - 1) / colunas);
    setRows(primeira + n);
    {
        const QSignalBlocker quiet(model());
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const int r = primeira + int(i / colunas), c = int(i % colunas);
            const int own = i < alinhamentos.size() ? alinhamentos[i] : -1;
            if (textos[i].isNull() && own < 0) continue;
            auto* it = new CelulaLote(textos[i], own, colAlign_.value(c, AlinhamentoGeral));
            if (isFixed(r, c)) {
                setItem(r, c, it);
                style(r, c);
                continue;
            }
            // The style of a data cell, given before the cell joins the grid.
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, it);
        }
    }
    emit model()->dataChanged(model()->index(primeira, 0), model()->index(primeira + n - 1, columnCount() - 1));
    if (mergeCells_) scheduleMerges();
    return primeira;
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= columnCount()) throw ErroExecucao(30010, objectName());
    if (widths_[col] >= 0) return widths_[col];
    return qRound(columnWidth(col) * twipsPerPixel());
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= columnCount()) throw ErroExecucao(30010, objectName());
    widths_[col] = std::max(0, twips);
    setColumnHidden(col, widths_[col] == 0);
    if (widths_[col] > 0) setColumnWidth(col, std::max(1, qRound(widths_[col] / twipsPerPixel())));
    updateGeometry();
}

QSize FlexGrid::sizeHint() const {
    QSize s = QTableWidget::sizeHint();
    int largura = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) largura += columnWidth(c);
    s.setWidth(std::max(s.width(), largura));
    return s;
}

int FlexGrid::colAlignment(int col) const { return colAlign_.value(col, AlinhamentoGeral); }

void FlexGrid::setColAlignment(int col, int code) {
    if (col < 0 || col >= columnCount()) throw ErroExecucao(30010, objectName());
    colAlign_[col] = code;
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, col)) style(r, col);
}

int FlexGrid::cellAlignment(int row, int col) const {
    check(row, col);
    const QTableWidgetItem* it = item(row, col);
    const QVariant own = it ? it->data(RoleAlign) : QVariant();
    return own.isValid() ? own.toInt() : colAlignment(col);
}

void FlexGrid::setCellAlignment(int row, int col, int code) {
    check(row, col);
    itemAt(row, col)->setData(RoleAlign, code);
    style(row, col);
}

void FlexGrid::setFormatString(const QString& format) {
    const QStringList heads = format.section(';', 0, 0).split('|');
    setCols(int(heads.size()));
    if (rowCount() < 1) setRows(1);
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
    check(r, col_ < columnCount() ? col_ : 0);
    row_ = rowSel_ = r;
    toQtSelection();
}

void FlexGrid::setCol(int c) {
    check(row_ < rowCount() ? row_ : 0, c);
    col_ = colSel_ = c;
    toQtSelection();
}

void FlexGrid::setRowSel(int r) {
    check(r, col_ < columnCount() ? col_ : 0);
    rowSel_ = r;
    toQtSelection();
}

void FlexGrid::setColSel(int c) {
    check(row_ < rowCount() ? row_ : 0, c);
    colSel_ = c;
    toQtSelection();
}

void FlexGrid::toQtSelection() {
    if (rowCount() == 0 || columnCount() == 0) return;
    syncing_ = true;
    setCurrentCell(row_, col_, QItemSelectionModel::NoUpdate);
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(std::min(row_, rowSel_), std::min(col_, colSel_),
                                                std::max(row_, rowSel_), std::max(col_, colSel_)),
                     true);
    syncing_ = false;
    emit selChanged();
}

void FlexGrid::fromQtSelection() {
    if (syncing_ || currentRow() < 0 || currentColumn() < 0) return;
    row_ = currentRow();
    col_ = currentColumn();
    rowSel_ = row_;
    colSel_ = col_;
    const auto ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const auto& r = ranges.first();
        if (row_ >= r.topRow() && row_ <= r.bottomRow() && col_ >= r.leftColumn() && col_ <= r.rightColumn()) {
            rowSel_ = row_ == r.topRow() ? r.bottomRow() : r.topRow();
            colSel_ = col_ == r.leftColumn() ? r.rightColumn() : r.leftColumn();
        }
    }
    emit selChanged();
}

void FlexGrid::sort(int code) {
    if (code < 1 || code > 8) return;
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    if (r1 == r2) {
        r1 = fixedRows_;
        r2 = rowCount() - 1;
    }
    r1 = std::max(r1, fixedRows_);
    if (r2 <= r1) return;
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    std::vector<QList<QTableWidgetItem*>> linhas;
    for (int r = r1; r <= r2; ++r) {
        QList<QTableWidgetItem*> l;
        for (int c = 0; c < columnCount(); ++c) l << takeItem(r, c);
        linhas.push_back(l);
    }
    const bool desc = code % 2 == 0;
    auto texto = [](const QTableWidgetItem* it) { return it ? it->text() : QString(); };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto& a, const auto& b) {
        for (int c = c1; c <= c2; ++c) {
            const int k = compara(texto(a[c]), texto(b[c]), code);
            if (k != 0) return desc ? k > 0 : k < 0;
        }
        return false;
    });
    for (int r = r1; r <= r2; ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = linhas[size_t(r - r1)][c]) setItem(r, c, it);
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
    if (mergeCells_ == 0) return;
    const int nr = rowCount(), nc = columnCount();
    const bool restrictRows = mergeCells_ == 2 || mergeCells_ == 4;
    const bool restrictCols = mergeCells_ == 3 || mergeCells_ == 4;
    // covered: cells already inside a horizontal span; hjoin/vjoin: cell merged with its left/upper neighbour.
    std::vector<std::vector<char>> covered(size_t(nr), std::vector<char>(size_t(nc), 0));
    std::vector<std::vector<char>> hjoin = covered, vjoin = covered;
    for (int r : mergeRows_) {
        if (r < 0 || r >= nr) continue;
        for (int c = 1; c < nc; ++c) {
            const bool igual = textMatrix(r, c) == textMatrix(r, c - 1) && !isColumnHidden(c) && !isColumnHidden(c - 1);
            hjoin[size_t(r)][size_t(c)] = igual && (!restrictRows || r == 0 || hjoin[size_t(r - 1)][size_t(c)]);
        }
        for (int c = 0; c < nc;) {
            int e = c;
            while (e + 1 < nc && hjoin[size_t(r)][size_t(e + 1)]) ++e;
            if (e > c) {
                setSpan(r, c, 1, e - c + 1);
                for (int k = c; k <= e; ++k) covered[size_t(r)][size_t(k)] = 1;
            }
            c = e + 1;
        }
    }
    for (int c = 0; c < nc; ++c) {
        if (!mergeCols_.contains(c)) continue;
        for (int r = 1; r < nr; ++r) {
            const bool livre = !covered[size_t(r)][size_t(c)] && !covered[size_t(r - 1)][size_t(c)];
            const bool igual = livre && textMatrix(r, c) == textMatrix(r - 1, c);
            vjoin[size_t(r)][size_t(c)] = igual && (!restrictCols || c == 0 || vjoin[size_t(r)][size_t(c - 1)]);
        }
        for (int r = 0; r < nr;) {
            int e = r;
            while (e + 1 < nr && vjoin[size_t(e + 1)][size_t(c)]) ++e;
            if (e > r) setSpan(r, c, e - r + 1, 1);
            r = e + 1;
        }
    }
}

void FlexGrid::chooseRowOfFixedCell(int row, int col) {
    if (row < fixedRows_ || col >= fixedCols_ || columnCount() == 0) return;
    row_ = rowSel_ = row;
    col_ = std::min(fixedCols_, columnCount() - 1);
    colSel_ = columnCount() - 1;
    toQtSelection();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex idx = indexAt(event->position().toPoint());
    mouseRow_ = idx.isValid() ? idx.row() : -1;
    mouseCol_ = idx.isValid() ? idx.column() : -1;
    if (!idx.isValid() || !isFixed(idx.row(), idx.column())) {
        QTableWidget::mousePressEvent(event);
    } else {
        setFocus(Qt::MouseFocusReason);
        chooseRowOfFixedCell(idx.row(), idx.column());
    }
    emit clicked();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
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

} // namespace zeko::ui
