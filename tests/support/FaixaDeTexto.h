#pragma once
// A query's text range as a user types it: the initial padded to the field's
// width, the final the initial followed by Z's (empty: the default range).
#include <QString>

namespace zeko::test {

inline void FaixaDeTexto(const char* de, int largura, QString& inicial, QString& final) {
    inicial = QString::fromUtf8(de).leftJustified(largura);
    final = (*de ? QString::fromUtf8(de) + 'Z' : QString()).leftJustified(largura, 'Z');
}

} // namespace zeko::test
