#pragma once
// Long query results in pages, and the walks of print and export over them.
// A paged window hands the frame a reader that can open its query again
// (PaginasReabriveis, set by LePaginas): print and export then walk the rows
// the grid has not read through a fresh reader, a page at a time, so that
// neither grows the grid, nor memory, with the size of the result.
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/ConsultaBase.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace zeko::ui {

class FlexGrid;

// A paged reader: appends the next rows, at least the rows asked; false once
// nothing is left.
using LeitorPaginas = std::function<bool(std::vector<QStringList>& pagina, size_t linhas)>;

// ResultadoConsulta::paginas of a reader that can be opened again from its
// first row.
class PaginasReabriveis {
public:
    PaginasReabriveis(LeitorPaginas leitor, std::function<LeitorPaginas()> reabre)
        : leitor_(std::move(leitor)), reabre_(std::move(reabre)) {}
    bool operator()(std::vector<QStringList>& pagina, size_t linhas) { return leitor_(pagina, linhas); }
    LeitorPaginas reabre() const { return reabre_(); }

private:
    LeitorPaginas leitor_;
    std::function<LeitorPaginas()> reabre_;
};

// Reads the first page of `abre()`'s reader (a shared pointer to an object
// with `proxima(pagina, linhas)`) into r.linhas and leaves the rest to
// r.paginas, which can open it again. Returns the reader.
template <class Abre>
auto LePaginas(ResultadoConsulta& r, Abre abre) {
    auto leitor = abre();
    if (leitor->proxima(r.linhas, LinhasPrimeiraPagina))
        r.paginas = PaginasReabriveis(
            [leitor](std::vector<QStringList>& pagina, size_t n) { return leitor->proxima(pagina, n); },
            [abre]() -> LeitorPaginas {
                auto novo = abre();
                return [novo](std::vector<QStringList>& pagina, size_t n) { return novo->proxima(pagina, n); };
            });
    return leitor;
}

// Calls `f` for every row of the grid from `primeira` on, the whole result.
// Rows a query window has not read yet come from its fresh reader a page at a
// time and are addressable (textMatrix, cellAlignment) only while `f` runs on
// them; the grid keeps what it holds. Any other grid reads them in.
void PercorreLinhas(FlexGrid& g, int primeira, const std::function<void(int linha)>& f);
// The rows the grid holds (rows() reads those still to come).
int LinhasLidas(const FlexGrid& g);

// A printed line of a window's corpoImpressao: straight to the page while the
// frame prints (a long result is never held whole), else into `linhas`.
void EmiteLinhaImpressa(std::vector<reports::LinhaRelatorio>& linhas, reports::LinhaRelatorio linha);

} // namespace zeko::ui
