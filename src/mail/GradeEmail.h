#pragma once
// The result grid and the four buttons the mail queries (messages,
// notifications) share: "grdconsulta" above "&Consultar", "&Imprimir",
// "&Limpar" and "&Fim", the comment line below; and how they show a fill and
// print it.
#include "common/reports/QuadroRelatorio.h"

#include <QString>
#include <QStringList>
#include <vector>
#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
class FormBase;
} // namespace zeko::ui

namespace zeko::mail {

struct GradeEmail {
    ui::FlexGrid* grade = nullptr;
    QPushButton *consultar = nullptr, *imprimir = nullptr, *limpar = nullptr, *fim = nullptr;

    // The grid hidden and disabled; nothing to print.
    void esconde() const;
    // After a fill: the grid shown on its first row, printing offered when rows came.
    void mostra(bool algum) const;
};

// Built in rows `linha` (the grid, stretching), `linha` + 1 (the buttons) and
// `linha` + 2 (the comment) of `lay`; "&Fim" closes the window. The grid
// starts hidden.
GradeEmail MontaGradeEmail(ui::FormBase* janela, QGridLayout* lay, int linha, const QString& dicaGrade,
                           const char* dicaConsultar);

// Prints the lines under the query header; false when it failed (the error
// shown, the main window unloaded).
bool ImprimeListaEmail(const QString& titulo, int cargaCabecalho, const QStringList& cabecalho,
                       const std::vector<reports::LinhaRelatorio>& corpo);

} // namespace zeko::mail
