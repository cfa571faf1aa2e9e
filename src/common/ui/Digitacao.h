#pragma once
// Input the user typed in a window since it was last loaded, saved or cleared:
// leaving the program asks first while a window holds some. The keys are
// watched by the window conventions' filter (FormBase.cpp); the input belongs
// to the innermost window, so a register placed inside another forgets only
// its own at its save.
class QWidget;

namespace zeko::ui {

// The window or a window placed inside it holds typed input.
bool TemDigitacao(const QWidget* janela);
// The window's own input is saved, loaded or cleared.
void EsqueceDigitacao(QWidget* janela);
// A key changed a field of the window.
void MarcaDigitacao(QWidget* janela);

} // namespace zeko::ui
