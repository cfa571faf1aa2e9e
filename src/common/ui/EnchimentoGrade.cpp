/*
 * Prepares a result grid for filling and finishes it afterwards. The first call leaves the grid
 * hidden and disabled, and the second shows and enables it again.
 */
#include "common/ui/EnchimentoGrade.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"

namespace zeko::ui {

FlexGrid& IniciaGrade(QWidget* janela, int flagGrade, int colunas, const QStringList& titulos,
                      const AlinhamentoColuna& alinhamento) {
    FlexGrid& g = *GradeDoForm(flagGrade, janela);
    g.setVisible(false);
    g.setEnabled(false);
    g.setRows(1);
    g.setCols(colunas);
    g.setFixedCols(0);
    ZeraLargurasGradeDoForm(flagGrade, janela, colunas);
    for (int c = 0; c < titulos.size() && c < colunas; ++c) {
        AjustaCelulaGradeDoForm(flagGrade, janela, 0, c, alinhamento ? alinhamento(c) : 1, titulos[c]);
        g.setTextMatrix(0, c, titulos[c]);
    }
    return g;
}

void MostraGradeCheia(FlexGrid& grade, int colunas, int colunaLarga) {
    // An empty result gets a blank row, since setRow(1) below throws when only the heading exists.
    if (grade.rows() == 1) grade.setRows(2);
    if (colunaLarga >= 0) {
        // In twips: at 15 per pixel, a 600-pixel grid gives 8600; other columns totalling 6000
        // leave 2600.
        const int livre = int(grade.width() * FlexGrid::twipsPerPixel()) - 400;
        int outras = 0;
        for (int c = 0; c < colunas; ++c)
            if (c != colunaLarga) outras += grade.colWidth(c);
        // A width of 0 would hide the column, so with nothing left it keeps its own.
        if (livre - outras > 0) grade.setColWidth(colunaLarga, livre - outras);
    }
    grade.setFixedRows(1);
    grade.setFixedCols(0);
    grade.setRow(1);
    grade.setCol(0);
    grade.setEnabled(true);
    grade.setVisible(true);
}

} // namespace zeko::ui
