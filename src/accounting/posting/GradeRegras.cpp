/*
 * Prepares and finishes a rules grid around the caller's filling: the first call hides it and
 * leaves one heading row, the last shows it again with the cursor on row 1.
 */
#include "accounting/posting/GradeRegras.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"

namespace zeko::accounting {

void IniciaGradeRegra(QWidget* janela, ui::FlexGrid& grade, int colunas, const QStringList& titulos, int colunaData) {
    grade.setEnabled(false);
    grade.setVisible(false);
    grade.setRows(1);
    grade.setCols(colunas);
    grade.setFixedCols(0);
    ui::ZeraLargurasGradeDoForm(1, janela, colunas);
    for (int c = 0; c < titulos.size(); ++c) {
        ui::AjustaCelulaGradeDoForm(1, janela, 0, c, c == colunaData ? AlinhaCentro : AlinhaEsquerda, titulos[c]);
        grade.setTextMatrix(0, c, titulos[c]);
    }
}

void TerminaGradeRegra(ui::FlexGrid& grade) {
    // An empty list still gets a blank row 1, which the cursor needs below the fixed heading.
    if (grade.rows() == 1) grade.setRows(2);
    grade.setFixedRows(1);
    grade.setRow(1);
    grade.setCol(0);
    grade.setEnabled(true);
    grade.setVisible(true);
}

QString DataGrade(const QDate& data) { return data.isValid() ? data.toString("dd/MM/yyyy") : QString(); }
// Year first, so text order is date order: 05/03/2024 gives 20240305.
QString DataOrdem(const QDate& data) { return data.isValid() ? data.toString("yyyyMMdd") : QString(); }

} // namespace zeko::accounting
