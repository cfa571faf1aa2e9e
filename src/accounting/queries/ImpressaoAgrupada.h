#pragma once
// The printed body of a query result grouped by a key of its rows: before the
// first row of each group the group's heading, which keeps that row on its
// page; every other row keeps two lines free. The rows are walked whole, a
// page read at a time, and printed as they come.
#include "common/reports/QuadroRelatorio.h"

#include <QString>
#include <functional>
#include <vector>

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

// `grupo` gives a row's key (blank: the row goes on with the group),
// `cabecalho` the heading of the group a row opens, `linha` a row's line.
std::vector<reports::LinhaRelatorio> CorpoAgrupado(ui::FlexGrid& grade, const std::function<QString(int)>& grupo,
                                                   const std::function<QString(int)>& cabecalho,
                                                   const std::function<QString(int)>& linha);

} // namespace zeko::accounting
