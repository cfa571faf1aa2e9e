#include "registers/finance/ParametrosNfse.h"

#include "common/Conversoes.h"

#include <exception>

namespace zeko::registers::nfse {

std::optional<QString> Contagem(const QString& texto, int digitos) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > digitos) return std::nullopt;
    for (const QChar c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return t.rightJustified(digitos, '0');
}

std::optional<Money> Percentual(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    try {
        const Money v = TextoParaValor(texto);
        // The column keeps two decimals: a third is refused, not rounded away.
        if (v.rounded(2) != v) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AliquotaIssValida(Money valor) { return !valor.isNegative() && valor < Money::fromInteger(100); }

bool BaseIssValida(Money valor) { return valor > Money() && valor <= Money::fromInteger(100); }

} // namespace zeko::registers::nfse
