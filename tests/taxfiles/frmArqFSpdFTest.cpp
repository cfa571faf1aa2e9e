// The FCONT window on a database fresh from its creation, driven as a user
// drives it: a closed year's file (its closing batch effectuated), read back by the checker, its user's alone
// (it carries the signers' CPFs).
#include "apps/cenario/runner/ScenarioRunner.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorLeiaute.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

// The script posts one sale of 1234.56 in January (debit 1110001001, credit 3110001001), then
// closing batch LE on 2020-12-31 moves it from revenue to 2110001001. The SALDOCONTABIL rows are
// inserted by hand and must agree with the batches. Credit balances are negative there: revenue
// enters December at -1234.56, and the 1234.56 debit brings it to zero. Changing an amount means
// changing both batches, the balances and the I155 expectation below.
const char* const Roteiro = R"(
initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01" EmpresaMascaraConta=9.9.9.9999.999
sql UPDATE Empresa SET CGC = '12345678000195', Cidade = 'CURITIBA', Estado = 'PR' WHERE Codigo = '01'
sql UPDATE PARAMCONTABIL SET PLANOATUAL = '001', QUALASSINANTE = '900', NomeContador = 'JOSE', CRCContador = 'PR012345', CPFContador = '12345678909' WHERE CodigoEmp = '01'
sql INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')
sql INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO, DATAATUAL) VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N', '2019-01-01 00:00:00'), ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N', '2019-01-01 00:00:00'), ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N', '2019-01-01 00:00:00'), ('01', '001', '1110001', 'CAIXAS', '4', 'Ativo', 'N', '2019-01-01 00:00:00'), ('01', '001', '1110001001', 'CAIXA GERAL', '5', 'Ativo', 'N', '2019-01-01 00:00:00'), ('01', '001', '3', 'RECEITAS', '1', 'Receita', 'S', '2019-01-01 00:00:00'), ('01', '001', '31', 'OPERACIONAIS', '2', 'Receita', 'S', '2019-01-01 00:00:00'), ('01', '001', '311', 'VENDAS', '3', 'Receita', 'S', '2019-01-01 00:00:00'), ('01', '001', '3110001', 'MERCADORIAS', '4', 'Receita', 'S', '2019-01-01 00:00:00'), ('01', '001', '3110001001', 'VENDAS A VISTA', '5', 'Receita', 'S', '2019-01-01 00:00:00')
sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L1', '00001', '1110001001', '2020-01-10 00:00:00', 1234.56, 'D'), ('01', '001', 'L1', '00002', '3110001001', '2020-01-10 00:00:00', 1234.56, 'C')
sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '1110001001', '2020-01-01 00:00:00', 0, 1234.56, 0), ('01', '001', '3110001001', '2020-01-01 00:00:00', 0, 0, 1234.56)
sql INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO, DATAATUAL) VALUES ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N', '2019-01-01 00:00:00'), ('01', '001', '21', 'PATRIMONIO', '2', 'Passivo', 'N', '2019-01-01 00:00:00'), ('01', '001', '211', 'RESERVAS', '3', 'Passivo', 'N', '2019-01-01 00:00:00'), ('01', '001', '2110001', 'LUCROS ACUMULADOS', '4', 'Passivo', 'N', '2019-01-01 00:00:00'), ('01', '001', '2110001001', 'LUCROS', '5', 'Passivo', 'N', '2019-01-01 00:00:00')
sql INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES ('01', '001', 'L1', 'S', 'N'), ('01', '001', 'LE', 'S', 'S')
sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'LE', '00001', '3110001001', '2020-12-31 00:00:00', 1234.56, 'D'), ('01', '001', 'LE', '00002', '2110001001', '2020-12-31 00:00:00', 1234.56, 'C')
sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '3110001001', '2020-12-01 00:00:00', -1234.56, 1234.56, 0), ('01', '001', '2110001001', '2020-12-01 00:00:00', 0, 0, 1234.56)
open frmArqFSpdF
key Enter txtCódigoPlano
type txtAno 2020
key Enter
expect-no-message
set OptTipoSit(3) yes
file-answer @PASTA@/fcont.2020.txt
key Enter txtArqLog
click cmdIncluir
expect-no-message
expect-text lblComentárioProc "Processamento Efetuado."
)";

TEST(frmArqFSpdF, WritesAClosedYearThatPassesTheChecker) {
    // Declared before the script runs and alive until the test ends, so it spans both the creation
    // of the file and the ownership check at the bottom.
    const test::UmaskComum umask;
    QTemporaryDir pasta;
    // The placeholder has to be filled before the runner reads the script, because the directory
    // name is only known at run time. Decoding as UTF-8 keeps accented control names such as
    // txtCódigoPlano intact.
    const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(Roteiro).replace("@PASTA@", pasta.path()));
    // Stops here on a failed step, reporting its line and message, since the checks below need the
    // file the script writes.
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    QFile f(pasta.path() + "/fcont.2020.txt");
    // Opened without the Text flag, so the CRLF line ends reach the comparisons unchanged.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // An empty list means the checker had no complaint; otherwise the whole file is printed
    // alongside the differences.
    EXPECT_EQ(test::VerificadorLeiaute::Fcont().verifica(bytes), QStringList()) << bytes.toStdString();
    EXPECT_TRUE(bytes.startsWith("|0000|LALU|01012020|31122020|EMPRESA 01|12345678000195|PR|"));
    // Spans two records, so it also proves that I001 directly follows the line ending in 3 and 0.
    EXPECT_TRUE(bytes.contains("|3|0|\r\n|I001|0|\r\n"));
    // Cash opens at 0, takes a debit of 1234.56 and no credit, and closes at 1234.56 D. The mask
    // 9.9.9.9999.999 turns 1110001001 into 1.1.1.0001.001, and the space after it is part of the
    // match.
    EXPECT_TRUE(bytes.contains("|I155|1.1.1.0001.001 ||0|D|1234,56|0|1234,56|D|\r\n"));
    // Name and CPF come from NomeContador and CPFContador, set in PARAMCONTABIL by the script.
    EXPECT_TRUE(bytes.contains("|J930|JOSE|12345678909|"));
    EXPECT_TRUE(test::SoDoDono(pasta.path() + "/fcont.2020.txt"));
}

} // namespace
} // namespace zeko::taxfiles
