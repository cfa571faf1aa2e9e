#pragma once
// What the registers of the statements' lines share: the plan's labels and the
// buttons of their satellite windows, the walk over a key of several columns,
// the opening of a line's accounts, the question before a line with accounts is
// deleted and the picker of the plans that have lines.
#include "platform/db/Value.h"
#include "taxfiles/LinhasResultado.h"

#include <functional>
#include <utility>
#include <vector>

class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace zeko::ui {
class FormBase;
}

namespace zeko::taxfiles {

struct BotoesLinhas {
    QPushButton *cmdContasApur, *cmdCopia, *cmdRecalcula;
};
// "Con&tas p/ Apur.", "&Copia" and "Calc&ula Período" on row `linha`.
BotoesLinhas CriaBotoesLinhas(ui::FormBase* janela, QGridLayout* lay, int linha);

// The plan's description and currency beside its code, on row 0 from column 2.
struct RotulosPlano {
    QLabel *descricao, *moeda;
};
RotulosPlano CriaRotulosPlano(ui::FormBase* janela, QGridLayout* lay);

// The step to the neighbouring line over the key's columns in order, compared
// column by column (no joined text, no dialect): the condition to append to the
// query, its values and the order.
struct PassoChave {
    QString depois, ordem;
    db::Params valores;
};
PassoChave PassoNaChave(const QStringList& colunas, const QStringList& valores, bool anterior);

// "Con&tas p/ Apur.": after the full check (`valida`, run silently), the
// satellite `satelite` with the line's key in its hidden fields (`campos`, read
// after the check). The navigation buttons stay off meanwhile.
using CamposSatelite = std::vector<std::pair<const char*, QString>>;
void AbreContasLinha(ui::FormBase* janela, QPushButton* cmdContasApur, const std::function<bool()>& valida,
                     const char* satelite, const std::function<CamposSatelite()>& campos);

// Whether the line may go: at once without accounts, else after the question.
// A failed count shows the standard box (false).
bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha);

// F3 on the plan: the company's plans that have lines of the statement.
void AbrePlanosComLinhas(const Demonstrativo& d);
// The same as a key hook: whether `evento` was F3 on `plano`, and taken.
bool TeclaPlanosComLinhas(QKeyEvent* evento, QWidget* controle, QWidget* plano, const Demonstrativo& d);

} // namespace zeko::taxfiles
