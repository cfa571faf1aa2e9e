#pragma once
// The page-frame values of the printed listings and the query printouts, kept
// in one table so that every window prints with the values of its own row:
// orientation, font size, block width and place, where the page number and
// the date stand, the header's line charge and what a run without rows or a
// closed window prints.
#include "common/reports/QuadroRelatorio.h"

#include <QString>

namespace zeko::reports {

struct RelatorioImpresso {
    const char* janela;      // "frmRelCTBRaz"
    const char* legendaMenu; // "7.4.3.3- Razão": line 1 of every page header
    bool paginaInicial;      // the window has a "Nº Pagina Inicial" field
    ParametrosRelatorio parametros;
};

// The row of a window; throws std::invalid_argument for a window not in the table.
const RelatorioImpresso& RelatorioDaJanela(const QString& janela);
// Its frame values; `paginaInicial` numbers the first page where the window
// has that field.
ParametrosRelatorio ParametrosDaJanela(const QString& janela, int paginaInicial = 1);

} // namespace zeko::reports
