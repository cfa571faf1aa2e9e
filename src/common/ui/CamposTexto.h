#pragma once
// Text fields (a line, an editable list, a multi-line box): a control
// character typed or pasted in one is refused naming the field by its caption
// ("O campo Banco contém um caractere de controle (código 0) na posição 6.
// Verifique e corrija."): on Enter in the field, and by the register frame's
// save for every enabled field the user can write, before the window's own
// check. A NUL would be stored with the text on the embedded database and end
// it on the server. Multi-line boxes admit tabs and line breaks.
#include <QString>

class QWidget;

namespace zeko::ui {

// Why a typed text cannot be stored as it is ("caractere de controle (código
// 0) na posição 6", the position in characters), or empty.
QString FalhaCaractereControle(const QString& texto, bool multilinha);
// False (the refusal shown, the focus back in the field) when the field holds
// a control character it does not admit; true for any other widget.
bool ConfereTextoDoCampo(QWidget* campo);
// The same for every field of the window the user can write (enabled, not
// read-only, not hidden itself: a field on another tab counts), leaving out
// those of windows placed inside it (which check their own).
bool ConfereCamposTexto(QWidget* janela);
// The caption a message names a field by: the label of its row given by
// MontaCampos, else a label whose buddy it is, else the nearest label on its
// left in its grid row, else its name without "txt".
QString LegendaDoCampo(const QWidget* campo);
// A label's text as a caption: no "&" marks, no final colon, blanks folded.
QString LimpaLegenda(QString texto);
// The field belongs to the window itself, not to a window placed inside it.
bool CampoDaJanela(const QWidget* campo, const QWidget* janela);

} // namespace zeko::ui
