#pragma once
// A batch's key, and the condition that picks its rows in the batch tables
// (header, lines, histories, journal); the condition's bound values follow in
// this order: company, plan, batch.
#include "common/Codigos.h"
#include "platform/db/Fwd.h"
#include "platform/db/Value.h"

#include <vector>

namespace zeko::accounting {

inline constexpr const char* ChaveLote = "CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? ";

// Company, plan and batch code of a batch, as stored.
struct ContextoLote {
    codigo::Empresa empresa;
    codigo::Plano plano;
    codigo::Lote lote;

    // The values of `ChaveLote`.
    db::Params chave() const { return {empresa, plano, lote}; }
    friend bool operator==(const ContextoLote&, const ContextoLote&) = default;
};

// The batch of the session's company; a plan or batch code too wide for its
// column raises ErroCodigoLargo.
ContextoLote LoteDaSessao(const QString& plano, const QString& lote);

} // namespace zeko::accounting
