#include "common/Barras.h"

#include "common/Erro.h"

namespace zeko {

QString& DobraBarras(QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\') {
            texto.insert(i + 1, '\\');
            ++i; // go on after the pair
        }
    }
    return texto;
}

QString& SimplificaBarras(QString& texto) {
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] == '\\' && texto[i + 1] == '\\') texto.remove(i, 1);
    }
    return texto;
}

Money RestoDivisao(const Money& dividendo, const Money& divisor) {
    if (divisor.isZero()) throw ErroExecucao(11, "RestoDivisao");
    // Both carry the same scale, so the quotient of the units is the integer part.
    const int64_t inteiro = dividendo.units() / divisor.units();
    return dividendo - divisor.multipliedBy(inteiro);
}

} // namespace zeko
