#pragma once
// Grid helpers of the result grids "grdconsulta" (grid flag 1) and
// "grdConsultaT" (any other flag): while a window fills a grid it zeroes the
// column widths, then widens each column to its widest text (" " + text + " "
// in the window's font) and sets each cell's alignment; F2 on the grid copies
// the selected cells (TAB after each cell, CR after each row, hidden columns left
// out) to the clipboard.
#include <QList>
#include <QString>

class QWidget;

namespace zeko::ui {

class FlexGrid;

inline const QString NomeGrade = QStringLiteral("grdconsulta");
inline const QString NomeGradeT = QStringLiteral("grdConsultaT");

// The grid of that flag on the window; raises the control-not-found error.
FlexGrid* GradeDoForm(int flagGrade, QWidget* janela);

void ZeraLargurasGrade(int n);
void ZeraLargurasGradeT(int n);
void ZeraLargurasGradeDoForm(int flagGrade, QWidget* janela, int n);

void AjustaCelulaGrade(int linha, int coluna, int alinhamento, const QString& texto);
void AjustaCelulaGradeDoForm(int flagGrade, QWidget* janela, int linha, int coluna, int alinhamento,
                             const QString& texto);
// The same on the active window, trapping its own errors (it never fails).
void AjustaCelulaGradeEscolhida(int flagGrade, int linha, int coluna, int alinhamento, const QString& texto);

// A click on a heading of a register's grid: selects the column from the first
// row and sorts it, as text or as number, descending at the first click and
// then each way in turn (`ascendente` holds the turn).
void OrdenaColunaGrade(FlexGrid& grade, int coluna, bool& ascendente, bool numerica = false);

// After a satellite's grid is filled: at least one row below the heading, the
// first row current, the last of `colunas` columns widened to fill the grid's
// width, and the grid shown and enabled again.
void FinalizaGradeSatelite(FlexGrid& grade, int colunas);

// Width in twips of " " + text + " " in the font of the window.
int LarguraTextoCelula(QWidget* janela, const QString& texto);

// A grid filled in one go, to the same result as the cell routines cell by
// cell (each column as wide as its widest text, each cell aligned), but with
// the row count set once, each column measured and widened once, and no cell
// moving the selection: the way to fill a grid from a query.
class LoteGrade {
public:
    // The grid of that flag on the window (control-not-found otherwise); texts
    // are measured in the window's font.
    LoteGrade(int flagGrade, QWidget* janela);
    FlexGrid& grade() const { return *grade_; }
    // The grid's rows and the rows gathered.
    int linhas() const;
    // Room for that many rows (the result's row count), so the rows gathered
    // are not copied as they grow.
    void reserva(int linhas);
    // Starts a row, its cells empty.
    void novaLinha();
    // A cell of the row: its text, its alignment code, and its column widened to
    // " " + medida + " " (the text itself unless given).
    void celula(int coluna, int alinhamento, const QString& texto);
    void celula(int coluna, int alinhamento, const QString& texto, const QString& medida);
    // A cell written as it stands: no widening, the column's alignment.
    void texto(int coluna, const QString& texto);
    // Widens the column for one more text, not written anywhere.
    void mede(int coluna, const QString& texto);
    // Writes the gathered rows below the grid's rows and widens the columns.
    void grava();

private:
    int indice(int coluna) const;

    FlexGrid* grade_;
    QWidget* janela_;
    int colunas_;
    QList<QString> textos_;
    QList<qint8> alinhamentos_;
    QList<QList<QString>> medidas_;
};

// The widest of the texts as LarguraTextoCelula measures them.
int LarguraMaximaTextos(QWidget* janela, const QList<QString>& textos);

// The selected cells as clipboard text.
QString TextoSelecaoGrade(const FlexGrid& grade);
void CopiaGradeAreaTransferencia(const FlexGrid& grade);

} // namespace zeko::ui
