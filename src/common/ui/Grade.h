#pragma once
// Grid helpers of the result grids "grdconsulta" (grid flag 1) and
// "grdConsultaT" (any other flag): while a window fills a grid it zeroes the
// column widths, then widens each column to its widest text (" " + text + " "
// in the window's font) and sets each cell's alignment; F2 on the grid copies
// the selected cells (TAB after each cell, CR after each row, hidden columns left
// out) to the clipboard.
#include <QList>
#include <QString>

#include <functional>
#include "common/ui/Controles.h"
#include "common/ui/LoteLinhas.h"

class QObject;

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

// How a grid column sorts on a heading click: as text, as number, as a date
// (a hidden twin column holding it as yyyyMMdd), or generically (text, then
// numbers by value).
enum class OrdemPor {
    Nada,
    Texto,
    Numero,
    Data,
    Generica
};

// What one visible column sorts by: the column holding its sort text (its
// hidden twin, or itself: -1) and how; `invertida` runs the turn the other
// way for that column.
struct ColunaOrdem {
    OrdemPor por = OrdemPor::Texto;
    int chave = -1;
    bool invertida = false;
};

// Sorts the listed rows (below the heading) by `coluna`, ascending or
// descending; `soSelecao`: only the rows the user has selected (the pickers).
void OrdenaGrade(FlexGrid& grade, int coluna, OrdemPor por, bool crescente, bool soSelecao = false);

// The header sort of a grid: one description per visible column, the turn
// (ascending first or descending first) flipping at each click on a column
// that sorts. Columns past the list do not sort.
class OrdemGrade {
public:
    explicit OrdemGrade(QList<ColunaOrdem> colunas = {}, bool crescente = false, bool soSelecao = false)
        : colunas_(std::move(colunas)), crescente_(crescente), soSelecao_(soSelecao) {}
    // `n` columns each sorting by its own text.
    static QList<ColunaOrdem> Textos(int n) { return QList<ColunaOrdem>(n); }
    // `n` columns by their own text, but `primeira` to `ultima` (dates and
    // amounts shown formatted) as numbers by their hidden plain twins
    // `deslocamento` columns to the right.
    static QList<ColunaOrdem> ComGemeas(int n, int primeira, int ultima, int deslocamento) {
        QList<ColunaOrdem> c(n);
        for (int i = primeira; i <= ultima; ++i) c[i] = {OrdemPor::Numero, i + deslocamento};
        return c;
    }
    void defineColunas(QList<ColunaOrdem> colunas) { colunas_ = std::move(colunas); }
    // Sorts by the clicked column; false when that column does not sort.
    bool ordena(FlexGrid& grade, int coluna) { return ordena(grade, coluna, colunas_); }
    // The same by other columns' descriptions (one turn for two grids).
    bool ordena(FlexGrid& grade, int coluna, const QList<ColunaOrdem>& colunas);
    // The clicked column by one description.
    void ordena(FlexGrid& grade, int coluna, const ColunaOrdem& como);
    bool crescente() const { return crescente_; }

private:
    QList<ColunaOrdem> colunas_;
    bool crescente_;
    bool soSelecao_;
};

// The row a double click chose: a listed row with a key in its first column
// (never the heading, never an empty row); -1 otherwise.
int LinhaEscolhida(const FlexGrid& grade);

// A grid's clicks: a click on the heading row runs `cabecalho(coluna)`, a
// double click on a listed row `escolhe(linha)` (either may be empty).
void LigaGrade(FlexGrid* grade, QObject* contexto, std::function<void(int)> cabecalho,
               std::function<void(int)> escolhe);

// A click on a heading of a register's grid: selects the column from the first
// row and sorts it, as text or as number, descending at the first click and
// then each way in turn (`ascendente` holds the turn).
void OrdenaColunaGrade(FlexGrid& grade, int coluna, bool& ascendente, bool numerica = false);

// The end of a fill: at least one row below the heading, the heading fixed,
// `colunaLarga` widened so that columns 0 to `visiveis`-1 fill the grid, the
// first cell current and the grid shown and enabled again.
void TerminaGrade(FlexGrid& grade, int visiveis, int colunaLarga);

// After a satellite's grid is filled: at least one row below the heading, the
// first row current, the last of `colunas` columns widened to fill the grid's
// width, and the grid shown and enabled again.
void FinalizaGradeSatelite(FlexGrid& grade, int colunas);

// Width in twips of " " + text + " " in the font of the window.
int LarguraTextoCelula(QWidget* janela, const QString& texto);

// A heading of a result grid: its text and alignment code.
struct TituloGrade {
    QString texto;
    int alinhamento = 1;
};

// The fill of a window's result grid (flag 1) from a query: under the busy
// pointer the grid is hidden and disabled, cut to its heading row with
// `colunas` columns, their widths zeroed and the headings written (each
// widened and aligned); `preenche` reads the rows into the batch, which is then
// written. A read failure shows the grid again and the standard box. False
// when that failure closes the main window: the caller returns at once.
bool CarregaGrade(QWidget* janela, int colunas, const QList<TituloGrade>& titulos,
                  const std::function<void(LoteLinhas&)>& preenche);

// The widest of the texts as LarguraTextoCelula measures them.
int LarguraMaximaTextos(QWidget* janela, const QList<QString>& textos);

// The selected cells as clipboard text.
QString TextoSelecaoGrade(const FlexGrid& grade);
void CopiaGradeAreaTransferencia(const FlexGrid& grade);

} // namespace zeko::ui
