// The query frame's printed page and line layout, and the two pop-ups filled
// from a typed request.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/ContabilConsultaFixture.h"
#include "accounting/queries/LeitorRazao.h"
#include "accounting/queries/frmConCTBLad.h"
#include "accounting/queries/frmConCTBLan.h"
#include "accounting/queries/frmConCTBRaz.h"
#include "accounting/queries/frmConsHist.h"
#include "accounting/queries/frmGridLancCtb.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

namespace zeko::accounting {
namespace {

using ui::CampoImpresso;

TEST(LinhaImpressa, FigurasNuncaPerdemDigitos) {
    const struct {
        std::vector<CampoImpresso> campos;
        QString linha;
    } casos[] = {
        // Padded to the width, cut descriptive text.
        {{{1, "AB"}, {5, "1,00", 6, true}, {12, "DESCRICAO LONGA", 0, false, 9}}, "AB    1,00 DESCRICAO"},
        // A figure wider than its width takes the blanks before it.
        {{{1, "AB"}, {8, "-1.234,00", 4, true}}, "AB -1.234,00"},
        // ...and pushes the rest of the line when those do not suffice.
        {{{1, "ABCDE"}, {6, "-99.999,00", 3, true}, {10, "X"}}, "ABCDE -99.999,00 X"},
        // Empty fields leave their place blank.
        {{{1, ""}, {4, "Z"}, {8, "", 5, true}}, "   Z"},
    };
    for (const auto& c : casos) EXPECT_EQ(ui::ComporLinha(c.campos), c.linha);
}

class Janelas : public test::JanelaConsulta<test::ContabilConsulta> {
protected:
};

// A page break repeats the header with the page number right-aligned at column 151.
TEST_F(Janelas, PaginasRepetemCabecalho) {
    print::RecordingPrinter p;
    p.setOrientation(print::Orientation::Landscape);
    std::vector<reports::LinhaRelatorio> linhas;
    for (int i = 1; i <= 60; ++i) linhas.push_back({QString("LINHA %1").arg(i)});
    reports::QuadroRelatorio quadro(p, ui::ParametrosConsulta(), QString::fromUtf8("7.3.3.4- Razão"), "EMPRESA",
                                    QDateTime::currentDateTime(), ui::CabecalhoConsulta({"CABECALHO"}));
    ui::ImprimePaginasConsulta(quadro, linhas);
    ASSERT_EQ(p.pageCount(), 2);
    const QStringList pagina2 = p.pageLines(2);
    ASSERT_GE(pagina2.size(), 3);
    EXPECT_EQ(pagina2[0], QString("CTB -7.3.3.4- EMPRESA").leftJustified(138) +
                              QString::fromUtf8("PÁGINA :") + "        2");
    EXPECT_EQ(pagina2[1].trimmed(), "CABECALHO");
    // 57 lines fit a page; the header counts for 10, and a page ends before the 57th.
    EXPECT_EQ(p.pageLines(1).size(), 2 + 46);
    EXPECT_EQ(pagina2[2].trimmed(), "LINHA 47");
    // The block of 155 columns stands in the middle of the page.
    EXPECT_DOUBLE_EQ(p.scaleLeft, -(15840 - 155 * 96) / 2.0);
}

// A page break among the lines starts a new page, except before the first line.
TEST_F(Janelas, QuebraDePaginaPedida) {
    print::RecordingPrinter p;
    p.setOrientation(print::Orientation::Landscape);
    reports::QuadroRelatorio quadro(p, ui::ParametrosConsulta(), "TITULO", "EMPRESA", QDateTime::currentDateTime(),
                                    ui::CabecalhoConsulta({"CABECALHO"}));
    ui::ImprimePaginasConsulta(quadro, {{"A", 1, true}, {"B"}, {"C", 1, true}});
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.pageLines(1).mid(2), QStringList({"A", "B"}));
    EXPECT_EQ(p.pageLines(2).mid(2), QStringList({"C"}));
}

// The printed text of one page of the general ledger.
TEST_F(Janelas, RazaoImpressoUmaPagina) {
    frmConCTBRaz f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtContaInicial")->setText("1101000001");
    f.findChild<QLineEdit*>("txtContaFinal")->setText("3101000001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01032024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31032024");
    f.findChild<QRadioButton*>("OptSaldo(1)")->setChecked(true);
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    f.imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList pagina = impressoras_.finished[0];
    // Columns: the figures end at 92, 120, 137 and 155, the date starts at 94.
    EXPECT_EQ(pagina, QStringList({
                          QString("CTB -7.3.3.4- EMPRESA TESTE").leftJustified(138) +
                              QString::fromUtf8("PÁGINA :        1"),
                          pagina.value(1),
                          " PLANO: 001 - PLANO GERAL MOEDA: R$",
                          QString::fromUtf8(" CONTA CONTÁBIL DE: 1101000001 ATÉ 3101000001") + QString(22, ' ') +
                              QString::fromUtf8("PERÍODO DE: 01/03/2024 A 31/03/2024"),
                          QString::fromUtf8("CONTA CONTÁBIL") + QString(64, ' ') + "SALDO ANTERIOR   DATA" +
                              QString(15, ' ') + QString::fromUtf8("DÉBITO          CRÉDITO       SALDO ATUAL"),
                          "1.1.01.000001   CAIXA",
                          QString(16, ' ') + QString::fromUtf8("Mês Março/2024") + QString(56, ' ') +
                              "120,00 05/03/2024" + QString(11, ' ') + "200,00" + QString(13, ' ') + "0,00" +
                              QString(12, ' ') + "320,00",
                          QString(93, ' ') + "20/03/2024" + QString(13, ' ') + "0,00" + QString(12, ' ') + "20,00" +
                              QString(12, ' ') + "300,00",
                          QString(16, ' ') + QString::fromUtf8("Somatório do Mês de Março/2024") + QString(68, ' ') +
                              "200,00" + QString(12, ' ') + "20,00" + QString(12, ' ') + "300,00",
                      }));
    EXPECT_EQ(pagina.value(1).left(132).trimmed(),
              QString::fromUtf8("RAZÃO ANALÍTICO - SALDO CALCULADO - CC. COM MOVIMENTO NO PERÍODO"));
    EXPECT_TRUE(pagina.value(1).mid(132).startsWith("DATA : "));
}

// The printout of a query names the plan and amounts its rows were read with,
// not what was typed in the fields after the query.
TEST_F(Janelas, ImpressaoDoLoteNomeiaOQueFoiConsultado) {
    db_.db().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '002', 'OUTRO', 'US$')");
    frmConCTBLan f;
    auto* plano = f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    plano->setText("001");
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    ASSERT_TRUE(f.findChild<QWidget*>("cmdImprimir")->isEnabled());
    f.show();
    plano->setFocus();
    plano->setText("002");
    QTest::keyClick(plano, Qt::Key_Return);
    ASSERT_EQ(f.findChild<QLabel*>(QString::fromUtf8("txtDescriçãoPlano"))->text().trimmed(), "OUTRO");
    f.findChild<QLineEdit*>("txtValorInicial")->setText("500");
    f.findChild<QLineEdit*>("txtValorFinal")->setText("600");
    f.imprimir();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QString cabecalho = impressoras_.finished[0].mid(0, 4).join('\n');
    EXPECT_TRUE(cabecalho.contains(" PLANO: 001 - PLANO GERAL MOEDA: R$")) << cabecalho.toStdString();
    EXPECT_TRUE(cabecalho.contains(QString::fromUtf8("VALOR DO LANÇAMENTO DE: 0 ATÉ 9999999999.99")))
        << cabecalho.toStdString();
    EXPECT_FALSE(cabecalho.contains("002")) << cabecalho.toStdString();
    EXPECT_FALSE(cabecalho.contains("500")) << cabecalho.toStdString();
}

