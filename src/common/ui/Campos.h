#pragma once
// Field and button conventions shared by every window: the focused field shows
// its text in dark blue and its hint in the window's bottom label
// "lblComentário"; the standard buttons are enabled and disabled in groups,
// found on the window by their names. The routines keep no state.
#include <QColor>
#include <QString>
#include "common/ui/Controles.h"

namespace zeko::ui {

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

// A control of the window by name; raises the control-not-found error.
QWidget* ControleDaJanela(QWidget* janela, const QString& nome);

} // namespace zeko::ui
