/*
 * Gives ledger tests a session opened on one company and a small set of accounting rows to read
 * through it. The setup chains to the base fixture, fills in the session, then runs a list of
 * inserts against the inherited database, so a test body starts with both in place. The same
 * account codes recur across companies and plans with different amounts, which makes a query that
 * drops one of those keys change its totals.
 */
#pragma once
// Entry lines of plan 001 spread over units, cost centres, applications and
// documents: company 01 (accounts of every class, one of no class, a line
// without history, one with two history lines, one dated before 2024), company
// 02 (one line) and company 03, which user "ANA" may not open; the account list
// "LST" (two accounts of plan 001, one of plan 002) and "VAZIA" (plan 002 only).
#include "common/Sessao.h"
#include "support/SessaoTeste.h"

namespace zeko::test {

// Tests derive from this or use it directly; totals asserted on these rows depend on the whole
// set, so adding or changing a row here can shift them all.
class RazaoParametros : public SessaoTeste {
protected:
    // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand, and
    // a fixture overriding this one must do the same.
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // Differs from the name stored for company 01 in Empresa (EMPRESA UM), so output shows
        // which of the two sources it was taken from.
        sessao().EmpresaNome = "EMPRESA TESTE";
        sessao().EmpresaNomeAbrev = "TESTE";
        sessao().UsuarioMatricula = "ANA";
        // Ten digits in four groups: 1100000001 reads 1.1.00.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // In company 01, plan 001, account 1100000001 runs 100, 140, 115, 75 through 2024; letting
        // in company 02 would end it at 82. Line numbers restart in each batch, so a history row
        // belongs to its line only by batch and line together. Account 2100000001 exists in both
        // plans: matching list VAZIA by code alone would wrongly bring in the credit of 40 from
        // plan 001. The Permissao insert names no columns and so depends on the order of that
        // table's columns.
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM'),"
                 " ('02', 'EMPRESA DOIS', 'DOIS'), ('03', 'EMPRESA TRES', 'TRES')",
                 "INSERT INTO Permissao VALUES ('01', 'ANA', '5'), ('02', 'ANA', '5')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$'),"
                 " ('01', '002', 'PLANO DOIS', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO) VALUES"
                 " ('01', '001', '1', 'ATIVO', '1', 'Ativo'),"
                 " ('01', '001', '1100000001', 'CAIXA', '5', 'Ativo'),"
                 " ('01', '001', '2100000001', 'CAPITAL', '5', 'Passivo PL'),"
                 " ('01', '001', '3100000001', 'VENDAS', '5', 'Receita'),"
                 " ('01', '001', '9100000001', 'DIVERSOS', '5', 'Xyz'),"
                 " ('01', '002', '2100000001', 'CAPITAL', '5', 'Passivo'),"
                 " ('02', '001', '1100000001', 'CAIXA DOIS', '5', 'Ativo'),"
                 " ('03', '001', '1100000001', 'CAIXA TRES', '5', 'Ativo')",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES"
                 " ('01', '001', 'L1', 'S'), ('01', '001', 'L2', 'N'), ('02', '001', 'M1', 'N'), ('03', '001', 'N1', 'N')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGOUNIDADE,"
                 " CODIGOCENTRO, APLICACAO, CODIGODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES"
                 " ('01', '001', 'L1', '00001', '1100000001', 'U1', 'C1', 'AP1', 'NF', '2024-01-05 00:00:00', 100, 'D'),"
                 " ('01', '001', 'L1', '00002', '3100000001', 'U1', 'C1', 'AP1', 'NF', '2024-01-05 00:00:00', 100, 'C'),"
                 " ('01', '001', 'L1', '00003', '2100000001', 'U1', 'C2', 'AP2', 'RC', '2024-02-10 00:00:00', 40, 'C'),"
                 " ('01', '001', 'L2', '00001', '1100000001', 'U2', 'C1', 'AP1', 'NF', '2024-02-15 00:00:00', 40, 'D'),"
                 " ('01', '001', 'L2', '00002', '9100000001', 'U1', 'C1', 'AP1', 'NF', '2023-12-31 00:00:00', 10, 'D'),"
                 " ('01', '001', 'L2', '00003', '1100000001', 'U1', 'C1', 'AP1', 'NF', '2024-02-20 00:00:00', 25, 'C'),"
                 " ('01', '001', 'L2', '00004', '1100000001', 'U2', 'C1', 'AP1', 'RC', '2024-03-01 00:00:00', 40, 'C'),"
                 " ('02', '001', 'M1', '00001', '1100000001', 'U1', 'C1', 'AP1', 'NF', '2024-01-10 00:00:00', 7, 'D'),"
                 " ('03', '001', 'N1', '00001', '1100000001', 'U1', 'C1', 'AP1', 'NF', '2024-01-10 00:00:00', 9, 'D')",
                 "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
                 " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA'), ('01', '001', 'L1', '00001', '002', 'NOTA 1'),"
                 " ('01', '001', 'L1', '00002', '001', 'RECEITA'), ('01', '001', 'L2', '00001', '001', 'PAGTO'),"
                 " ('01', '001', 'L2', '00002', '001', 'ANTIGO'), ('01', '001', 'L2', '00003', '001', 'SAQUE'),"
                 " ('01', '001', 'L2', '00004', '001', 'ESTORNO')",
                 "INSERT INTO CCRELATORIO (CODIGOEMP, RELATORIO, TITULO) VALUES ('01', 'LST', 'Contas de Caixa'),"
                 " ('01', 'VAZIA', 'Sem contas do plano')",
                 "INSERT INTO CCRELATORIODET (CODIGOEMP, RELATORIO, CODIGOPLANO, CODIGOCONTA) VALUES"
                 " ('01', 'LST', '001', '1100000001'), ('01', 'LST', '001', '3100000001'),"
                 " ('01', 'LST', '002', '2100000001'), ('01', 'VAZIA', '002', '2100000001')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }
};

} // namespace zeko::test
