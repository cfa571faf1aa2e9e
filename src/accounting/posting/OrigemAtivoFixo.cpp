#include "accounting/posting/OrigensContabilizacao.h"

namespace zeko::accounting {

// Not posted yet: the selection reads nothing.
SelecaoContabilizacao SelecaoAtivoFixo(const EstadoContabilizacao&) { return {"SELECT 1 WHERE 1 = 0", {}}; }
ResultadoOrigem ContabilizaAtivoFixo(EstadoContabilizacao&, db::Recordset&) { return {true, 0}; }

} // namespace zeko::accounting
