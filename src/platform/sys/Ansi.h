#pragma once
// Text files for other programs are written in the Western single-byte code page
// (Windows-1252) that those programs read.
#include <QByteArray>
#include <QString>

namespace zeko::sys {

// Characters the code page lacks become "?".
QByteArray paraAnsi(const QString& texto);
QString deAnsi(const QByteArray& bytes);

} // namespace zeko::sys