TEST_F(Janelas, PopupDeLancamentosMostraTotaisDoPedido) {
    frmGridLancCtb f;
    f.definePedido(LancamentosDoMes("01", "001", "1101000001", QDate(2024, 1, 1)));
    f.carregaLancamentos();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Lançamentos Contábeis"));
    auto* g = f.findChild<ui::FlexGrid*>("grdConsLancCtb");
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ(g->textMatrix(0, 4), "Efetivado em");
    EXPECT_EQ(g->textMatrix(1, 1), "VENDA A VISTA");
    EXPECT_EQ(g->textMatrix(3, 1), "CLIENTE BALCAO");
    EXPECT_EQ(g->textMatrix(3, 2), "");
    EXPECT_EQ(g->textMatrix(4, 3), "30,00");
    auto texto = [&f](const char* nome) { return f.findChild<QLabel*>(nome)->text(); };
    EXPECT_EQ(texto("txtTotalDebEfe"), "100,00");
    EXPECT_EQ(texto("txtTotalCreEfe"), "30,00");
    EXPECT_EQ(texto("txtTotalDebAEfe"), "0,00");
    EXPECT_EQ(texto("txtTotalDeb"), "100,00");
    EXPECT_EQ(texto("txtTotalCre"), "30,00");
    // Filled once: a later focus on the button reads nothing again.
    db_.db().execute("DELETE FROM LOTEDETALHE");
    f.carregaLancamentos();
    EXPECT_EQ(g->rows(), 5);

    frmGridLancCtb vazio;
    vazio.definePedido(LancamentosDoMes("01", "001", "1101000001", QDate(2024, 2, 1)));
    vazio.carregaLancamentos();
    EXPECT_EQ(vazio.findChild<ui::FlexGrid*>("grdConsLancCtb")->rows(), 2);
    EXPECT_EQ(vazio.findChild<QLabel*>("txtTotalDeb")->text(), "0,00");
}

