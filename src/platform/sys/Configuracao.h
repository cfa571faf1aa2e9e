#pragma once
// Settings of the installation: the file "zeko.conf" (INI) in the program folder
// names the outside programs the suite starts, e.g.
//   [Programas]
//   Lancador=ZEKO.EXE
//   Calculadora=gnome-calculator
// A missing file or key gives the default.
#include <QString>

namespace zeko::sys {

// The value of "Secao/Chave" in zeko.conf of the folder (the program folder when empty).
QString configuracao(const QString& chave, const QString& padrao, const QString& pasta = {});

} // namespace zeko::sys
