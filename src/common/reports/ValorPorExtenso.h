#pragma once
// An amount in Portuguese words laid out on a few fixed-width lines, as the
// annual balance sheet and the cheque print it: number words split only at
// their syllables with a "-" at the end of the line, full lines justified by
// widening the gaps from the right, the room after the last word and every
// empty line filled with "*".
#include "platform/money/Money.h"

#include <QString>

namespace zeko::reports {

// Amounts from here on have no words (the groups go up to the billions).
inline constexpr int64_t LimiteExtensoReais = 1000000000000LL;
// True when `valor` (its absolute value) rounds below a million millions.
bool ExtensoCabe(const Money& valor);

// The words alone, without layout: "Um Mil e Um Real"; empty for 0,00.
// `valor` is zero or positive and fits (ExtensoCabe); otherwise throws
// std::invalid_argument.
QString ExtensoValor(const Money& valor);

// Any word text laid out on `linhas` (at most 4) lines of `largura`
// characters, joined without separators. Empty when the text is longer than
// the lines hold, when there are more than four lines, or when the words wrap
// past the last line.
QString QuebraExtensoEmLinhas(const QString& texto, int linhas, int largura);

// The words of `valor` laid out as above.
QString ValorPorExtenso(const Money& valor, int linhas, int largura);

// 1-based position of the last blank of `texto`, 0 when it has none.
int ObtemPosicaoUltimoEspaco(const QString& texto);

} // namespace zeko::reports
