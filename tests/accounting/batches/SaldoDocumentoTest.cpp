/*
 * Tests the list of documents whose debits and credits differ within a batch, from the query
 * through the printed report to the window. The fixture stores batch lines, consulta() turns them
 * into rows of five texts, and the printing test feeds rows of that same shape straight to the
 * report, without the database. The window test runs the form against stored lines with a reduced
 * grid capacity, which is shared state and has to be put back afterwards.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/SaldoDocumento.h"
#include "accounting/batches/frmMovCtbCdn.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "platform/ui/FormRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

namespace {

class SaldoDocumentoTest : public LoteFixture {
protected:
    // Account and date are the same for all these lines, as the grouping depends on document and
    // number. The amount is given with a decimal point and must parse, because the result is
    // dereferenced at once.
    void linhaDoc(const char* linha, const char* doc, const char* numero, const char* valor, const char* sinal) {
        sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, "
            "NUMERODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', '0000000001', ?, '1110100001', ?, ?, "
            "'2024-03-10 00:00:00', ?, ?)",
            {linha, doc, numero, *Money::parse(valor), sinal});
    }
    QList<QStringList> consulta() { return LinhasSaldoDocumento(ConsultaSaldoDocumento(ctx())); }
};

// A fixed moment, so that the DATA field of the page header can be compared as text.
const QDateTime Agora(QDate(2024, 3, 5), QTime(14, 30));

// A printed group line: document from column 1, number from 12, line numbers
// from 25, the amount right-aligned in columns 84 to 100.
QString impressa(const QString& doc, const QString& num, const QString& linhas, const QString& valor) {
    // The widths add up to 100 columns: 11 + 13 + 59 + 17. The amount therefore ends in column 100
    // whatever its length, as long as it fits in 17.
    return doc.leftJustified(11) + num.leftJustified(13) + linhas.leftJustified(59) + valor.rightJustified(17);
}

} // namespace

TEST_F(SaldoDocumentoTest, ListsEachUnbalancedDocumentAndNumber) {
    // A batch without lines still gives one row, with a message in its first column, which differs
    // from the message for a batch where everything balances.
    EXPECT_EQ(consulta(), (QList<QStringList>{{SemLancamentos, "", "", "", ""}}));
    // NF 1: 100,00 debit against 60,00 and 30,00 of credit.
    linhaDoc("00001", "NF", "1", "100", "D");
    linhaDoc("00002", "NF", "1", "60", "C");
    linhaDoc("00003", "NF", "1", "30", "C");
    // NF 2 balances; the same number under DP is another document.
    linhaDoc("00004", "NF", "2", "40", "D");
    linhaDoc("00005", "NF", "2", "40", "C");
    linhaDoc("00006", "DP", "2", "1234567.89", "C");
    // Lines without document go together; a sign that is neither counts in no sum.
    linhaDoc("00007", "", "", "0.5", "D");
    linhaDoc("00008", "", "", "0.2", "C");
    linhaDoc("00009", "", "", "9", "X");
    EXPECT_EQ(consulta(), (QList<QStringList>{{"", "", "- 00007 - 00008 - 00009", "-0,30", "-0,30"},
                                              {"DP", "2", "- 00006", "1.234.567,89", "1234567,89"},
                                              {"NF", "1", "- 00001 - 00002 - 00003", "-10,00", "-10,00"}}));
    // DP loses its one line. NF 1 is left with 90 of credit and the blank group with 0,20, and the
    // two debits added next cancel them.
    sql("DELETE FROM LOTEDETALHE WHERE LINHALOTE IN ('00001', '00006', '00007')");
    linhaDoc("00010", "NF", "1", "90", "D");
    linhaDoc("00011", "", "", "0.2", "D");
    EXPECT_EQ(consulta(), (QList<QStringList>{{SemDiferencas, "", "", "", ""}}));
}

TEST_F(SaldoDocumentoTest, PrintedListTwoLinesPerGroupWithAPageHeaderEachPage) {
    QList<QStringList> linhas;
    for (int i = 1; i <= 40; ++i)
        linhas << QStringList{"NF", QString::number(i), QString("- %1").arg(i, 5, 10, QChar('0')), "-1,00", "-1,00"};
    // A long list of line numbers goes on in its column, never cut.
    QStringList muitas;
    // Twelve numbers need more room than the column has, which forces continuation lines.
    for (int i = 1; i <= 12; ++i) muitas << QString("%1").arg(i, 5, 10, QChar('0'));
    linhas << QStringList{"DP", "77", "- " + muitas.join(" - "), "12.345,67", "12345,67"};

    print::RecordingPrinter p;
    p.setOrientation(print::Orientation::Portrait);
    sessao().EmpresaNome = "EMPRESA UM";
    reports::QuadroRelatorio q(p, ParametrosSaldoDocumento(), QString::fromUtf8("7.2.1.1- Cadastro de Lote"),
                               "EMPRESA UM", Agora,
                               [](reports::QuadroRelatorio& r) { CabecalhoSaldoDocumento(r, "001", "0000000001"); });
    q.inicia();
    ImprimeSaldoDocumento(q, linhas);
    p.endDoc();

    ASSERT_EQ(p.pageCount(), 2);
    const QStringList p1 = p.pageLines(1);
    ASSERT_GE(p1.size(), 4);
    EXPECT_EQ(p1[0], "CTB -7.2.1.1- EMPRESA UM" + QString(59, ' ') + QString::fromUtf8("PÁGINA :        1"));
    EXPECT_EQ(p1[1], QString::fromUtf8("CONSISTÊNCIA DE SALDOS POR DOCUMENTO/NÚMERO") + QString(34, ' ') +
                         "DATA : 05/03/2024 14:30");
    EXPECT_EQ(p1[2], QString::fromUtf8("PLANO DE CONTAS : 001  NÚMERO DO LOTE: 0000000001"));
    EXPECT_EQ(p1[3], QString::fromUtf8("DOCUMENTO  NÚMERO       LINHAS") + QString(65, ' ') + "VALOR");
    // 82 lines a page, 11 of header: 35 groups of two lines on the first page.
    EXPECT_EQ(p1.size(), 4 + 35);
    EXPECT_EQ(p1[4], impressa("NF", "1", "- 00001", "-1,00"));
    const QStringList p2 = p.pageLines(2);
    EXPECT_EQ(p2[0].left(8), "CTB -7.2");
    // Four header lines, the five NF groups left over from the first page (40 - 35), and three
    // lines for the DP group, whose twelve numbers break as 5, 5 and 2. The amount is printed on
    // the first of the three.
    EXPECT_EQ(p2.size(), 4 + 5 + 3);
    EXPECT_EQ(p2[4], impressa("NF", "36", "- 00036", "-1,00"));
    EXPECT_EQ(p2[9], impressa("DP", "77", "- 00001 - 00002 - 00003 - 00004 - 00005", "12.345,67"));
    EXPECT_EQ(p2[10], QString(24, ' ') + "- 00006 - 00007 - 00008 - 00009 - 00010");
    EXPECT_EQ(p2[11], QString(24, ' ') + "- 00011 - 00012");
}

// A grid that cannot hold every group says so and keeps the groups it took,
// with printing offered.
TEST_F(SaldoDocumentoTest, WindowKeepsWhatFitsWhenTheGridIsFull) {
    for (int i = 1; i <= 5; ++i)
        linhaDoc(QString::number(i).rightJustified(5, '0').toLatin1().constData(), "NF",
                 QString::number(i).toLatin1().constData(), "1", "D");
    auto* w = qobject_cast<frmMovCtbCdn*>(ui::FormRegistry::create("frmMovCtbCdn"));
    ASSERT_TRUE(w);
    w->findChild<QLineEdit*>("xCodigoEmp")->setText("01");
    w->findChild<QLineEdit*>("xCodigoPlano")->setText("001");
    w->findChild<QLineEdit*>("xCodigoLote")->setText("0000000001");
    // Room for four rows: the heading and three of the five groups. The limit must be set before
    // consultar() and is put back to 0 before the checks, so that a failing one cannot leave it on
    // for later tests.
    pickers::DefineCapacidadeGrade(4 * ColunasSaldoDocumento);
    w->consultar();
    pickers::DefineCapacidadeGrade(0);
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8("Informação selecionada excede a capacidade da consulta.")});
    auto* g = w->findChild<ui::FlexGrid*>("grdconsulta");
    // The heading takes row 0, so row 3 holds the third group and its number is in column 1.
    EXPECT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(3, 1), "3");
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdImprimir")->isEnabled());
    delete w;
}
