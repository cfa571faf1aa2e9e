#pragma once
// The grid of the account-template registers: a heading row, visible columns
// widened to their texts, hidden twins (raw codes, "YYYYMMDD" dates) of zero
// width, one empty row when there is nothing to list, and a sort by a heading
// click that starts ascending and turns at every click.
#include <QDate>
#include <QStringList>
#include "common/ui/Controles.h"

namespace zeko::accounting {

// At least one row under the heading, the first one current; shown and enabled.
void TerminaGradeRegra(ui::FlexGrid& grade);

// "DD/MM/YYYY" and "YYYYMMDD" of a stored date (empty when it has none).
QString DataGrade(const QDate& data);
QString DataOrdem(const QDate& data);

} // namespace zeko::accounting
