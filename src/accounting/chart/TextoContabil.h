#pragma once
// Small text rules the chart routines apply to keys and typed values.
#include <QDate>
#include <QString>

namespace zeko::contabil {

// Apostrophes become blanks before a typed text is stored.
QString semAspas(const QString& texto);
// Blank-padded on the right to the width; a longer text is cut.
QString ajusta(const QString& texto, int largura);
// Blank-padded on the right; a longer text is left whole (the column refuses it).
QString completa(const QString& texto, int largura);
bool soDigitos(const QString& texto);
QString semBrancosDireita(const QString& texto);
// "DDMMYYYY" or "DDMMYY" (digits only, any separators dropped) -> date; two-digit
// years take 19 from 90 up and 20 below. Invalid -> null date.
QDate lerDataDigitada(const QString& texto);
// Closes the accounting main window, which ends the program.
void fechaJanelaPrincipal();

} // namespace zeko::contabil
