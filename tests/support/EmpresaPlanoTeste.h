#pragma once
// A session of user ANA in company "01" ("EMPRESA TESTE", Curitiba-PR, CNPJ
// 12345678000195) with its plan "001" in R$: the rows the statutory-file tests
// of the ledger and of the payables and receivables stand on.
#include "support/SessaoTeste.h"

namespace zeko::test {

class EmpresaPlanoTeste : public SessaoTeste {
protected:
    void SetUp() override;
};

} // namespace zeko::test
