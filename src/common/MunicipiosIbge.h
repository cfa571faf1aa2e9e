#pragma once
// The IBGE municipality list (dados/municipios.txt, built into this library):
// the rows a new database's register is filled with and the one rule every
// statutory file's municipality code is held to. A register takes any seven
// digits; a file takes only a code of this list.
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace zeko {

struct MunicipioIbge {
    QString uf;     // "SP"
    QString codigo; // seven digits, the first two the state's
    QString nome;   // as the IBGE writes it
};

// Every municipality of the list, in its order. A list missing from the build throws.
const std::vector<MunicipioIbge>& MunicipiosIbge();

// Whether `codigo` is a municipality's code of the list.
bool CodigoMunicipioIbge(QByteArrayView codigo);
bool CodigoMunicipioIbge(const QString& codigo);

// The refusal of a code in no list, as every file's check and writer words it.
QString TextoMunicipioForaIbge(const QString& codigo);

} // namespace zeko
