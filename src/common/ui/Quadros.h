#pragma once
// Small layout pieces of the windows laid by hand: titled frames, check boxes
// and the tab order of a list of controls.
#include <QList>

class QCheckBox;
class QGridLayout;
class QWidget;

namespace zeko::ui {

class FormBase;

// A titled frame (named `nome`) over `colunas` columns of `linha` in `lay`,
// and the grid inside it.
QGridLayout* CriaQuadro(QWidget* janela, QGridLayout* lay, int linha, int coluna, int colunas, const char* nome,
                        const char* titulo);
// A named check box with its caption, at `linha` of `lay` over `colunas`
// columns, with its hint when one is given.
QCheckBox* CriaCaixa(FormBase* janela, QGridLayout* lay, int linha, const char* nome, const char* legenda,
                     const char* dica = "", int colunas = 1);
// The same box for the window to place.
QCheckBox* CriaCaixa(FormBase* janela, const char* nome, const char* legenda, const char* dica = "");
// Tab moves through the controls in the order listed.
void OrdemTab(const QList<QWidget*>& controles);
// The window to the top left corner of the main window (a double-click on the
// background of some windows); inside the main window its frame is what moves.
void MoveAoCanto(QWidget* janela);

} // namespace zeko::ui