TEST_F(Janelas, PopupDeHistoricos) {
    frmConsHist f;
    f.definePedido({QString::fromUtf8("Consulte o histórico do lançamento"), "01", "001", "L1", "00001"});
    f.carregaHistoricos();
    auto* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(0, 0), "VENDA A VISTA");
    EXPECT_EQ(g->textMatrix(2, 0), "CLIENTE BALCAO");
    EXPECT_EQ(g->textMatrix(3, 0), "");
    EXPECT_EQ(g->row(), 1);
    frmConsHist vazio;
    vazio.definePedido({QString(), "01", "001", "L9", "00001"});
    vazio.carregaHistoricos();
    EXPECT_EQ(vazio.findChild<ui::FlexGrid*>("grdconsulta")->rows(), 2);
}

// A ledger longer than the first page: the grid, asked for its rows, holds
// every row of the whole read, each cell as the reader composed it.
TEST_F(Janelas, RazaoLongoMostraEmPaginasTodasAsLinhas) {
    for (int i = 0; i < 300; ++i)
        db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                         "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L9', ?, '1101000002', ?, ?, ?)",
                         {QString::number(i).rightJustified(5, '0'), QDate(2024, 1 + i % 12, 1 + i % 28), i + 1,
                          i % 3 ? "D" : "C"});
    frmConCTBRaz f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31122024");
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    CriteriosRazao c;
    c.empresa = "01";
    c.plano = "001";
    c.contaInicial = QString(10, ' ');
    c.contaFinal = "ZZZZZZZZZZ";
    c.inicio = QDate(2024, 1, 1);
    c.fim = QDate(2024, 12, 31);
    const RazaoLinhas lidas = LeRazao(db_.db(), c);
    ASSERT_GT(lidas.linhas.size(), 2 * ui::LinhasPrimeiraPagina);
    const ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    // The window holds its first page while the reader waits; the rest of the
    // system writes meanwhile, committed or rolled back, and the reader goes on.
    ASSERT_LT(g->model()->rowCount(), int(lidas.linhas.size()) + 1);
    {
        db::Transaction t(db_.db());
        db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = DESCRICAO WHERE CODIGOEMP = '01'");
        t.commit();
    }
    {
        db::Transaction t(db_.db());
        db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = DESCRICAO WHERE CODIGOEMP = '01'");
    }
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = DESCRICAO WHERE CODIGOEMP = '01'");
    ASSERT_EQ(g->rows(), int(lidas.linhas.size()) + 1);
    for (size_t r = 0; r < lidas.linhas.size(); ++r)
        for (int col = 0; col < 7; ++col)
            ASSERT_EQ(g->textMatrix(int(r) + 1, col), lidas.linhas[r][col]) << r << "," << col;
    EXPECT_EQ(g->cellAlignment(5, 6), 7);
    EXPECT_TRUE(f.findChild<QWidget*>("cmdImprimir")->isEnabled());
}

