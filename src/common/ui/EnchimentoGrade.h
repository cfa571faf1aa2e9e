#pragma once
// The two ends of filling a result grid ("grdconsulta", flag 1, or
// "grdConsultaT", any other flag) that the process windows share: the start
// (hidden, one heading row, widths from zero) and the end (the heading fixed,
// one column taking the width the others leave, the first cell current, shown).
// Between them the rows go in through `LoteLinhas` (Grade.h).
#include <QStringList>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::ui {

class FlexGrid;

// The alignment code of a column (FlexGrid's 0-9).
using AlinhamentoColuna = std::function<int(int coluna)>;

// Hides and disables the grid of that flag, leaves it the heading row alone
// with `colunas` columns of width 0, writes the headings (a column past the
// list keeps an empty heading) aligned as `alinhamento` says (left when not
// given) and widens each column to its heading. Answers the grid.
FlexGrid& IniciaGrade(QWidget* janela, int flagGrade, int colunas, const QStringList& titulos,
                      const AlinhamentoColuna& alinhamento = {});

// The end of a fill: at least one row below the heading, the heading fixed and
// no fixed column, the first row current, the grid enabled and shown. With a
// `colunaLarga`, that column takes the width the first `colunas` columns leave
// free in the grid (growing or shrinking, never to nothing).
void MostraGradeCheia(FlexGrid& grade, int colunas = 0, int colunaLarga = -1);

} // namespace zeko::ui
