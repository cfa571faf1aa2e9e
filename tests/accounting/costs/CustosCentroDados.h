#pragma once
// Company 01 (current) and 02 open to the user "ANA", 03 not. Plan "001".
// Centre C1 of unit U1: 500,00 before 2024, then January to March 2024
// (debits 2.500,00, credits 1.000,00) and a row in April outside the range;
// C1 of unit U2 under another description; C2 of U1 in March; movements of
// an unregistered unit U9, of company 02 and of the forbidden company 03.
// Applications A1 (with an earlier month) and A2, and one not registered.
#include "accounting/costs/CustosCentro.h"
#include "common/Sessao.h"
#include "support/SessaoTeste.h"

namespace zeko::test {

class CustosCentroDados : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA UM";
        sessao().EmpresaNomeAbrev = "UM";
        sessao().UsuarioMatricula = "ANA";
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM'),"
                 " ('02', 'EMPRESA DOIS', 'DOIS'), ('03', 'EMPRESA TRES', 'TRES')",
                 "INSERT INTO Permissao VALUES ('01', 'ANA', '5'), ('02', 'ANA', '5')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', 'U1', 'UNIDADE UM', 'UN1'),"
                 " ('01', 'U2', 'UNIDADE DOIS', 'UN2')",
                 "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES"
                 " ('01', 'U1', 'C1', 'CENTRO UM'), ('01', 'U2', 'C1', 'CENTRO UM U2'), ('01', 'U1', 'C2', 'CENTRO DOIS'),"
                 " ('02', 'U1', 'C1', 'CENTRO UM'), ('03', 'U1', 'C1', 'CENTRO UM')",
                 "INSERT INTO SALDOCENTROC (CodigoEmp, CodigoUnidade, CodigoCentro, CODIGOPLANO, MES, DEBITO, CREDITO)"
                 " VALUES ('01', 'U1', 'C1', '001', '202312', 500, 0),"
                 " ('01', 'U1', 'C1', '001', '202401', 1000, 400), ('01', 'U1', 'C1', '001', '202402', 1000, 300),"
                 " ('01', 'U1', 'C1', '001', '202403', 500, 300), ('01', 'U1', 'C1', '001', '202404', 5, 0),"
                 " ('01', 'U2', 'C1', '001', '202401', 100, 0), ('01', 'U1', 'C2', '001', '202403', 200, 50),"
                 " ('01', 'U9', 'C1', '001', '202312', 7777, 0), ('01', 'U9', 'C1', '001', '202401', 7777, 0),"
                 " ('02', 'U1', 'C1', '001', '202312', 40, 0), ('02', 'U1', 'C1', '001', '202402', 30, 0),"
                 " ('03', 'U1', 'C1', '001', '202401', 9000, 0)",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES ('A1', 'OBRA UM'), ('A2', 'OBRA DOIS')",
                 "INSERT INTO SALDOAPLICACAO (CodigoEmp, CODIGOPLANO, Aplicacao, MES, DEBITO, CREDITO) VALUES"
                 " ('01', '001', 'A1', '202312', 300, 100), ('01', '001', 'A1', '202401', 1000, 0),"
                 " ('01', '001', 'A1', '202403', 0, 250), ('02', '001', 'A1', '202401', 10, 0),"
                 " ('03', '001', 'A1', '202401', 9000, 0), ('01', '001', 'A2', '202402', 50, 20),"
                 " ('01', '001', 'AX', '202401', 8888, 0)",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    // January to March 2024 of plan "001", every unit, centre and application.
    static accounting::CriteriosCustos criterios(accounting::PosicaoCustos posicao, bool mensal = true) {
        accounting::CriteriosCustos c;
        c.empresa = "01";
        c.usuario = "ANA            ";
        c.plano = "001";
        c.mesInicial = "202401";
        c.mesFinal = "202403";
        c.posicao = posicao;
        c.mensal = mensal;
        c.unidadeInicial = QString(8, ' ');
        c.unidadeFinal = QString(8, 'Z');
        c.centroInicial = QString(10, ' ');
        c.centroFinal = QString(10, 'Z');
        c.aplicacaoInicial = QString(15, ' ');
        c.aplicacaoFinal = QString(15, 'Z');
        return c;
    }
};

} // namespace zeko::test