// The long ledger printed from its first page (the rest read afresh, page by
// page) is the ledger printed with every row in the grid; the grid keeps what
// it held.
TEST_F(Janelas, RazaoLongoImpressoSemEncherAGrade) {
    for (int i = 0; i < 300; ++i)
        db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                         "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L9', ?, '1101000002', ?, ?, ?)",
                         {QString::number(i).rightJustified(5, '0'), QDate(2024, 1 + i % 12, 1 + i % 28), i + 1,
                          i % 3 ? "D" : "C"});
    frmConCTBRaz f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31122024");
    f.consultar();
    const ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    const int lidas = g->model()->rowCount();
    f.imprimir();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    EXPECT_EQ(g->model()->rowCount(), lidas);
    ASSERT_GT(g->rows(), 2 * int(ui::LinhasPrimeiraPagina));
    f.imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 2u);
    auto semHora = [](QStringList l) {
        for (QString& x : l) x = x.section("DATA :", 0, 0);
        return l;
    };
    EXPECT_GT(impressoras_.finished[0].size(), 300);
    EXPECT_EQ(semHora(impressoras_.finished[0]), semHora(impressoras_.finished[1]));
}

// A double click on a long result's row shows that row's histories and reads
// no row past those the grid holds.
TEST_F(Janelas, DuploCliqueNaoLeORestoDaGrade) {
    db_.db().execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, MATRCAD) VALUES "
                     "('01', '001', 'LX', 'N', 'ANA')");
    db_.db().execute("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                     "HISTORICO) VALUES ('01', '001', 'LX', '00000', '001', 'PRIMEIRA')");
    for (int i = 0; i < 300; ++i)
        db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                         "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'LX', ?, '1101000002', ?, ?, 'D')",
                         {QString::number(i).rightJustified(5, '0'), QDate(2024, 1, 1).addDays(i), i + 1});
    frmConCTBLad f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31122024");
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    const int lidas = g->model()->rowCount();
    ASSERT_LT(lidas, 300);
    QString historico;
    QTimer::singleShot(0, [&historico] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<frmConsHist*>(w); h && h->isVisible()) {
                historico = h->findChild<ui::FlexGrid*>("grdconsulta")->textMatrix(0, 0);
                h->close();
            }
    });
    g->activateCell(1, 2);
    EXPECT_EQ(historico, "PRIMEIRA");
    EXPECT_EQ(g->model()->rowCount(), lidas);
    EXPECT_EQ(g->rows(), 301);
}

// A failed read shows the standard box and leaves no rows behind.
TEST_F(Janelas, ErroDeLeituraNaoDeixaMeioResultado) {
    frmConCTBRaz f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31122024");
    f.consultar();
    ASSERT_GT(f.findChild<ui::FlexGrid*>("grdconsulta")->rows(), 2);
    db_.db().execute("ALTER TABLE SALDOCONTABIL RENAME TO SALDO_FORA");
    f.consultar();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #  "));
    EXPECT_EQ(f.findChild<ui::FlexGrid*>("grdconsulta")->rows(), 0);
    EXPECT_FALSE(f.findChild<QWidget*>("cmdImprimir")->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>("cmdConsultar")->isEnabled());
}

} // namespace
} // namespace zeko::accounting
