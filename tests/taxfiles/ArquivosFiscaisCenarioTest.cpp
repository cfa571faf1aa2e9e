// The windows on a database fresh from its creation, driven as a user drives
// them; every file they write is read back by the checker.
#include "apps/cenario/runner/ScenarioRunner.h"
#include "support/VerificadorArquivosFiscais.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

// Files of an earlier run, readable by everyone: the run replaces them with
// files only their user reads (they carry CPFs and addresses).
void ArquivosAntigos(const QString& pasta, const QStringList& nomes) {
    // Each file is created empty in the test's folder before the scenario runs. The mode is set
    // explicitly after the open, so the umask of the run does not decide who may read it. A failed
    // ASSERT here ends this helper and not the test that called it.
    for (const QString& n : nomes) {
        QFile f(pasta + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
// True when neither the group nor others may read or write the file. Existence is tested first
// because a missing file has no permission bits to show and would otherwise pass. Execute bits are
// not looked at.
bool SoDoDono(const QString& caminho) {
    return QFile::exists(caminho) &&
           (QFile::permissions(caminho) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) == 0;
}

// Text for the scenario runner: database rows first, then the IN86 window, then the MANAD one. Lot
// L1 is processed and balanced, 1234.56 on each side; ABERTO is not processed, and both windows
// must name it before writing. The sales account opens January at -100 and is credited 1234.56, so
// it closes at -1334.56. One history holds an accented letter and the bar that separates MANAD
// fields. Being a raw string, it passes \n to the runner as two characters. The answers stand
// before the click that raises the boxes.
const char* const Roteiro = R"(
initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01"
sql UPDATE Empresa SET CGC = '12345678000195', Cidade = 'CURITIBA', Estado = 'PR' WHERE Codigo = '01'
sql UPDATE PARAMCONTABIL SET PLANOATUAL = '001', QUALASSINANTE = '900', NomeContador = 'JOSE', CRCContador = 'PR012345', CPFContador = '12345678909' WHERE CodigoEmp = '01'
sql INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')
sql INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N'), ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N'), ('01', '001', '1110001', 'CAIXAS', '4', 'Ativo', 'N'), ('01', '001', '1110001001', 'CAIXA GERAL', '5', 'Ativo', 'N'), ('01', '001', '3', 'RECEITAS', '1', 'Receita', 'S'), ('01', '001', '31', 'VENDAS', '2', 'Receita', 'S'), ('01', '001', '311', 'MERCADO', '3', 'Receita', 'S'), ('01', '001', '3110001', 'INTERNO', '4', 'Receita', 'S'), ('01', '001', '3110001001', 'VENDAS A VISTA', '5', 'Receita', 'S')
sql INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES ('LOJA1', 'LOJA CENTRO', '20190510')
sql INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES ('01', '001', 'L1', 'S', 'N'), ('01', '001', 'ABERTO', 'N', 'N')
sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'ABERTO', '00001', '1110001001', '2020-01-20 00:00:00', 500, 'D'), ('01', '001', 'ABERTO', '00002', '3110001001', '2020-01-20 00:00:00', 400, 'C')
sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L1', '00001', '1110001001', 'LOJA1', '2020-01-10 00:00:00', 1234.56, 'D'), ('01', '001', 'L1', '00002', '3110001001', NULL, '2020-01-10 00:00:00', 1234.56, 'C')
sql INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) VALUES ('01', '001', 'L1', '00001', '001', 'VENDA À VISTA | CUPOM 12')
sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '1110001001', '2020-01-01 00:00:00', 0, 1234.56, 0), ('01', '001', '3110001001', '2020-01-01 00:00:00', -100, 0, 1234.56)
open frmArqFisCon
type txtInicial 01012020
type txtFinal 31012020
file-answer @PASTA@/in86.txt
key Enter txtArqLog
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora dos arquivos:\nABERTO\nDeseja gerar os arquivos?"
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
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora do arquivo:\nABERTO\nDeseja gerar o arquivo?"
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
)";

