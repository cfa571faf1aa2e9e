#include "comum/Opcoes.h"

#include <algorithm>
#include <cstdio>

namespace zeko::bench {

std::optional<Opcoes> LeOpcoes(const QStringList& argumentos, const QStringList& obrigatorias, const char* uso) {
    Opcoes o;
    for (int i = 1; i + 1 < argumentos.size(); i += 2) o[argumentos[i].mid(2)] = argumentos[i + 1];
    for (const QString& nome : obrigatorias)
        if (!o.contains(nome)) {
            std::fprintf(stderr, "uso: %s %s\n", qPrintable(argumentos.value(0)), uso);
            return std::nullopt;
        }
    return o;
}

int Rodadas(const Opcoes& o) { return std::max(1, o.value("rodadas", "5").toInt()); }

} // namespace zeko::bench
