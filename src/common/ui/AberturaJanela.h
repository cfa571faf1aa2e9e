#pragma once
// The opening lines of a window's constructor, alike in every window.
#include <QString>

#include "common/ui/Controles.h"

namespace zeko::ui {

class FormBase;

// The name the window is registered and driven by, its help code (empty: F1
// does nothing) and its caption with the program's legend; returns the grid
// layout its controls go in.
QGridLayout* AbreJanela(FormBase* janela, const char* nome, const char* ajuda, const QString& titulo);

// A value the window shows after its caption: the caption `nomeRotulo` at
// (`linha`, `coluna`) of `lay`, the value label `nomeValor` in the next column.
QLabel* RotuloComValor(QWidget* pai, QGridLayout* lay, const char* nomeRotulo, const char* legenda,
                       const char* nomeValor, int linha, int coluna);

} // namespace zeko::ui