// Runs both windows over January 2020 in one scenario, then reads the files back from disk. The
// script itself checks the boxes and the final label; the code after it checks content and
// permissions.
TEST(ArquivosFiscaisCenario, BothWindowsWriteFilesThatPassTheChecker) {
    QTemporaryDir pasta;
    // Part of the set exists beforehand and the rest, such as in86Sald.txt, does not, so the
    // permission checks below cover replaced files as well as newly created ones.
    ArquivosAntigos(pasta.path(), {"in86Lanc.txt", "in86Lanc.lst", "manad.txt"});
    // The script is decoded as UTF-8 because it names controls and texts with accents, and the
    // folder's mark is replaced throughout before the runner sees any line.
    const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(Roteiro).replace("@PASTA@", pasta.path()));
    // Without a completed scenario the files below would give only follow-on failures, so the test
    // stops here with the script line and its message.
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    // The window is given in86.txt and puts the kind before the extension: in86Lanc.txt, with
    // in86Lanc.lst beside it. The layout check reads the .txt; the permission check takes both.
    for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"}) {
        EXPECT_EQ(test::VerificaIn86(pasta.path() + "/in86" + tipo + ".txt", tipo), QStringList()) << tipo;
        for (const char* ext : {".txt", ".lst"}) EXPECT_TRUE(SoDoDono(pasta.path() + "/in86" + tipo + ext)) << tipo << ext;
    }
    EXPECT_EQ(test::VerificaManad(pasta.path() + "/manad.txt"), QStringList());
    EXPECT_TRUE(SoDoDono(pasta.path() + "/manad.txt"));
}

// The same company's quarter: February carried by January's closing, March
// nobody closed, and February's opening of the sales account made one cent
// wrong through the database. Both windows refuse the run naming the file,
// the label without "Processamento Efetuado."; once the opening is mended,
// both write the quarter with March's balances carried.
const char* const RoteiroTrimestre = R"(
sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '1110001001', '2020-02-01 00:00:00', 1234.56, 0, 0), ('01', '001', '3110001001', '2020-02-01 00:00:00', -1334.57, 0, 0)
open frmArqFisMANAD
type txtInicial 01012020
type txtFinal 31032020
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
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora do arquivo:\nABERTO\nDeseja gerar o arquivo?"
expect-message-start "Serão gravados os arquivos:"
expect-message-start "Nenhum arquivo foi gerado.\nO arquivo @PASTA@/manad.txt não passa na conferência do leiaute"
expect-text lblComentárioProc ""
sql UPDATE SALDOCONTABIL SET SALDOANTERIOR = -1334.56 WHERE CODIGOCONTA = '3110001001' AND MES = '2020-02-01 00:00:00'
file-answer @PASTA@/manad.txt
key Enter txtArqLog
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora do arquivo:\nABERTO\nDeseja gerar o arquivo?"
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
close frmArqFisMANAD
sql UPDATE SALDOCONTABIL SET SALDOANTERIOR = -1334.57 WHERE CODIGOCONTA = '3110001001' AND MES = '2020-02-01 00:00:00'
open frmArqFisCon
type txtInicial 01012020
type txtFinal 31032020
file-answer @PASTA@/in86.txt
key Enter txtArqLog
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora dos arquivos:\nABERTO\nDeseja gerar os arquivos?"
expect-message-start "Serão gravados os arquivos:"
expect-message-start "Nenhum arquivo foi gerado.\nO arquivo @PASTA@/in86Sald.txt não passa na conferência do leiaute"
expect-text lblComentárioProc ""
sql UPDATE SALDOCONTABIL SET SALDOANTERIOR = -1334.56 WHERE CODIGOCONTA = '3110001001' AND MES = '2020-02-01 00:00:00'
file-answer @PASTA@/in86.txt
key Enter txtArqLog
answer Yes Yes
click cmdIncluir
expect-message "Lotes não efetivados no período ficam fora dos arquivos:\nABERTO\nDeseja gerar os arquivos?"
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
)";

