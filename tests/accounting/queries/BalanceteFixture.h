#pragma once
// A small chart whose trial balance of March 2024 is worked out by hand in the
// tests: groups "0" (with "01", a code starting with zero), "1" ("11", "12") and
// "2" (no grade-2 account); entry lines in December 2023, February, March
// (cents that binary fractions would not add exactly, an open batch) and April
// 2024; stored monthly rows of January, February and March 2024, one of them
// all zero.
#include "common/Sessao.h"
#include "support/EmpresaContabilTeste.h"

namespace zeko::test {

class Balancete : public EmpresaContabilTeste {
protected:
    void SetUp() override {
        EmpresaContabilTeste::SetUp();
        executaSql({
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
            " ('01', '001', '0', 'COMPENSACAO', '1'), ('01', '001', '01', 'COMP ATIVA', '2'),"
            " ('01', '001', '0100000001', 'GARANTIAS', '5'),"
            " ('01', '001', '1', 'ATIVO', '1'), ('01', '001', '11', 'CIRCULANTE', '2'),"
            " ('01', '001', '1100000001', 'CAIXA', '5'), ('01', '001', '1100000002', 'BANCO', '5'),"
            " ('01', '001', '1100000003', 'APLICACAO', '5'), ('01', '001', '12', 'IMOBILIZADO', '2'),"
            " ('01', '001', '1200000001', 'IMOVEIS', '5'), ('01', '001', '1200000002', 'VEICULOS', '5'),"
            " ('01', '001', '2', 'PASSIVO', '1'), ('01', '001', '2100000001', 'FORNECEDORES', '5')",
            "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, EFETIVADO) VALUES"
            " ('01', '001', 'L0', 'S', '2023-12-31 10:00:00'), ('01', '001', 'L1', 'S', '2024-02-29 10:00:00'),"
            " ('01', '001', 'L2', 'S', '2024-03-31 10:00:00'), ('01', '001', 'L3', 'N', NULL),"
            " ('01', '001', 'L4', 'N', NULL)",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L0', '00001', '1100000001', '2023-12-20 00:00:00', 1000, 'D'),"
            " ('01', '001', 'L0', '00002', '2100000001', '2023-12-20 00:00:00', 1000, 'C'),"
            " ('01', '001', 'L1', '00001', '1100000002', '2024-02-10 00:00:00', 300, 'D'),"
            " ('01', '001', 'L1', '00002', '1100000001', '2024-02-10 00:00:00', 300, 'C'),"
            " ('01', '001', 'L2', '00001', '1100000001', '2024-03-01 00:00:00', 150.25, 'D'),"
            " ('01', '001', 'L2', '00002', '2100000001', '2024-03-01 00:00:00', 150.25, 'C'),"
            " ('01', '001', 'L2', '00003', '1100000001', '2024-03-15 00:00:00', 0.1, 'D'),"
            " ('01', '001', 'L2', '00004', '1100000001', '2024-03-15 00:00:00', 0.2, 'D'),"
            " ('01', '001', 'L2', '00005', '2100000001', '2024-03-15 00:00:00', 0.3, 'C'),"
            " ('01', '001', 'L3', '00001', '1200000001', '2024-03-31 00:00:00', 500, 'D'),"
            " ('01', '001', 'L3', '00002', '1100000002', '2024-03-31 00:00:00', 500, 'C'),"
            " ('01', '001', 'L3', '00003', '0100000001', '2024-03-20 00:00:00', 7.5, 'D'),"
            " ('01', '001', 'L3', '00004', '0100000001', '2024-03-20 00:00:00', 2.5, 'C'),"
            " ('01', '001', 'L3', '00005', '2100000001', '2024-03-20 00:00:00', 5, 'C'),"
            " ('01', '001', 'L4', '00001', '1100000001', '2024-04-01 00:00:00', 99, 'D')",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L2', '00001', '001', 'DEPOSITO'), ('01', '001', 'L2', '00003', '001', 'TROCO'),"
            " ('01', '001', 'L2', '00004', '001', 'TROCO')",
            "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
            " VALUES ('01', '001', '1100000001', '2024-01-01 00:00:00', 1000, 0, 0),"
            " ('01', '001', '1100000003', '2024-01-01 00:00:00', 50, 0, 0),"
            " ('01', '001', '2100000001', '2024-01-01 00:00:00', -1000, 0, 0),"
            " ('01', '001', '1100000001', '2024-02-01 00:00:00', 1000, 0, 300),"
            " ('01', '001', '1100000001', '2024-03-01 00:00:00', 700, 150.55, 0),"
            " ('01', '001', '1100000002', '2024-03-01 00:00:00', 300, 0, 0),"
            " ('01', '001', '1100000003', '2024-03-01 00:00:00', 50, 0, 0),"
            " ('01', '001', '1200000002', '2024-03-01 00:00:00', 0, 0, 0),"
            " ('01', '001', '2100000001', '2024-03-01 00:00:00', -1000, 0, 150.55),"
            " ('01', '001', '0100000001', '2024-03-01 00:00:00', 0, 7.5, 2.5)",
        });
    }
};

} // namespace zeko::test
