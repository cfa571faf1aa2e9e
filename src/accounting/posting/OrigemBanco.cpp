#include "accounting/posting/OrigensContabilizacao.h"

namespace zeko::accounting {

// Not posted yet: the selections read nothing.
SelecaoContabilizacao SelecaoMovimentosBanco(const EstadoContabilizacao&) { return {"SELECT 1 WHERE 1 = 0", {}}; }
ResultadoOrigem ContabilizaMovimentosBanco(EstadoContabilizacao&, db::Recordset&) { return {true, 0}; }
SelecaoContabilizacao SelecaoVariacaoBanco(const EstadoContabilizacao&) { return {"SELECT 1 WHERE 1 = 0", {}}; }
ResultadoOrigem ContabilizaVariacaoBanco(EstadoContabilizacao&, db::Recordset&) { return {true, 0}; }

} // namespace zeko::accounting
