#pragma once
// A session in company 01 ("EMPRESA TESTE", account mask 9.9.99.999999) with
// its plan 001 in R$: what the ledger query and report tests stand on, each
// adding its own chart, batches and balances through `executaSql`.
#include "support/SessaoTeste.h"

#include <initializer_list>

namespace zeko::test {

class EmpresaContabilTeste : public SessaoTeste {
protected:
    void SetUp() override { abre("PLANO GERAL"); }
    // The session, and plan 001 described as `plano` unless it is null.
    void abre(const char* plano);
    // Each statement in turn.
    void executaSql(std::initializer_list<const char*> sqls);
};

} // namespace zeko::test
