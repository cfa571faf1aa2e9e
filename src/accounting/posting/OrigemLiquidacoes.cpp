#include "accounting/posting/OrigensContabilizacao.h"

namespace zeko::accounting {

// Not posted yet: the selection reads nothing.
SelecaoContabilizacao SelecaoLiquidacoes(const EstadoContabilizacao&) { return {"SELECT 1 WHERE 1 = 0", {}}; }
ResultadoOrigem ContabilizaLiquidacoes(EstadoContabilizacao&, db::Recordset&, bool) { return {true, 0}; }

} // namespace zeko::accounting
