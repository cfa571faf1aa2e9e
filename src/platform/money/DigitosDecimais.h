#pragma once
// The digits of a plain decimal, after its sign, into Money: one loop for the
// program's texts (QString) and for the texts a statement hands (bytes).
#include "platform/money/Money.h"

#include <QChar>
#include <cstdint>
#include <limits>
#include <optional>

namespace zeko {
namespace digitos_decimais {
inline char16_t unidade(QChar c) { return c.unicode(); }
inline char16_t unidade(char c) { return static_cast<unsigned char>(c); }
} // namespace digitos_decimais

// Digits with at most one decimal mark `marca`; `ignorada` (when not 0) is
// skipped before the mark. Four decimals are kept and the fifth rounds half away
// from zero. Anything else, or no digit at all, is no number; past Money's range
// it is a MoneyError.
template <class Texto>
std::optional<Money> DigitosDecimais(const Texto& texto, bool negativo, char16_t marca, char16_t ignorada = 0) {
    __int128 inteiro = 0, fracao = 0;
    int casas = 0, arredonda = -1;
    bool digito = false, viuMarca = false;
    for (const auto ch : texto) {
        const char16_t c = digitos_decimais::unidade(ch);
        if (ignorada != 0 && c == ignorada && !viuMarca) continue;
        if (c == marca) {
            if (viuMarca) return std::nullopt;
            viuMarca = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        digito = true;
        const int d = c - u'0';
        if (!viuMarca) {
            inteiro = inteiro * 10 + d;
            if (inteiro > __int128(std::numeric_limits<int64_t>::max())) throw MoneyError("valor fora do limite");
        } else if (casas < 4) {
            fracao = fracao * 10 + d;
            ++casas;
        } else if (arredonda < 0) {
            arredonda = d;
        }
    }
    if (!digito) return std::nullopt;
    for (; casas < 4; ++casas) fracao *= 10;
    __int128 u = inteiro * Money::Scale + fracao;
    if (arredonda >= 5) u += 1;
    if (negativo) u = -u;
    if (u > std::numeric_limits<int64_t>::max() || u < std::numeric_limits<int64_t>::min())
        throw MoneyError("valor fora do limite");
    return Money::fromUnits(int64_t(u));
}

} // namespace zeko
