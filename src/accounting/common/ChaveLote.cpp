/*
 * Builds a batch key from the session's company and the given plan and batch.
 */
#include "accounting/common/ChaveLote.h"

#include "common/Sessao.h"

namespace zeko::accounting {

ContextoLote LoteDaSessao(const QString& plano, const QString& lote) {
    return {codigo::Empresa(sessao().EmpresaCodigo), codigo::Plano(plano), codigo::Lote(lote)};
}

} // namespace zeko::accounting
