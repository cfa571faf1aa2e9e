#pragma once
// Field and button conventions shared by every window: the focused field shows
// its text in dark blue and its hint in the window's bottom label
// "lblComentário"; the standard buttons are enabled and disabled in groups,
// found on the window by their names. The routines keep no state.
#include <initializer_list>
#include <QColor>
#include <QString>
#include "common/ui/Controles.h"

namespace zeko::ui {

class CamposMontados;

inline const QColor CorRealce(0, 0, 0xC0); // dark blue
inline const QColor CorNormal(0, 0, 0);
inline const QString NomeRotuloComentario = QString::fromUtf8("lblComentário");

// Focus gained: dark blue, the hint (also an empty one) into "lblComentário", a
// text box's whole text selected (and its trailing blanks removed unless it is
// first in the tab order), a masked box's first MaxLength characters selected.
void RealcaCampo(QWidget* controle, const QString& dica);
// Focus lost: black again.
void NormalizaCampo(QWidget* controle);
// Variants that leave the label alone when the hint is blank.
void RealcaCampoTexto(QWidget* controle, const QString& dica);
void RealcaCampoMascara(QWidget* controle, const QString& dica);

// The label "lblComentário" of the window that holds the control; a window
// without it raises the control-not-found error.
void EscreveComentario(QWidget* controle, const QString& texto);

// Text colour of a control (its ForeColor).
QColor CorTexto(const QWidget* controle);
void DefineCorTexto(QWidget* controle, const QColor& cor);

// The control's place in its window's tab order (0 = first).
int OrdemTabulacao(const QWidget* controle);

void DesabilitaBotoesCadastro(QWidget* janela);
void HabilitaBotoesConsulta(QWidget* janela, const QString& flag);
void DesabilitaBotoesConsulta(QWidget* janela, const QString& flag);
// With the flag "S" (exactly) also "cmdAnterior" and "cmdPróximo".
void HabilitaBotoesNavegacao(QWidget* janela, const QString& flag);
void DesabilitaBotoesNavegacao(QWidget* janela, const QString& flag);

// Leaving any of the fields turns its apostrophes into blanks, as they would
// end a quoted text in a statement or a file.
void TiraAspasAoSair(std::initializer_list<QLineEdit*> campos);

// A control of the window by name; raises the control-not-found error.
QWidget* ControleDaJanela(QWidget* janela, const QString& nome);

// The controls `MontaCampos` built, into the window's members: pairs of a
// member and the control's name (a label: its `nomeRotulo`), as many as the
// window keeps. The member's type chooses how the control is fetched, so a
// field of another kind fails when the window is built.
void LigaMembro(const CamposMontados& campos, QLineEdit** membro, const char* nome);
void LigaMembro(const CamposMontados& campos, QComboBox** membro, const char* nome);
void LigaMembro(const CamposMontados& campos, QLabel** membro, const char* nome);
template <class Controle, class... Resto>
void Liga(const CamposMontados& campos, Controle** membro, const char* nome, Resto... resto) {
    LigaMembro(campos, membro, nome);
    if constexpr (sizeof...(resto) > 0) Liga(campos, resto...);
}

} // namespace zeko::ui
