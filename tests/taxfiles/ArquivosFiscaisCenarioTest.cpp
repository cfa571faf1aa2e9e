// Both windows on a database fresh from its creation, driven as a user drives
// them; every file they write is read back by the checker.
#include "apps/cenario/runner/ScenarioRunner.h"
#include "support/VerificadorArquivosFiscais.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

const char* const Roteiro = R"(
initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01"
sql UPDATE Empresa SET CGC = '12345678000195', Cidade = 'CURITIBA', Estado = 'PR' WHERE Codigo = '01'
sql UPDATE PARAMCONTABIL SET PLANOATUAL = '001', QUALASSINANTE = '900', NomeContador = 'JOSE', CRCContador = 'PR012345', CPFContador = '12345678909' WHERE CodigoEmp = '01'
sql INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')
sql INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N'), ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N'), ('01', '001', '1110001', 'CAIXAS', '4', 'Ativo', 'N'), ('01', '001', '1110001001', 'CAIXA GERAL', '5', 'Ativo', 'N'), ('01', '001', '3', 'RECEITAS', '1', 'Receita', 'S'), ('01', '001', '31', 'VENDAS', '2', 'Receita', 'S'), ('01', '001', '311', 'MERCADO', '3', 'Receita', 'S'), ('01', '001', '3110001', 'INTERNO', '4', 'Receita', 'S'), ('01', '001', '3110001001', 'VENDAS A VISTA', '5', 'Receita', 'S')
sql INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES ('LOJA1', 'LOJA CENTRO', '20190510')
sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L1', '00001', '1110001001', 'LOJA1', '2020-01-10 00:00:00', 1234.56, 'D'), ('01', '001', 'L1', '00002', '3110001001', NULL, '2020-01-10 00:00:00', 1234.56, 'C')
sql INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) VALUES ('01', '001', 'L1', '00001', '001', 'VENDA À VISTA | CUPOM 12')
sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '1110001001', '2020-01-01 00:00:00', 0, 1234.56, 0), ('01', '001', '3110001001', '2020-01-01 00:00:00', -100, 0, 1234.56)
open frmArqFisCon
type txtInicial 01012020
type txtFinal 31012020
file-answer @PASTA@/in86.txt
key Enter txtArqLog
answer Yes
click cmdIncluir
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
close frmArqFisCon
open frmArqFisMANAD
type txtInicial 01012020
type txtFinal 31012020
file-answer @PASTA@/manad.txt
key Enter txtArqLog
type txtCEI 123
type txtNIT 12345678901
set OptTipoPlanoRef(2) yes
set OptTipoRel(0) yes
set txtTipoEmpresaInicial O
type txtCódigoEmpresaInicial 1
set txtTipoEmpresaSInicial O
type txtCódigoEmpresaSInicial 1
type txtInicialCont 01012019
type txtInicialTec 01012019
answer Yes
click cmdIncluir
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
)";

TEST(ArquivosFiscaisCenario, BothWindowsWriteFilesThatPassTheChecker) {
    QTemporaryDir pasta;
    const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(Roteiro).replace("@PASTA@", pasta.path()));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"})
        EXPECT_EQ(test::VerificaIn86(pasta.path() + "/in86" + tipo + ".txt", tipo), QStringList()) << tipo;
    EXPECT_EQ(test::VerificaManad(pasta.path() + "/manad.txt"), QStringList());
}

} // namespace
} // namespace zeko::taxfiles
