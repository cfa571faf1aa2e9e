#pragma once
// Help documents and simulated keys. The help of a window is a document in the
// folder "HELP" beside the program, named by the window's help code ("7131") or
// by the program's name, as .DOC, .TXT, .PDF or .CHM, tried in that order. A
// picker hands its choice back by sending one Enter key to the caller's field.
#include <QString>

namespace zeko::ui {

// Opens the help document of that name; a blank name, a missing folder or
// document does nothing. A document that cannot be opened shows the standard
// error box with "Erro na Instalação do Aplicativo".
void AbreAjuda(const QString& nome);

// The document AbreAjuda would open (empty when none).
QString DocumentoAjuda(const QString& pastaPrograma, const QString& nome);

// The program folder where "HELP" is looked for; tests point it elsewhere
// (empty restores the program's own folder).
void DefinePastaAjuda(const QString& pastaPrograma);

// Sends one key (a Windows virtual-key code: 13 Enter, 27 Esc, 112 F1, 113 F2)
// to the field that has the focus once the current event is done, so that a
// picker's Enter reaches its caller after the picker has closed. With press
// false it is a key release.
void EnviaTecla(int tecla, bool pressiona);

// Qt key for a virtual-key code (0 when unknown).
int TeclaQt(int codigoVirtual);

} // namespace zeko::ui