// January closes the sales account at -100 - 1234.56 = -1334.56, but February is inserted with an
// opening of -1334.57. The script expects MANAD to refuse, mends the cent, and expects it to
// write; it then puts the wrong cent back, so that the IN86 window meets the same fault and is
// refused before its own mended run. The files read below are therefore those of the second run of
// each window.
TEST(ArquivosFiscaisCenario, AQuarterMadeWrongIsRefusedAndTheMendedOneHasEveryMonth) {
    QTemporaryDir pasta;
    ArquivosAntigos(pasta.path(), {"manad.txt", "in86Sald.txt"});
    // Keeps just the database set-up of the first script, the text before its first "open
    // frmArqFisCon". Set-up rows must stay above that command, or this test will not have them.
    const QString dados = QString::fromUtf8(Roteiro).section("open frmArqFisCon", 0, 0);
    // The two parts are joined before the replacement, since the quarter's part names the folder
    // too, also inside the refusal messages it expects.
    const cenario::Result r =
        cenario::runScenarioText(QString(dados + QString::fromUtf8(RoteiroTrimestre)).replace("@PASTA@", pasta.path()));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    EXPECT_EQ(test::VerificaManad(pasta.path() + "/manad.txt"), QStringList());
    EXPECT_EQ(test::VerificaIn86(pasta.path() + "/in86Sald.txt", "Sald"), QStringList());
    QFile manad(pasta.path() + "/manad.txt");
    ASSERT_TRUE(manad.open(QIODevice::ReadOnly));
    const QByteArray m = manad.readAll();
    // March has no row in SALDOCONTABIL, so its record has to be carried from February: -1334.56
    // is written as 1334,56 with C, with zero debits and credits, and closes at the same value.
    EXPECT_TRUE(m.contains("I150|3110001001|032020|1334,56|C|0|0|1334,56|C\r\n")) << m.toStdString();
    QFile sald(pasta.path() + "/in86Sald.txt");
    ASSERT_TRUE(sald.open(QIODevice::ReadOnly));
    // Each record ends in CRLF, so a month left out for one account would give 5 and one written
    // twice would give 7.
    EXPECT_EQ(sald.readAll().count("\r\n"), 6); // two accounts, three months
}

