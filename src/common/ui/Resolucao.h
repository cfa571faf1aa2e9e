#pragma once
// Window rescaling: every window is laid out for a 1024 x 796 screen; on its
// first activation it is stretched once to the proportions of the real screen
// (never beyond the room it has) and its fonts scaled by the mean of the two factors, unless the user's option
// "UsuarioOpcaoReajuste" is "N". Each control's "Tag" property holds its
// geometry record between the two passes ("120|25|8|16|8.25").
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include "common/ui/Controles.h"

namespace zeko::ui {

inline constexpr int TelaProjetoLargura = 1024;
inline constexpr int TelaProjetoAltura = 796;

// True when done or not wanted ("N"), false on a screen of the design size.
bool AjustaTelaResolucao(QWidget* janela);

// 0 on a 1024 x 796 screen (factors untouched); otherwise sets the session's
// TelaFatorX (width / 1024, four decimals, half to even) and TelaFatorY
// (height / 796, two decimals) and returns -1.
int CalculaFatoresTela();

void GuardaGeometriaControles(QWidget* janela);

// Splits at the separator; an empty piece ends the splitting and the rest of the
// text is the last element ("a||b|c" gives "a", "b|c"; "abc" gives "", "abc").
QStringList DivideTextoCampos(const QString& texto, const QString& separador, int maximo = -1,
                              Qt::CaseSensitivity modo = Qt::CaseSensitive);
// The text before the first separator, removed with the separator from the text;
// empty (text unchanged) when there is no separator.
QString ExtraiCampoTexto(QString& texto, const QString& separador, Qt::CaseSensitivity modo = Qt::CaseSensitive);

// The screen size in pixels; tests simulate another one (an empty size restores
// the real screen).
QSize TamanhoTela();
void SimulaTamanhoTela(QSize tamanho);

// The room a window has: the work area's visible part for a window inside the
// main window, else the available part of its screen (without the task bars).
QRect EspacoDaJanela(const QWidget* moldura);
// Shrinks a window (a top-level window or a work-area frame) to its room and
// moves it inside, so that no part of it is out of reach.
void CabeNoEspaco(QWidget* moldura);

// The controls the rescaling walks: named widgets of the window and its
// captions (plain labels, named or not) in child order, without menus, dialogs
// and their contents.
QList<QWidget*> ControlesDaJanela(QWidget* janela);

} // namespace zeko::ui
