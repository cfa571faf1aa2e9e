/*
 * Finishes a register's grid after filling and formats its dates.
 */
#include "accounting/common/GradeRegras.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"

namespace zeko::accounting {

void TerminaGradeRegra(ui::FlexGrid& grade) {
    // One row is the heading alone; the second gives setRow(1) somewhere to land.
    if (grade.rows() == 1) grade.setRows(2);
    grade.setFixedRows(1);
    grade.setRow(1);
    grade.setCol(0);
    grade.setEnabled(true);
    grade.setVisible(true);
}

QString DataGrade(const QDate& data) { return data.isValid() ? data.toString("dd/MM/yyyy") : QString(); }
// Sorts correctly as text: 05/03/2024 becomes 20240305.
QString DataOrdem(const QDate& data) { return data.isValid() ? data.toString("yyyyMMdd") : QString(); }

} // namespace zeko::accounting
