// The README's first day, typed as it says, from the database "zeko-banco
// criar --mes-inicial" makes for last month to the accounting book of that
// month, which must pass the layout's checker. It keeps the README's steps and
// the programs' answers together. In January the month before is December,
// whose book reaches the fiscal year's end: the walk-through closes the year
// first, as the README says.
#include "apps/cenario/runner/ScenarioRunner.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorLeiaute.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace zeko::taxfiles {
namespace {

// %1 first day of the month (timestamp), %2 the day before it (timestamp),
// %3 the month's first day and %4 its last (ddMMyyyy), %5 the folder of the
// book, %6 the chart's accounts, %7 the month's batches, effectuated (and in
// December the year's closing).
const char* const PrimeiroDia = R"(initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01" EmpresaMoeda=R$ EmpresaMascaraConta=9.9.9.9.99.9999
# As "zeko-banco criar --mes-inicial" of last month leaves the first company.
sql UPDATE PARAMCONTABIL SET MESATUAL = '%1', MESFECHAMENTO = '%2', MESfechamentoImp = '%2' WHERE CodigoEmp = '01'
# First steps: the postal code, then the company, whose address is typed.
open frmTabCep
type txtCEP 01310100
key Enter
type txtEndereço "AVENIDA PAULISTA"
type txtBairro "BELA VISTA"
type txtCidade "SÃO PAULO"
type txtEstado SP
key Enter txtEstado
click cmdIncluir
expect-no-message
close frmTabCep
open frmTabCTBEmp
type txtCódigo 01
key Enter
type txtNome "COMERCIO MODELO LTDA"
type txtNomeAbrev MODELO
type txtCEP 01310100
key Enter txtCEP
expect-no-message
expect-text txtEndereço ""
type txtEndereço "AVENIDA PAULISTA, 1000"
type txtBairro "BELA VISTA"
type txtCidade "SÃO PAULO"
type txtEstado SP
key Enter txtEstado
set txtCGC 11222333000181
set txtIES 110042490114
click frmTabCTBEmp.cmdAlterar
expect-no-message
type txtCódigo 01
key Enter
click cmdDadosContabil
expect-window frmTabPContabil open
type txtLocReg JUCESP
type txtNumReg 35300000001
type txtDataReg 10012020
type txtNumDiário 1
type txtContador "JOSE CONTADOR"
type txtCRC SP123456
set txtUFCRC SP
type txtCPFContador 11144477735
type txtNIRE 35300000001
type txtQualAssinante 900
type txtEmailContador jose@contabil.com.br
type txtTelContador 1133334444
click frmTabPContabil.cmdAlterar
expect-no-message
click cmdTitular
expect-window frmTabTitular open
type txtTitular1 "MARIA DIRETORA"
type txtCPFTitular1 52998224725
type txtQualAssinante1 203
set chkRespLegal1 yes
click frmTabTitular.cmdIncluir
expect-message "O responsável legal deverá ser signatário da escrituração contábil."
set chkArqMagnetico1 yes
click frmTabTitular.cmdIncluir
expect-no-message
close frmTabTitular
close frmTabPContabil
close frmTabCTBEmp
# The history before the document that names it.
open frmTabHis
type txtCódigo 001
key Enter
type txtNome "INTEGRALIZACAO DE CAPITAL"
click cmdIncluir
expect-no-message
type txtCódigo 002
key Enter
type txtNome "PRESTACAO DE SERVICOS"
click cmdIncluir
expect-no-message
close frmTabHis
open frmTabDoc
type txtCódigo LC
key Enter
type txtNome "LANCAMENTO CONTABIL"
click OptSinal(1)
click OptTipoRestrição(1)
type txtCódigoHistórico 001
key Enter txtCódigoHistórico
click cmdIncluir
expect-no-message
type txtCódigo NF
key Enter
type txtNome "NOTA FISCAL"
click OptSinal(1)
click OptTipoRestrição(1)
type txtCódigoHistórico 002
key Enter txtCódigoHistórico
click cmdIncluir
expect-no-message
close frmTabDoc
# The chart, then the plan in the company's parameters.
open frmTabCTBPla
type txtCódigo 001
key Enter
type txtDescrição "PLANO GERAL"
type txtMoeda R$
click cmdIncluir
expect-no-message
expect-window frmTabCTBPlaDet open
%6close frmTabCTBPlaDet
close frmTabCTBPla
open frmTabCTBEmp
type txtCódigo 01
key Enter
click cmdDadosContabil
set txtPlano 001
click frmTabPContabil.cmdAlterar
expect-no-message
close frmTabPContabil
close frmTabCTBEmp
# The month's batches and their effectuation (in December the year's closing too).
%7open frmMovCTBFec
key Enter txtMesCorrente
answer No
click frmMovCTBFec.cmdEfetiva
expect-message-start "Não existe movimento para este período."
close frmMovCTBFec
# The book: its opening term, then the file.
open frmTabCTBAbertura
type txtCódigo 1
key Enter
type txtDescrição "LIVRO DIARIO 1"
key Enter
type txtInício %3
key Enter
type txtTérmino %4
key Enter
click cmdIncluir
expect-no-message
close frmTabCTBAbertura
open frmArqFSpdR9
key Enter txtCódigoPlano
type txtInicial %3
key Enter
type txtFinal %4
key Enter
expect-no-message
set txtPlanoRef "0-Não informar Plano Referêncial "
type txtDataValCRC 31122099
file-answer %5/ecd.txt
key Enter txtArqLog
click cmdIncluir
expect-no-message
expect-text lblComentárioProc "Processamento Efetuado."
)";

