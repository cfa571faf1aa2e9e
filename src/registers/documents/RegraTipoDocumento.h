#pragma once
// Which properties a document type allows: the type (1 generic, 2 registration,
// 3 settlement or payment, 4 bank movement, 5 accounting movement, 6 forecast)
// and, for type 3, the sign ("1" positive, "2" negative, "3" none) decide which
// boxes may be ticked. A box not allowed is unticked; "Contabiliza" is free.
#include <QString>

namespace zeko::registers {

struct RegraTipo {
    bool incideImp; // the tax / collection-fee box and "&Dados Registro"
    bool seqAutomatica;
    bool compensa;
    bool calculaSC;
};

inline RegraTipo AplicaRegraTipo(int tipo, const QString& sinal) {
    switch (tipo) {
    case 2: return {false, true, false, true};
    case 3: return {sinal == "1" || sinal == "2", true, true, true};
    case 4: return {false, true, true, true};
    case 5: return {false, false, false, true};
    case 6: return {false, true, false, true};
    default: return {true, true, true, true};
    }
}

} // namespace zeko::registers
