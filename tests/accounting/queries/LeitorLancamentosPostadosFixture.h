/*
 * Fills a test database with a small, fixed set of accounting rows, so that tests can compare
 * query results with figures worked out by hand. The set-up runs the base fixture first and then
 * sends four inserts: accounts, batches, entry lines and history lines, the last three tied
 * together by batch code and line number. Nothing is returned to the tests; they share the rows
 * through the database. Changing an amount, date or code here changes the totals expected by the
 * tests built on the class.
 */
#pragma once
// Posted entry lines of company 01, plan 001, over January and February 2024:
// batch L1 (effectuated, created by ANA) and L2 (open, created by BIA); lines
// with three, one and no history lines; origins S, I, G, A and none; two units,
// centres, applications and document types; one line changed late on the
// last day of January.
#include "common/Sessao.h"
#include "support/EmpresaContabilTeste.h"

namespace zeko::test {

class LancamentosPostados : public EmpresaContabilTeste {
protected:
    void SetUp() override;
};

// Defined inline because the body stands in a header: without it, two source files including the
// header would each define the function and the link would fail.
inline void LancamentosPostados::SetUp() {
    // The base set-up goes first, since the rows below are added on top of what it prepares.
    EmpresaContabilTeste::SetUp();
    executaSql({
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO) VALUES"
        " ('01', '001', '1101000001', 'CAIXA', '5', 'Ativo'),"
        " ('01', '001', '2101000001', 'FORNECEDORES', '5', 'Passivo PL'),"
        " ('01', '001', '3101000001', 'VENDAS', '5', 'Receita'),"
        " ('01', '001', '4101000001', 'TARIFAS', '5', 'Despesa'),"
        " ('01', '001', '9101000001', 'COMPENSACAO', '5', 'Compensa')",
        "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, MATRCAD, EFETIVADO) VALUES"
        " ('01', '001', 'L1        ', 'S', 'ANA            ', '2024-02-01 10:00:00'), ('01', '001', 'L2        ', 'N', 'BIA            ', NULL)",
        "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO,"
        " NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL,"
        " MANUAL, DATACAD, MATRCAD, DATAALT, MATRALT) VALUES"
        " ('01', '001', 'L1        ', '00001', '1101000001', 'NF        ', '000010    ', 'U1      ', 'C1        ', 'A1             ', '2024-01-10 00:00:00',"
        "  '2024-01-10 00:00:00', 100, 'D', 'S', '2024-01-10 09:00:00', 'ANA            ', NULL, NULL),"
        " ('01', '001', 'L1        ', '00002', '3101000001', 'NF        ', '000010    ', 'U1      ', 'C1        ', 'A1             ', '2024-01-10 00:00:00',"
        "  '2024-01-10 00:00:00', 100, 'C', 'I', '2024-01-10 09:00:00', 'ANA            ', '2024-01-31 15:30:00', 'CAIO           '),"
        " ('01', '001', 'L1        ', '00003', '4101000001', 'RC        ', '000011    ', 'U2      ', 'C2        ', 'A2             ', '2024-01-20 00:00:00',"
        "  '2024-01-05 00:00:00', 30, 'D', 'G', '2024-01-20 10:00:00', 'BIA            ', NULL, NULL),"
        " ('01', '001', 'L2        ', '00001', '2101000001', 'RC        ', '000011    ', 'U2      ', 'C2        ', 'A2             ', '2024-02-05 00:00:00',"
        "  '2024-02-05 00:00:00', 30, 'C', 'A', '2024-02-05 23:59:00', 'BIA            ', '2024-02-06 08:00:00', 'BIA            '),"
        " ('01', '001', 'L2        ', '00002', '9101000001', 'NF        ', '000012    ', 'U1      ', 'C1        ', 'A1             ', '2024-02-05 00:00:00',"
        "  '2024-02-05 00:00:00', 50, 'D', NULL, '2024-02-05 08:00:00', 'ANA            ', NULL, NULL),"
        " ('01', '001', 'L2        ', '00003', '1101000001', 'NF        ', '000012    ', 'U1      ', 'C1        ', 'A1             ', '2024-02-06 00:00:00',"
        "  '2024-02-06 00:00:00', 50, 'D', 'S', '2024-02-06 08:00:00', 'ANA            ', NULL, NULL),"
        " ('01', '001', 'L2        ', '00004', '1101000001', 'NF        ', '000013    ', 'U2      ', 'C2        ', 'A2             ', '2024-02-06 00:00:00',"
        "  '2024-02-06 00:00:00', 50, 'D', 'I', '2024-02-06 09:00:00', 'ANA            ', NULL, NULL)",
        "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
        " VALUES ('01', '001', 'L1        ', '00001', '001', 'VENDA A VISTA'),"
        " ('01', '001', 'L1        ', '00001', '002', 'NOTA 10'),"
        " ('01', '001', 'L1        ', '00001', '003', 'CLIENTE BALCAO'),"
        " ('01', '001', 'L1        ', '00002', '001', 'RECEITA DA VENDA'),"
        " ('01', '001', 'L2        ', '00001', '001', 'PAGAMENTO FORNECEDOR'),"
        " ('01', '001', 'L2        ', '00002', '001', 'COMPENSACAO'),"
        " ('01', '001', 'L2        ', '00003', '001', 'VENDA A PRAZO'),"
        " ('01', '001', 'L2        ', '00004', '001', 'VENDA A PRAZO')",
    });
}

} // namespace zeko::test