// One account of the example's chart, as the account window takes it: a
// result account names the account its balance closes into.
QString Conta(const char* codigo, const char* descricao, int grau, const char* grupo, bool resultado,
              const char* contaResultado) {
    // The reduced code takes the next free number with Enter.
    QString t = QString("type txtCódigoConta %1\nkey Enter\ntype txtDescriçãoConta \"%2\"\nset cboGrau %3\n"
                        "set txtCódigoReduzido \"\"\nkey Enter txtCódigoReduzido\nset CmbGrupo \"%4\"\n")
                    .arg(codigo, descricao)
                    .arg(grau)
                    .arg(grupo);
    if (resultado) t += "set ChkResultado yes\n";
    if (*contaResultado) t += QString("type txtContaResultado %1\nkey Enter txtContaResultado\n").arg(contaResultado);
    return t + "click frmTabCTBPlaDet.cmdIncluir\nexpect-no-message\n";
}

// A batch of one line and its counterpart on `dia` (ddMMyyyy), as the batch
// window takes it.
QString Lote(const QString& dia, const char* descricao, const char* valor, const char* documento,
             const char* contraPartida) {
    return QString("open frmMovCTBLot\nkey Enter txtCódigoPlano\nkey Enter\ntype txtDescriçãoLote \"%1\"\nkey Enter\n"
                   "type txtLinhas 2\nkey Enter\ntype txtValor %2\nkey Enter\nclick cmdIncluir\n"
                   "key Enter frmMovCTBLotDet.txtLinha\ntype txtDataLançamento %5\nkey Enter\nkey Enter\n"
                   "type txtCódigoConta 1111000001\nkey Enter\nkey Enter txtCódigoUnidade\nkey Enter txtAplicação\n"
                   "key Enter txtCódigoCentro\ntype txtCódigoDocumento %3\nkey Enter\ntype txtNúmeroDocumento 1\n"
                   "key Enter\ntype txtValorLançamento %2\nkey Enter\ntype txtSinal D\nkey Enter txtSinal\n"
                   "key Enter txtCódigoHistórico\ntype txtContraPartida %4\nkey Enter\n"
                   "click frmMovCTBLotDet.cmdIncluir\nexpect-no-message\nclick frmMovCTBLotDet.cmdFim\n"
                   "close frmMovCTBLot\n")
        .arg(descricao, valor, documento, contraPartida, dia);
}

// The first batch still open, effectuated.
const char* const Efetiva = "open frmMovCTBEfe\ntype txtCódigoPlano 001\nkey Enter\ndblclick-cell grdconsulta 1 0\n"
                            "click cmdEfetiva\nexpect-no-message\nclose frmMovCTBEfe\n";

// The lines of one record of the book, without their CR LF.
QList<QByteArray> Registros(const QByteArray& livro, const char* codigo) {
    QList<QByteArray> r;
    for (const QByteArray& l : livro.split('\n'))
        if (l.startsWith(QByteArray("|") + codigo + "|")) r << l.trimmed();
    return r;
}

