#pragma once
// Grid helpers of the result grids "grdconsulta" (grid flag 1) and
// "grdConsultaT" (any other flag): while a window fills a grid it zeroes the
// column widths, then widens each column to its widest text (" " + text + " "
// in the window's font) and sets each cell's alignment; F2 on the grid copies
// the selected cells (TAB after each cell, CR after each row, hidden columns left
// out) to the clipboard.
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

// Width in twips of " " + text + " " in the font of the window.
int LarguraTextoCelula(QWidget* janela, const QString& texto);

// The selected cells as clipboard text.
QString TextoSelecaoGrade(const FlexGrid& grade);
void CopiaGradeAreaTransferencia(const FlexGrid& grade);

} // namespace zeko::ui
