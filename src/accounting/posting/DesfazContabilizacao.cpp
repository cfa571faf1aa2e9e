#include "accounting/posting/DesfazContabilizacao.h"

namespace zeko::accounting {

// Not written yet: nothing is taken back.
ResultadoDesfaz DesfazContabilizacao(const PedidoDesfaz&) { return {}; }

} // namespace zeko::accounting
