#pragma once
// Where a window of its own opened by another window appears.
class QWidget;

namespace zeko::ui {

// 200 twips right of and 300 twips below the corner of the window that opened
// it (its frame in the main window's work area, not the main window's), kept
// inside the screen.
void PosicionaSobreChamador(QWidget* janela, const QWidget* chamador);

} // namespace zeko::ui
