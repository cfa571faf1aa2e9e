/*
 * Seeds the accounting tables that a batch line is checked against, and gives tests a context and
 * a line that passes. SetUp adds its rows on top of the base fixture, ctx() names the batch those
 * rows describe, and valida() returns a new line by value, so a test can spoil a field without
 * touching another test's data. Several rows exist to trigger one particular refusal, so changing
 * a code, flag or date here can change results in the tests that derive from this class.
 */
#pragma once
// A company with an open period from 01/03/2024, plan 001 with analytic and
// synthetic accounts, a unit, a cost centre, applications, a document and an
// open batch 0000000001 to type lines into.
#include "accounting/batches/ValidaLancamento.h"
#include "accounting/common/ContabilFixture.h"

namespace zeko::test {

class LoteFixture : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sessao().ConexaoSeparadorDecimal = ".";
        // March 2024 is the open month and February is closed, so a line dated 28/02/2024 is
        // refused while one dated 15/03/2024 passes.
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
            "VALUES ('01', '2024-03-01 00:00:00', '2024-02-29 00:00:00', '001')");
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$')");
        analitica("1110100001", "CAIXA", "D", "N", "N");
        // BANCO demands an application and a cost centre and suggests no sign. The accounts on
        // either side demand neither and suggest D and C.
        analitica("1110100002", "BANCO", "", "S", "S");
        analitica("2110100001", "FORNECEDORES", "C", "N", "N");
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, INATIVA) "
            "VALUES ('01', '001', '1110100000', 'DISPONIVEL', '4', '000010', 'N')");
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, INATIVA) "
            "VALUES ('01', '001', '1110100009', 'ANTIGA', '5', '000019', 'S')");
        sql("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', 'MATRIZ', 'MATRIZ SP', 'MTZ')");
        sql("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) "
            "VALUES ('01', 'MATRIZ', 'ADM', 'ADMINISTRACAO')");
        // OBRA2 has a real closing date, OBRA3 is closed with a date of zeros, which counts as
        // having none, and OBRA4 is open but loses its accounting permission in the next insert.
        sql("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES "
            "('OBRA1', 'OBRA UM', 'N', NULL), ('OBRA2', 'OBRA DOIS', 'S', '20240331'), "
            "('OBRA3', 'OBRA TRES', 'S', '00000000'), ('OBRA4', 'OBRA QUATRO', 'N', NULL)");
        sql("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) VALUES "
            "('01', 'MATRIZ', 'OBRA1', 'S'), ('01', 'MATRIZ', 'OBRA2', 'S'), ('01', 'MATRIZ', 'OBRA3', 'S'), "
            "('01', 'MATRIZ', 'OBRA4', 'N')");
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Tipo, Codigohist) "
            "VALUES ('01', 'NF', 'NOTA FISCAL', '1', '1', '001')");
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'PAGAMENTO DE FORNECEDOR  ')");
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, PROCESSADO, "
            "MATRCAD, MATRMOV, MATREFE, LOTERATEIO, LOTEENCANUAL) VALUES ('01', '001', '0000000001', 'LOTE', 2, 100, "
            "'N', 'ANA', '               ', '               ', 'N', 'N')");
    }

    void analitica(const QString& conta, const QString& nome, const QString& sinal, const QString& exigeAplicacao,
                   const QString& exigeCCusto) {
        // The reduced code is the first digit plus the last five, so 1110100001 becomes 100001 and
        // 2110100001 becomes 200001. Accounts that agree in those digits would share a code.
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, CODIGOREDUZIDO, "
            "EXIGEAPLICACAO, EXIGECCUSTO, INATIVA) VALUES ('01', '001', ?, ?, ?, '5', ?, ?, ?, 'N')",
            {conta, nome, sinal, conta.left(1) + conta.right(5), exigeAplicacao, exigeCCusto});
    }

    accounting::ContextoLote ctx() const { return {"01", "001", "0000000001"}; }

    // A line every check accepts.
    static accounting::CamposLancamento valida() {
        // Values are as typed: dates as ddmmyyyy without separators, a decimal comma, and a blank
        // line number so that the check proposes one.
        accounting::CamposLancamento c;
        c.linha = "";
        c.dataLancamento = "15032024";
        c.dataReferencia = "15032024";
        c.conta = "1110100001";
        c.documento = "NF";
        c.numero = "123";
        c.valor = "150,00";
        c.sinal = "D";
        c.historico = "PAGAMENTO";
        return c;
    }
};

} // namespace zeko::test
