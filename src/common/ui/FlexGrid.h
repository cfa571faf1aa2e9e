#pragma once
// The result grid of the query, register and picker windows: a text matrix
// whose first rows (and columns) are fixed headings, column widths in twips
// (0 hides a column: hidden key columns), cell alignment codes 0 (left-top) to
// 8 (right-bottom) and 9 (general), merged cells, and the sort codes the windows
// apply on a header click (1/2 generic, 3/4 numeric, 5/6 text without case,
// 7/8 text; odd ascending). Row, Col, RowSel and ColSel are the selection.
// The cells live in a flat model (ModeloGrade): a grid of many rows costs its
// texts, not an object per cell.
#include <QSet>
#include <QTableView>

#include <memory>
#include <unordered_map>

#include <QTableWidgetItem>

namespace zeko::ui {

class ModeloGrade;

class FlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int cols READ cols WRITE setCols)

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int rows() const;
    void setRows(int n);
    int cols() const;
    // Takes the row out, the rows below moving up.
    void removeRow(int row);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    Q_INVOKABLE QString textMatrix(int row, int col) const;
    // The cell as an item whose looks (font, colours, text) read and write the
    // grid's cell; owned by the grid, null outside the grid.
    QTableWidgetItem* item(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Width in twips; 0 hides the column.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    int cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int code);
    // The alignment of the current cell (Row, Col).
    void setCellAlignment(int code) { setCellAlignment(row_, col_, code); }

    // Headings "<Código|^Ativa|Nome": one column each, "<" left, "^" centre, ">" right.
    void setFormatString(const QString& format);

    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    int colSel() const { return colSel_; }
    void setColSel(int c);
    // The cell under the mouse at the last click.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // Sorts the rows Row..RowSel (all data rows when equal) on the columns Col..ColSel.
    void sort(int code);

    // 0 never, 1 free, 2 restrict rows, 3 restrict columns, 4 restrict both.
    void setMergeCells(int mode);
    void setMergeRow(int row, bool merge);
    void setMergeCol(int col, bool merge);
    // Recomputes the merged cells now (otherwise done once the event loop runs).
    void applyMerges();

    // Twips per pixel of this screen.
    static double twipsPerPixel();

    // Writes many rows at once, after the rows the grid has: the row count is set
    // once and no cell moves the selection. textos holds the cells row by row
    // (colunas each; a null text leaves the cell empty), alinhamentos each
    // cell's alignment code (-1: the column's own). Returns the first row written.
    int acrescentaLinhas(int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos);

    // What a click and a double-click of the mouse do, for the scenario runner.
    Q_INVOKABLE void selectCell(int row, int col);
    Q_INVOKABLE void activateCell(int row, int col);

    // As wide as its visible columns: a window opened or grown to its grid's
    // need shows every column whole.
    QSize sizeHint() const override;

    // The fixed rows and columns stay at the top and left whatever the scroll:
    // a point there names the fixed cell drawn on it, and a cell scrolled to
    // comes out from under them.
    QModelIndex indexAt(const QPoint& ponto) const override;
    void scrollTo(const QModelIndex& indice, ScrollHint dica = EnsureVisible) override;

signals:
    void clicked();
    void dblClicked();
    // The selection (Row, Col, RowSel, ColSel) changed.
    void selChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    class ItemCelula;
    class VistaFixa;
    // The views over the viewport that draw the fixed rows (scrolled sideways
    // with the grid), the fixed columns (scrolled up and down) and their corner.
    void atualizaFixas();
    int alturaFixa() const;
    int larguraFixa() const;
    void juntaCelulas(int linha, int coluna, int linhas, int colunas);
    void check(int row, int col) const;
    // A click on a fixed column of a data row makes that row current, whole.
    void chooseRowOfFixedCell(int row, int col);
    void fromQtSelection();
    void toQtSelection();
    void scheduleMerges();
    // The merged cells' spans, from the merge settings (none when merging is off).
    void defineSpans();
    // Whether the grid fills its solid lines itself, and those lines drawn as
    // fills where the view's own drawing would lay them.
    void escolheLinhas();
    void desenhaLinhas(const QRegion& regiao);
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    int mergeCells_ = 0;
    QList<int> widths_; // twips, -1: never set
    QSet<int> mergeRows_, mergeCols_;
    bool mergePending_ = false;
    bool spans_ = false; // merged cells set (the view then draws its own lines around them)
    bool syncing_ = false;
    ModeloGrade* model_;
    VistaFixa* fixas_[3] = {};
    mutable std::unordered_map<quint64, std::unique_ptr<ItemCelula>> items_;
};

// Qt alignment of a cell alignment code; general (9) aligns numbers right.
Qt::Alignment AlinhamentoQt(int codigo, const QString& texto);

} // namespace zeko::ui
