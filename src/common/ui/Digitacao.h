#pragma once
// Input the user typed in a window since it was last loaded, saved or cleared:
// leaving the program asks first while a window holds some. The keys are
// watched by the window conventions' filter (FormBase.cpp); the input belongs
// to the innermost window, so a register placed inside another forgets only
// its own at its save.
#include <QStringList>

class QWidget;

namespace zeko::ui {

// The window or a window placed inside it holds typed input.
bool TemDigitacao(const QWidget* janela);
// The window's own input is saved, loaded or cleared.
void EsqueceDigitacao(QWidget* janela);
// A key changed a field of the window.
void MarcaDigitacao(QWidget* janela);

// The question leaving with typed input asks: "Há dados digitados e não
// gravados em: <the windows' titles>.\r<pergunta>"; and a window's title as it names it.
QString TextoDigitacao(const QStringList& titulos, const QString& pergunta);
QString TituloDigitacao(const QWidget* janela);
// The user's own close of a register (its close box, Ctrl+W in the work
// area): while it holds typed input not saved, asks as leaving the program
// does; true to close.
bool ConfirmaFechamento(QWidget* janela);

} // namespace zeko::ui
