/*
 * Fills the test database with a small, fixed chart of accounts and points the session at its
 * company, so that tests of the chart queries can compare against known rows. SetUp runs the base
 * fixture first, then sets the session fields, then executes the inserts in the order written:
 * plans, accounts, and after them the rows that refer to accounts. Expected results in derived
 * tests rest on these literals, so a changed or added row can alter them.
 */
#pragma once
// The chart the chart queries read: plans 001 and 002 of company 01 with
// equivalences both ways, classifications (one naming a missing centre),
// units, a centre, a history and apportionment rules, one with history "000"
// and one whose account to apportion is not in the plan.
#include "common/Sessao.h"
#include "support/SessaoTeste.h"

namespace zeko::test {

// The equivalences are not mirror images: CAIXA of plan 001 leads to both 2101000001 and
// 2101000002, but 2101000002 leads back to BANCO. Code 1101000001 exists in plans 001 and 003
// under different names, so a lookup that left out the plan would mix them. CAIXA's
// classifications are inserted with sequence 00002 before 00001, which shows whether a query sorts
// them.
class PlanoContasConsulta : public SessaoTeste {
protected:
    // A derived fixture that overrides this must call it before adding rows of its own, or the
    // chart will be absent.
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA TESTE";
        // The mask has ten digit places, one for each character of a full code: 1101000001 is
        // shown as 1.1.01.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // A comma ends each statement, while neighbouring literals without one merge into a single
        // text. A comma lost between two statements would join them, and one added inside a
        // statement would cut it in two.
        for (const char* sql : {
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', "
                 "'R$'), ('01', '002', 'PLANO FISCAL', 'US$'), ('01', '003', 'PLANO SOLTO', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, INATIVA,"
                 " CODIGOREDUZIDO, CODIGOALTERNA, SINAL, PADMONETARIO, ENCERRAMENTO, RESULTADO, CONTARESULTADO,"
                 " INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, DATAATUAL, CODIGOMATRICULA) VALUES"
                 " ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N', NULL, '', 'D', 'H', 'N', 'N', '', 'N', 'N', 'N',"
                 " NULL, NULL),"
                 " ('01', '001', '1101000001', 'CAIXA', '5', 'Ativo', 'N', '000001', 'ALT1', 'D', 'H', 'N', 'N',"
                 " '3101000001', 'S', 'N', 'N', '2024-03-05', 'USR01'),"
                 " ('01', '001', '1101000002', 'BANCO', '5', 'Ativo', 'N', '000002', '', 'C', 'P', 'N', 'N', '',"
                 " 'N', 'N', 'S', '2023-12-31', 'USR02'),"
                 " ('01', '001', '3101000001', 'RECEITA', '5', 'Receita', 'S', '000003', '', 'X', 'P', 'S', 'S', '',"
                 " 'N', 'N', 'N', '2024-01-10', 'USR01'),"
                 " ('01', '002', '2', 'FISCAL', '1', 'Ativo', 'N', NULL, '', 'D', 'H', 'N', 'N', '', 'N', 'N', 'N',"
                 " NULL, NULL),"
                 " ('01', '002', '2101000001', 'CAIXA FISCAL', '5', 'Ativo', 'N', NULL, '', 'D', 'H', 'N', 'N', '',"
                 " 'N', 'N', 'N', NULL, NULL),"
                 " ('01', '002', '2101000002', 'BANCOS FISCAL', '5', 'Ativo', 'S', NULL, '', 'D', 'H', 'N', 'N', '',"
                 " 'N', 'N', 'N', NULL, NULL),"
                 " ('01', '003', '1101000001', 'CAIXA SOLTO', '5', 'Ativo', 'N', NULL, '', 'D', 'H', 'N', 'N', '',"
                 " 'N', 'N', 'N', NULL, NULL)",
                 "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU,"
                 " CODIGOCONTAEQU) VALUES ('01', '001', '1101000001', '002', '2101000001'),"
                 " ('01', '001', '1101000001', '002', '2101000002'), ('01', '002', '2101000002', '001', '1101000002')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', 'UN1', 'UNIDADE UM', 'UM'),"
                 " ('01', 'UN2', 'UNIDADE DOIS', 'DOIS')",
                 "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES"
                 " ('01', 'UN1', 'CC1', 'CENTRO UM')",
                 "INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE,"
                 " CODIGOCENTRO, APLICACAO) VALUES ('01', '001', '1101000001', '00002', 'UN2', 'CC9', 'APL2'),"
                 " ('01', '001', '1101000001', '00001', 'UN1', 'CC1', 'APL1'),"
                 " ('01', '001', '1101000002', '00001', 'UN1', 'CC1', 'APL1')",
                 "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'VENDA')",
                 "INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT,"
                 " CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) VALUES"
                 " ('01', '001', '1101000001', 'APL1', '3101000001', 'UN1', 'APL2', 'CC1', '000', 60),"
                 " ('01', '001', '1101000001', 'APL1', '1101000002', 'UN2', 'APL3', 'CC9', '001', 9.5),"
                 " ('01', '001', '9999999999', 'APL1', '1101000002', 'UN1', 'APL1', 'CC1', '001', 5)",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }
};

} // namespace zeko::test
