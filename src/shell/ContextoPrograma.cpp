/*
 * Keeps the single program context, created on first use.
 */
#include "shell/ContextoPrograma.h"

namespace zeko::shell {

ContextoPrograma& contextoPrograma() {
    static ContextoPrograma c;
    return c;
}

} // namespace zeko::shell