// The first day in the month before today, and in January, whose month
// before is December: that book reaches the fiscal year's end, closed first.
TEST(PrimeiroDia, TheReadmesFirstDayWritesLastMonthsBookThatPassesItsChecker) {
    const test::UmaskComum umask;
    const QDate hoje = QDate::currentDate();
    const QDate ultimo = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    QList<QDate> meses = {ultimo};
    if (ultimo.month() != 12) meses << QDate(hoje.year() - 1, 12, 1);
    QString contas;
    for (const auto& [codigo, descricao, grau, grupo, resultado, fecha] :
         {std::tuple{"1", "ATIVO", 1, "Ativo", false, ""}, {"11", "CIRCULANTE", 2, "Ativo", false, ""}, {"111", "DISPONIVEL", 3, "Ativo", false, ""}, {"1111", "CAIXA E BANCOS", 4, "Ativo", false, ""}, {"1111000001", "CAIXA GERAL", 5, "Ativo", false, ""}, {"2", "PASSIVO", 1, "Passivo", false, ""}, {"21", "PATRIMONIO LIQUIDO", 2, "Passivo PL", false, ""}, {"211", "CAPITAL", 3, "Passivo PL", false, ""}, {"2111", "CAPITAL SOCIAL", 4, "Passivo PL", false, ""}, {"2111000001", "CAPITAL SUBSCRITO", 5, "Passivo PL", false, ""}, {"212", "LUCROS", 3, "Passivo PL", false, ""}, {"2121", "LUCROS ACUMULADOS", 4, "Passivo PL", false, ""}, {"2121000001", "LUCROS OU PREJUIZOS ACUMULADOS", 5, "Passivo PL", false, ""}, {"3", "RESULTADO", 1, "Receita", true, ""}, {"31", "RECEITAS", 2, "Receita", true, ""}, {"311", "RECEITAS OPERACIONAIS", 3, "Receita", true, ""}, {"3111", "SERVICOS", 4, "Receita", true, ""}, {"3111000001", "RECEITA DE SERVICOS", 5, "Receita", true, "2121000001"}})
        contas += Conta(codigo, descricao, grau, grupo, resultado, fecha);
    for (const QDate& inicio : meses) {
        SCOPED_TRACE(inicio.toString("MM/yyyy").toStdString());
        QTemporaryDir pasta;
        const QDate fim = inicio.addMonths(1).addDays(-1);
        const bool dezembro = inicio.month() == 12;
        // The capital, then a service sold; in December the year's closing
        // before the month-end: the batch dated 31/12, effectuated.
        QString lotes = Lote(fim.toString("ddMMyyyy"), "CAPITAL INICIAL", "1000,00", "LC", "2111000001") +
                        Lote(fim.toString("ddMMyyyy"), "SERVICOS PRESTADOS", "250,00", "NF", "3111000001") +
                        "expect-sql \"SELECT COUNT(*) FROM LOTEDETALHE\" \"4\"\n" + Efetiva + Efetiva;
        if (dezembro)
            lotes += QString("open frmMovCTBLoe\nkey Enter txtCódigoPlano\ntype txtInicial %1\nkey Enter\n"
                             "expect-no-message\nclick cmdImportar\nexpect-no-message\nclose frmMovCTBLoe\n")
                         .arg(inicio.year()) +
                     Efetiva;
        const QString texto = QString::fromUtf8(PrimeiroDia)
                                  .arg(inicio.toString("yyyy-MM-dd 00:00:00"),
                                       inicio.addDays(-1).toString("yyyy-MM-dd 00:00:00"), inicio.toString("ddMMyyyy"),
                                       fim.toString("ddMMyyyy"), pasta.path(), contas, lotes);
        const cenario::Result r = cenario::runScenarioText(texto);
        ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
        QFile ecd(pasta.filePath("ecd.txt"));
        ASSERT_TRUE(ecd.open(QIODevice::ReadOnly));
        const QByteArray livro = ecd.readAll();
        EXPECT_EQ(test::VerificadorLeiaute::Ecd("9").verifica(livro), QStringList());
        // The month whole, as the README tells to write it.
        const QString i150 = QString("|I150|%1|%2|\r\n").arg(inicio.toString("ddMMyyyy"), fim.toString("ddMMyyyy"));
        EXPECT_TRUE(livro.contains(i150.toLatin1()));
        // The fiscal year ends on 31/12: after the month's book, or at its end.
        const QList<QByteArray> i030 = Registros(livro, "I030");
        ASSERT_EQ(i030.size(), 1);
        EXPECT_EQ(i030[0].split('|').value(12), QDate(fim.year(), 12, 31).toString("ddMMyyyy").toLatin1());
        if (!dezembro) {
            EXPECT_EQ(Registros(livro, "J100"), QList<QByteArray>());
            continue;
        }
        // December's book: the closing, and a balance sheet that balances at
        // both ends (nothing before December: it opens empty).
        EXPECT_EQ(Registros(livro, "I350"), QList<QByteArray>{"|I350|" + fim.toString("ddMMyyyy").toLatin1() + "|"});
        // Each level-1 line: group, opening and final balances with their sides.
        QStringList nivel1;
        for (const QByteArray& l : Registros(livro, "J100")) {
            const QList<QByteArray> f = l.split('|');
            if (f.value(4) == "1")
                nivel1 << QString::fromLatin1(f.value(6) + " " + f.value(8) + f.value(9) + " " + f.value(10) + f.value(11));
        }
        EXPECT_EQ(nivel1, (QStringList{"A 0D 1250D", "P 0D 1250C"}));
    }
}

} // namespace
} // namespace zeko::taxfiles
