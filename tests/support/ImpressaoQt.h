#pragma once
// How a failing comparison prints the toolkit's texts: as text, not as the
// bytes of their characters. Included by the compiler in every test source
// (tests/CMakeLists.txt): the test library finds these by the type's
// namespace, only where the declaration is seen.
#include <iosfwd>

class QString;
class QByteArray;
class QVariant;

void PrintTo(const QString& texto, std::ostream* saida);
void PrintTo(const QByteArray& bytes, std::ostream* saida);
void PrintTo(const QVariant& valor, std::ostream* saida);
