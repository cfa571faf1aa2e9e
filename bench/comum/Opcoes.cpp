/*
 * Turns the argument list into a map by stepping two words at a time, from index 1, or from 2
 * after a subcommand, and prints the usage when a required name or the subcommand is absent.
 */
#include "comum/Opcoes.h"

#include <algorithm>
#include <cstdio>

namespace zeko::bench {

namespace {

Opcoes pares(const QStringList& argumentos, int primeiro) {
    Opcoes o;
    // "--rodadas 7" becomes o["rodadas"] = "7"; a last name without a value is left out, and a
    // repeated name keeps its last value.
    for (int i = primeiro; i + 1 < argumentos.size(); i += 2) o[argumentos[i].mid(2)] = argumentos[i + 1];
    return o;
}

void mostraUso(const QStringList& argumentos, const char* uso) {
    std::fprintf(stderr, "uso: %s %s\n", qPrintable(argumentos.value(0)), uso);
}

} // namespace

std::optional<Opcoes> LeOpcoes(const QStringList& argumentos, const QStringList& obrigatorias, const char* uso) {
    Opcoes o = pares(argumentos, 1);
    for (const QString& nome : obrigatorias)
        if (!o.contains(nome)) {
            mostraUso(argumentos, uso);
            return std::nullopt;
        }
    return o;
}

std::optional<Subcomando> LeSubcomando(const QStringList& argumentos, const char* uso) {
    if (argumentos.size() < 2) {
        mostraUso(argumentos, uso);
        return std::nullopt;
    }
    return Subcomando{argumentos[1], pares(argumentos, 2)};
}

int Rodadas(const Opcoes& o, int padrao) { return std::max(1, o.value("rodadas", QString::number(padrao)).toInt()); }

} // namespace zeko::bench
