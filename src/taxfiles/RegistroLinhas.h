#pragma once
// What the registers of the two statements' lines share: the buttons of their
// satellite windows, the question before a line with accounts is deleted and
// the picker of the plans that have lines.
#include "taxfiles/LinhasResultado.h"

class QGridLayout;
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

// Whether the line may go: at once without accounts, else after the question.
// A failed count shows the standard box (false).
bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha);

// F3 on the plan: the company's plans that have lines of the statement.
void AbrePlanosComLinhas(const Demonstrativo& d);

} // namespace zeko::taxfiles