// Rows for the payables window, chosen for their uneven identities. Supplier 00001 has its CNPJ
// stored with a leading zero, 15 digits in all; the customer has a CPF and no CNPJ, street number
// 0, a short postal code and an empty update date; supplier 00002 is abroad, state EX, with zeros
// for both documents. The first purchase has an instalment due in February but received in
// January, with 34.56 of withheld tax; the foreign one has no instalment. One answer is enough
// here, as a single box is expected.
const char* const RoteiroFinanceiro = R"(
initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01" EmpresaMoeda=R$
sql UPDATE Empresa SET CGC = '12345678000195', Cidade = 'CURITIBA', Estado = 'PR' WHERE Codigo = '01'
sql UPDATE PARAMCONTABIL SET PLANOATUAL = '001' WHERE CodigoEmp = '01'
sql INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')
sql INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N'), ('01', '001', '112', 'CLIENTES', '3', 'Ativo', 'N'), ('01', '001', '1120001', 'NACIONAIS', '4', 'Ativo', 'N'), ('01', '001', '1120001001', 'CLIENTE UM', '5', 'Ativo', 'N'), ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N'), ('01', '001', '21', 'CIRCULANTE', '2', 'Passivo', 'N'), ('01', '001', '211', 'FORNECEDORES', '3', 'Passivo', 'N'), ('01', '001', '2110001', 'NACIONAIS', '4', 'Passivo', 'N'), ('01', '001', '2110001001', 'FORNECEDOR UM', '5', 'Passivo', 'N')
sql INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA, AEMPR_CGC_CPF, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_DT_ULT_ATUAL) VALUES ('F', '00001', '012345678000195', NULL, 'FORNECEDOR UM LTDA', '2110001001', ' ', 'RUA A', 10, 80000000, 'CURITIBA', 'PR', '20190301'), ('C', '00001', NULL, '12345678909', 'JOSÉ DA SILVA', '1120001001', 'F', 'RUA B', 0, 123, 'CURITIBA', 'PR', ''), ('F', '00002', '000000000000000', '00000000000', 'SUPPLIER INC', '2110001001', ' ', 'MAIN ST', 5, 0, 'MIAMI', 'EX', '20190301')
sql INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Emissao, Chegada, ValorTotal, Moeda, Historico) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '100', '2020-01-09 00:00:00', '2020-01-10 00:00:00', 1234.56, 'R$', 'COMPRA')
sql INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, Vencimento, Recebimento, Valor, ValorIRRF) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '100', '01', '2020-02-10 00:00:00', '2020-01-20 00:00:00', 1234.56, 34.56)
sql INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Emissao, Chegada, ValorTotal, Moeda, Historico) VALUES ('01', 'U1', 'F', '00002', 'INV', '1', '9', '2020-01-12 00:00:00', '2020-01-14 00:00:00', 800, 'R$', 'IMPORTACAO')
sql INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Emissao, ValorTotal, Moeda, Historico) VALUES ('01', 'U1', 'C', '00001', 'DUP', '1', '7', '2020-01-15 00:00:00', 500, 'R$', 'VENDA À PRAZO')
sql INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Vencimento, Recebimento, Valor) VALUES ('01', 'U1', 'DUP', '1', '7', '01', '2020-01-30 00:00:00', '2020-01-30 00:00:00', 500)
open frmArqFisFin
type txtInicial 01012020
type txtFinal 31012020
file-answer @PASTA@/receita.txt
key Enter txtArqLog
answer Yes
click cmdIncluir
expect-message-start "Serão gravados os arquivos:"
expect-text lblComentárioProc "Processamento Efetuado."
)";

// Runs the payables window over January 2020 and reads back its four kinds of file, then looks
// closely at the one party that has no Brazilian document.
TEST(ArquivosFiscaisCenario, ThePayablesWindowWritesFilesThatPassTheChecker) {
    QTemporaryDir pasta;
    // Only the parties' pair is there beforehand; the other three kinds are created by the run.
    ArquivosAntigos(pasta.path(), {"receitaPJPF.txt", "receitaPJPF.lst"});
    const cenario::Result r =
        cenario::runScenarioText(QString::fromUtf8(RoteiroFinanceiro).replace("@PASTA@", pasta.path()));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    for (const char* tipo : {"Forn", "Clie", "PJPF", "PlaF"}) {
        EXPECT_EQ(test::VerificaIn86(pasta.path() + "/receita" + tipo + ".txt", tipo), QStringList()) << tipo;
        for (const char* ext : {".txt", ".lst"}) EXPECT_TRUE(SoDoDono(pasta.path() + "/receita" + tipo + ext)) << tipo << ext;
    }
    // The foreign supplier is in the parties' file, with no document.
    QFile pjpf(pasta.path() + "/receitaPJPF.txt");
    ASSERT_TRUE(pjpf.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each record and an empty piece
    // after the last one; neither disturbs the fixed columns read below.
    const QList<QByteArray> pessoas = pjpf.readAll().split('\n');
    // Counting from 0, the six characters from column 8 are the party's type followed by its code:
    // F and 00002 make F00002. The type is part of the match because customers and suppliers can
    // share a code, as 00001 does here.
    const auto estrangeiro = std::find_if(pessoas.begin(), pessoas.end(), [](const QByteArray& l) { return l.mid(8, 6) == "F00002"; });
    // Must stop the test when nothing was found, because the next check dereferences the iterator.
    ASSERT_NE(estrangeiro, pessoas.end());
    // The 14 columns from 22 hold the document. The database has zeros there for this supplier,
    // and the file must show blanks instead, since zeros would read as a number.
    EXPECT_EQ(estrangeiro->mid(22, 14), QByteArray(14, ' '));
}

} // namespace
} // namespace zeko::taxfiles
