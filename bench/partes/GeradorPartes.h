#pragma once
// Parties of the five types with names, documents and addresses in a fresh
// embedded database, opened as the session's: the party query benches' data.
#include <QString>

namespace zeko::bench {

// `partes` parties ("FCTRO" in turn, codes from 00001 within each type); one in
// ten short names begins with "AL".
void geraPartes(const QString& arquivo, int partes);

} // namespace zeko::bench
