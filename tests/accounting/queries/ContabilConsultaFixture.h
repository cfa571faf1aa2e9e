#pragma once
// The entries the ledger, journal and pop-up tests read: company 01, plan 001,
// entries in two months of 2024 and in January 2025, some without history and
// one with three history lines, and stored monthly openings.
#include "common/Sessao.h"
#include "support/EmpresaContabilTeste.h"

namespace zeko::test {

class ContabilConsulta : public EmpresaContabilTeste {
protected:
    void SetUp() override;
};

inline void ContabilConsulta::SetUp() {
    EmpresaContabilTeste::SetUp();
    executaSql({
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, RESULTADO, ENCERRAMENTO)"
        " VALUES ('01', '001', '1', 'ATIVO', '1', 'N', 'N'),"
        " ('01', '001', '1101000001', 'CAIXA', '5', 'N', 'N'),"
        " ('01', '001', '1101000002', 'BANCO', '5', 'N', 'N'),"
        " ('01', '001', '1101000003', 'APLICACAO', '5', 'N', 'N'),"
        " ('01', '001', '3101000001', 'RECEITA', '5', 'S', 'S'),"
        " ('01', '001', '3101000002', 'DESPESA', '5', 'S', 'N')",
        "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, EFETIVADO) VALUES"
        " ('01', '001', 'L0', 'S', '2023-12-31 10:00:00'), ('01', '001', 'L1', 'S', '2024-01-31 10:00:00'),"
        " ('01', '001', 'L2', 'N', NULL), ('01', '001', 'L3', 'N', NULL)",
        "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO,"
        " NUMERODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES"
        " ('01', '001', 'L0', '00001', '1101000001', 'NF', '1', '2023-12-20 00:00:00', 50, 'D'),"
        " ('01', '001', 'L1', '00001', '1101000001', 'NF', '10', '2024-01-10 00:00:00', 100, 'D'),"
        " ('01', '001', 'L1', '00002', '3101000001', 'NF', '10', '2024-01-10 00:00:00', 100, 'C'),"
        " ('01', '001', 'L1', '00003', '1101000001', 'RC', '11', '2024-01-20 00:00:00', 30, 'C'),"
        " ('01', '001', 'L2', '00001', '1101000001', 'NF', '12', '2024-03-05 00:00:00', 200, 'D'),"
        " ('01', '001', 'L2', '00002', '1101000001', 'RC', '13', '2024-03-20 00:00:00', 20, 'C'),"
        " ('01', '001', 'L3', '00001', '1101000001', 'NF', '14', '2025-01-15 00:00:00', 10, 'D')",
        "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
        " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A VISTA'),"
        " ('01', '001', 'L1', '00001', '002', 'NOTA 10'),"
        " ('01', '001', 'L1', '00001', '003', 'CLIENTE BALCAO'),"
        " ('01', '001', 'L1', '00002', '001', 'RECEITA DA VENDA'),"
        " ('01', '001', 'L2', '00001', '001', 'SUPRIMENTO'),"
        " ('01', '001', 'L2', '00002', '001', 'TARIFA'),"
        " ('01', '001', 'L3', '00001', '001', 'SUPRIMENTO')",
        "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
        " VALUES ('01', '001', '1101000001', '2024-01-01 00:00:00', 50, 100, 30),"
        " ('01', '001', '1101000001', '2024-03-01 00:00:00', 120, 200, 20),"
        " ('01', '001', '1101000001', '2025-01-01 00:00:00', 300, 10, 0),"
        " ('01', '001', '1101000002', '2024-03-01 00:00:00', 1000, 0, 0)",
    });
}

} // namespace zeko::test
