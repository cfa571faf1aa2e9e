/*
 * Turns the rows of a grid into printed lines in one pass that remembers only the last group key.
 */
#include "accounting/queries/ImpressaoAgrupada.h"

#include "common/ui/PaginasConsulta.h"

namespace zeko::accounting {

std::vector<reports::LinhaRelatorio> CorpoAgrupado(ui::FlexGrid& grade, const std::function<QString(int)>& grupo,
                                                   const std::function<QString(int)>& cabecalho,
                                                   const std::function<QString(int)>& linha) {
    std::vector<reports::LinhaRelatorio> linhas;
    QString ultimo;
    ui::PercorreLinhas(grade, 1, [&](int r) {
        const QString chave = grupo(r);
        // Only the last key is compared: rows A, blank, A share one heading, while A, B, A print
        // three, so the rows must arrive already grouped.
        if (!chave.trimmed().isEmpty() && chave != ultimo) {
            ultimo = chave;
            ui::EmiteLinhaImpressa(linhas, {cabecalho(r), 2});
            ui::EmiteLinhaImpressa(linhas, {linha(r), 0});
        } else {
            ui::EmiteLinhaImpressa(linhas, {linha(r), 2});
        }
    });
    return linhas;
}

} // namespace zeko::accounting
