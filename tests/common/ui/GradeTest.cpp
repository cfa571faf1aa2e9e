// The flex grid stand-in and the grid routines: clipboard copy format, column
// widths grown by the texts, alignment codes, sort codes and merged cells.
#include "common/Erro.h"
#include "common/ui/BarraGrade.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/LoteLinhas.h"
#include "common/ui/ModeloGrade.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

// A window with grdconsulta: header row and rows "a0 b0 c0 d0", ...
struct JanelaGrade {
    QWidget janela;
    FlexGrid* g = new FlexGrid(&janela);
    explicit JanelaGrade(int linhas = 3, int colunas = 4) {
        g->setObjectName(NomeGrade);
        g->setRows(linhas + 1);
        g->setCols(colunas);
        for (int r = 0; r <= linhas; ++r)
            for (int c = 0; c < colunas; ++c)
                g->setTextMatrix(r, c, r == 0 ? QString("H%1").arg(c) : QString("%1%2").arg(QChar('a' + c)).arg(r));
    }
    void seleciona(int r1, int c1, int r2, int c2) {
        g->setRow(r1);
        g->setCol(c1);
        g->setRowSel(r2);
        g->setColSel(c2);
    }
    QStringList coluna(int c) {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, c);
        return out;
    }
};

} // namespace

TEST(Grade, CopyFormatSelectionDirectionAndHiddenColumns) {
    const struct {
        int r1, c1, r2, c2, fixedCols;
        const char* esperado;
    } casos[] = {
        {1, 1, 1, 1, 0, "b1\t\r"}, // one cell: text, TAB, CR
        {1, 1, 2, 2, 0, "b1\tc1\t\rb2\tc2\t\r"},
        {2, 2, 1, 1, 0, "b1\tc1\t\rb2\tc2\t\r"}, // selected the other way
        {1, 3, 1, 3, 1, "a1\tb1\tc1\td1\t\r"},   // a fixed column brings columns 0 on
        {1, 0, 1, 3, 0, "a1\tb1\td1\t\r"},       // hidden column left out (below)
    };
    for (const auto& c : casos) {
        JanelaGrade j;
        j.g->setFixedCols(c.fixedCols);
        if (c.c1 == 0 && c.c2 == 3) j.g->setColWidth(2, 0);
        j.seleciona(c.r1, c.c1, c.r2, c.c2);
        ScriptedDialogs d;
        setDialogService(&d);
        CopiaGradeAreaTransferencia(*j.g);
        setDialogService(nullptr);
        EXPECT_EQ(d.clipboard, c.esperado) << c.r1 << c.c1 << c.r2 << c.c2;
    }
}

TEST(Grade, CellAdjustGrowsColumnsOnlyAndSetsAlignment) {
    JanelaGrade j(2, 3);
    ZeraLargurasGradeDoForm(1, &j.janela, 3);
    EXPECT_EQ(j.g->colWidth(0), 0);
    EXPECT_TRUE(j.g->isColumnHidden(0));
    const int largo = LarguraTextoCelula(&j.janela, "TEXTO BEM MAIS LARGO");
    AjustaCelulaGradeDoForm(1, &j.janela, 1, 0, 7, "TEXTO BEM MAIS LARGO");
    EXPECT_EQ(j.g->colWidth(0), largo);
    AjustaCelulaGradeDoForm(1, &j.janela, 2, 0, 4, "X");
    EXPECT_EQ(j.g->colWidth(0), largo); // never shrinks
    EXPECT_EQ(j.g->cellAlignment(1, 0), 7);
    EXPECT_EQ(j.g->cellAlignment(2, 0), 4);
    EXPECT_EQ(j.g->row(), 2);
    EXPECT_EQ(j.g->item(1, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(j.g->item(2, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));

    EXPECT_THROW(AjustaCelulaGradeDoForm(1, &j.janela, 1, 9, 1, "x"), ErroExecucao); // beyond the columns
    EXPECT_THROW(AjustaCelulaGradeDoForm(2, &j.janela, 1, 0, 1, "x"), ErroExecucao); // no grdConsultaT
}

// Texts sort in the reader's order (an accented letter with its base, small
// with capital, then the text itself), as the listings do.
TEST(Grade, SortCodes) {
    const QString agua = QString::fromUtf8("Á");
    const struct {
        int code;
        QStringList esperado;
    } casos[] = {
        {1, {"2", "10", "a", agua, "B", "b"}},
        {2, {"b", "B", agua, "a", "10", "2"}},
        {3, {"b", "B", "a", agua, "2", "10"}}, // text reads as zero, kept in order
        {7, {"10", "2", "a", agua, "B", "b"}},
        {8, {"b", "B", agua, "a", "2", "10"}},
    };
    for (const auto& c : casos) {
        JanelaGrade j(6, 2);
        const QStringList valores = {"b", "10", "B", "2", "a", agua};
        for (int r = 0; r < 6; ++r) {
            j.g->setTextMatrix(r + 1, 0, valores[r]);
            j.g->setTextMatrix(r + 1, 1, "linha " + valores[r]);
        }
        j.g->setRow(1);
        j.g->setCol(0);
        j.g->sort(c.code);
        EXPECT_EQ(j.coluna(0), c.esperado) << c.code;
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(j.g->textMatrix(r, 1), "linha " + j.g->textMatrix(r, 0));
        EXPECT_EQ(j.g->textMatrix(0, 0), "H0"); // the header stays
    }
}

TEST(Grade, FormatStringHeaderClickAndMerges) {
    JanelaGrade j(2, 2);
    j.g->setFormatString(QString::fromUtf8("<CEP|^Ativa|Tipo Logradouro"));
    EXPECT_EQ(j.g->cols(), 3);
    EXPECT_EQ(j.g->textMatrix(0, 2), "Tipo Logradouro");
    EXPECT_EQ(j.g->colAlignment(0), 1);
    EXPECT_EQ(j.g->colAlignment(1), 4);
    EXPECT_EQ(j.g->colAlignment(2), 9);

    j.g->setRow(1);
    j.g->selectCell(0, 1); // a header click selects nothing
    EXPECT_EQ(j.g->mouseRow(), 0);
    EXPECT_EQ(j.g->mouseCol(), 1);
    EXPECT_EQ(j.g->row(), 1);

    JanelaGrade m(2, 4);
    for (int c = 0; c < 4; ++c) m.g->setTextMatrix(0, c, c < 2 ? "Jan" : "Fev");
    m.g->setTextMatrix(1, 3, "x");
    m.g->setTextMatrix(2, 3, "x");
    m.g->setMergeCells(4);
    m.g->setMergeRow(0, true);
    m.g->setMergeCol(3, true);
    m.g->applyMerges();
    EXPECT_EQ(m.g->columnSpan(0, 0), 2);
    EXPECT_EQ(m.g->columnSpan(0, 2), 2);
    EXPECT_EQ(m.g->rowSpan(1, 3), 1); // restricted: column 2 did not merge there
    m.g->setMergeCells(1);
    m.g->applyMerges();
    EXPECT_EQ(m.g->rowSpan(1, 3), 2);
}

TEST(Grade, MouseOnTheFixedColumnChoosesItsRow) {
    JanelaGrade j(4, 3);
    j.g->setFixedCols(1);
    j.janela.resize(400, 300);
    j.janela.show();
    j.g->resize(380, 280);
    j.g->setRow(1);
    j.g->setCol(1);
    int duplos = 0, linhaNoDuplo = -1;
    QObject::connect(j.g, &FlexGrid::dblClicked, [&] {
        ++duplos;
        linhaNoDuplo = j.g->row();
    });
    const QPoint celula = j.g->visualRect(j.g->model()->index(3, 0)).center();
    QTest::mouseDClick(j.g->viewport(), Qt::LeftButton, {}, celula);
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(linhaNoDuplo, 3);
    EXPECT_EQ(j.g->mouseRow(), 3);
    // The whole row is selected, as a click on its label does.
    EXPECT_EQ(j.g->col(), 1);
    EXPECT_EQ(j.g->colSel(), 2);

    j.g->setRow(1);
    j.g->activateCell(2, 0); // what the scenario runner does
    EXPECT_EQ(j.g->row(), 2);
    j.g->selectCell(0, 0); // the header row still moves nothing
    EXPECT_EQ(j.g->row(), 2);
}

// The heading row and the code column stay at the top and left after Ctrl+End
// and after the bars scrolled the grid: the grid names their cells there and
// draws them in the fixed cells' colour, and a click there is a click on them.
TEST(Grade, FixedRowsAndColumnsStayPutWhateverTheScroll) {
    JanelaGrade j(200, 30);
    j.g->setFixedCols(1);
    j.janela.resize(420, 320);
    j.g->setGeometry(10, 10, 400, 300);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    j.g->setFocus();
    j.g->setRow(1);
    j.g->setCol(1);
    const QColor fixa = j.g->palette().button().color();
    ASSERT_NE(fixa, j.g->palette().base().color());
    ASSERT_NE(fixa, j.g->palette().highlight().color());
    const auto confere = [&](const char* passo) {
        QApplication::processEvents();
        const QSize v = j.g->viewport()->size();
        const int meiaLinha = j.g->rowHeight(0) / 2, meiaColuna = j.g->columnWidth(0) / 2;
        const QPoint topo(v.width() - 15, meiaLinha), esquerda(meiaColuna, v.height() - meiaLinha - 2);
        const QModelIndex cabecalho = j.g->indexAt(topo), codigo = j.g->indexAt(esquerda);
        ASSERT_TRUE(cabecalho.isValid() && codigo.isValid()) << passo;
        EXPECT_EQ(cabecalho.row(), 0) << passo;
        EXPECT_EQ(j.g->textMatrix(0, cabecalho.column()), QString("H%1").arg(cabecalho.column())) << passo;
        EXPECT_EQ(codigo.column(), 0) << passo;
        EXPECT_EQ(j.g->textMatrix(codigo.row(), 0), QString("a%1").arg(codigo.row())) << passo;
        EXPECT_EQ(j.g->indexAt(QPoint(meiaColuna, meiaLinha)), j.g->model()->index(0, 0)) << passo;
        // Drawn there: a blank corner of the cells under those points.
        const QImage imagem = j.g->viewport()->grab().toImage();
        for (const QPoint& p : {QPoint(v.width() - 15, 2), QPoint(2, v.height() - meiaLinha - 2)})
            EXPECT_EQ(imagem.pixelColor(p), fixa) << passo << " " << p.x() << "," << p.y();
        EXPECT_NE(imagem.pixelColor(v.width() - 15, v.height() - meiaLinha - 2), fixa) << passo;
        // The current cell shows whole beside them.
        const QRect atual = j.g->visualRect(j.g->currentIndex());
        EXPECT_GE(atual.top(), j.g->rowHeight(0)) << passo;
        EXPECT_GE(atual.left(), j.g->columnWidth(0)) << passo;
    };
    confere("at the start");
    QTest::keyClick(j.g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(j.g->row(), 200);
    EXPECT_EQ(j.g->col(), 29);
    EXPECT_GT(j.g->verticalScrollBar()->value(), 0);
    confere("after Ctrl+End");
    // Up and left from the far corner: each cell comes out from under the fixed ones.
    for (int i = 0; i < 40; ++i) QTest::keyClick(j.g, Qt::Key_Up);
    for (int i = 0; i < 12; ++i) QTest::keyClick(j.g, Qt::Key_Left);
    confere("moved back");
    j.g->verticalScrollBar()->setValue(j.g->verticalScrollBar()->maximum() / 2);
    j.g->horizontalScrollBar()->setValue(j.g->horizontalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const QRect atual = j.g->visualRect(j.g->currentIndex());
    if (!j.g->viewport()->rect().contains(atual.center())) j.g->setRow(j.g->indexAt(QPoint(200, 150)).row());
    confere("scrolled by the bars");
    // A click on the heading drawn over the scrolled rows is a click on the heading.
    const QPoint topo(j.g->viewport()->width() - 15, j.g->rowHeight(0) / 2);
    const int coluna = j.g->indexAt(topo).column();
    QTest::mouseClick(j.g->viewport(), Qt::LeftButton, {}, topo);
    EXPECT_EQ(j.g->mouseRow(), 0);
    EXPECT_EQ(j.g->mouseCol(), coluna);
}

TEST(Grade, BulkFillMatchesTheCellRoutinesInOneInsert) {
    const QStringList textos = {"CURTO", "UM TEXTO BEM MAIS LONGO", "MEDIO", "CURTO"};
    // Cell by cell, as the routines do it.
    JanelaGrade um(0, 3);
    ZeraLargurasGradeDoForm(1, &um.janela, 3);
    for (int i = 0; i < textos.size(); ++i) {
        const int r = um.g->rows();
        um.g->setRows(r + 1);
        AjustaCelulaGradeDoForm(1, &um.janela, r, 0, 7, textos[i]);
        um.g->setTextMatrix(r, 0, textos[i]);
        AjustaCelulaGradeDoForm(1, &um.janela, r, 1, 4, "S");
        um.g->setTextMatrix(r, 1, "N");
        um.g->setTextMatrix(r, 2, QString::number(i));
    }
    // In bulk.
    JanelaGrade lote(0, 3);
    ZeraLargurasGradeDoForm(1, &lote.janela, 3);
    int insercoes = 0, selecoes = 0;
    QObject::connect(lote.g->model(), &QAbstractItemModel::rowsInserted, [&] { ++insercoes; });
    QObject::connect(lote.g, &FlexGrid::selChanged, [&] { ++selecoes; });
    LoteLinhas l(1, &lote.janela);
    for (int i = 0; i < textos.size(); ++i) {
        l.novaLinha();
        l.celula(0, 7, textos[i]);
        l.celula(1, 4, "N", "S");
        l.texto(2, QString::number(i));
    }
    EXPECT_EQ(l.linhas(), 5);
    EXPECT_EQ(lote.g->rows(), 1); // nothing written before grava
    l.grava();
    EXPECT_EQ(insercoes, 1);
    EXPECT_EQ(selecoes, 0);
    ASSERT_EQ(lote.g->rows(), um.g->rows());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(lote.g->colWidth(c), um.g->colWidth(c)) << c;
        for (int r = 1; r < um.g->rows(); ++r) {
            EXPECT_EQ(lote.g->textMatrix(r, c), um.g->textMatrix(r, c)) << r << c;
            EXPECT_EQ(lote.g->cellAlignment(r, c), um.g->cellAlignment(r, c)) << r << c;
            EXPECT_EQ(lote.g->item(r, c)->textAlignment(), um.g->item(r, c)->textAlignment()) << r << c;
            EXPECT_EQ(lote.g->item(r, c)->flags(), um.g->item(r, c)->flags()) << r << c;
        }
    }
    EXPECT_EQ(lote.g->colWidth(0), LarguraTextoCelula(&lote.janela, "UM TEXTO BEM MAIS LONGO"));
    EXPECT_EQ(lote.g->colWidth(2), 0); // written, never measured

    // A fixed column set afterwards styles its cells as fixed.
    lote.g->setFixedCols(1);
    EXPECT_EQ(lote.g->item(2, 0)->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(lote.g->item(2, 1)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    lote.g->setFixedCols(0);
    EXPECT_EQ(lote.g->item(2, 0)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);

    l.novaLinha();
    EXPECT_THROW(l.celula(3, 1, "x"), ErroExecucao); // beyond the columns
}

TEST(Grade, CellLooksFollowTheirRowThroughSortAndRemoval) {
    JanelaGrade j(3, 2);
    j.g->setTextMatrix(1, 0, "c");
    j.g->setTextMatrix(2, 0, "a");
    j.g->setTextMatrix(3, 0, "b");
    QFont negrito = j.g->item(1, 1)->font();
    negrito.setBold(true);
    j.g->item(1, 1)->setFont(negrito);
    j.g->item(3, 1)->setForeground(QColor(Qt::red));
    EXPECT_EQ(j.g->model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold(), true);
    j.seleciona(1, 0, 1, 0);
    j.g->sort(7);
    EXPECT_EQ(j.coluna(0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(j.coluna(1), (QStringList{"b2", "b3", "b1"}));
    EXPECT_TRUE(j.g->item(3, 1)->font().bold());
    EXPECT_FALSE(j.g->item(1, 1)->font().bold());
    EXPECT_EQ(j.g->item(2, 1)->foreground().color(), QColor(Qt::red));

    j.g->removeRow(2);
    EXPECT_EQ(j.coluna(0), (QStringList{"a", "c"}));
    EXPECT_TRUE(j.g->item(2, 1)->font().bold());
    EXPECT_NE(j.g->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(j.g->item(3, 0), nullptr); // past the rows
    EXPECT_THROW(j.g->textMatrix(3, 0), ErroExecucao);
}

TEST(Grade, ManyRowsInOneBatchReadBackWhole) {
    // A fill of many rows through the batch reads back whole, cell by cell,
    // with its count known, unknown, or known short (a count read before
    // other rows came).
    for (const int reserva : {20000, 0, 300}) {
        JanelaGrade j(0, 3);
        LoteLinhas l(1, &j.janela);
        l.reserva(reserva);
        for (int i = 0; i < 20000; ++i) {
            l.novaLinha();
            l.celula(0, 1, QString::number(i));
            l.texto(1, "N");
            l.celulaUtf8(2, 7, QString("%1,00").arg(i).toUtf8());
        }
        l.grava();
        ASSERT_EQ(j.g->rows(), 20001) << reserva;
        for (const int r : {1, 256, 257, 4352, 4353, 12345, 20000}) {
            EXPECT_EQ(j.g->textMatrix(r, 0), QString::number(r - 1)) << reserva << " " << r;
            EXPECT_EQ(j.g->textMatrix(r, 1), "N") << reserva << " " << r;
            EXPECT_EQ(j.g->textMatrix(r, 2), QString("%1,00").arg(r - 1)) << reserva << " " << r;
        }
        EXPECT_EQ(j.g->cellAlignment(20000, 2), 7);
        EXPECT_EQ(j.g->cellAlignment(20000, 1), j.g->colAlignment(1));
        EXPECT_EQ(j.g->model()->index(20000, 2).data(Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
    }
}

TEST(Grade, MeasuredTextsWidenTheirColumnToTheWidestHoweverTheyCome) {
    // Each column's texts in the order a statement gives them; its width must
    // be that of its widest text without trailing blanks, measured whole.
    QStringList muitos;
    for (int i = 0; i < 40; ++i) muitos << QString(1 + (i * 7) % 11, QChar('a' + i % 26));
    muitos << "MMMMMMMMMMMM"
           << "a";
    const QList<QStringList> colunas = {
        {"NF", "NF", "NF", "NFE", "NF"},     // a repeated text, then a wider one
        {"D", "C", "D", "C", "W", "D"},      // two texts taking turns
        {"iiiii", "iiiii", "WWWWW"},         // same length after a repeat
        {"AB      ", "AB", "MMM     ", "A"}, // filling blanks are no width
        {"Acao", "Ação", "ÇÃÕÉÍ", "Acao"},   // beyond ASCII
        muitos,                              // more texts than the widest kept
    };
    qsizetype linhas = 0;
    for (const QStringList& c : colunas) linhas = std::max(linhas, c.size());
    // Cell by cell, and a row at a time.
    for (const bool porLinha : {false, true}) {
        JanelaGrade j(0, int(colunas.size()));
        ZeraLargurasGradeDoForm(1, &j.janela, int(colunas.size()));
        LoteLinhas l(1, &j.janela);
        for (int c = 0; c < colunas.size(); ++c) l.defineMedida(c, LoteLinhas::Medida::SemBrancosFinais);
        for (qsizetype r = 0; r < linhas; ++r) {
            std::vector<QByteArray> utf8;
            for (const QStringList& c : colunas) utf8.push_back(c.value(r).toUtf8());
            if (porLinha) {
                const std::vector<QByteArrayView> textos(utf8.begin(), utf8.end());
                l.linhaUtf8(textos.data(), int(textos.size()));
                continue;
            }
            l.novaLinha();
            for (int c = 0; c < colunas.size(); ++c) l.textoUtf8Medido(c, utf8[size_t(c)]);
        }
        l.grava();
        for (int c = 0; c < colunas.size(); ++c) {
            int esperada = 0;
            for (const QString& t : colunas[c]) {
                QString semBrancos = t;
                while (semBrancos.endsWith(' ')) semBrancos.chop(1);
                esperada = std::max(esperada, LarguraTextoCelula(&j.janela, semBrancos));
            }
            EXPECT_EQ(j.g->colWidth(c), esperada) << porLinha << " " << c;
        }
        // The cells keep their texts as read, blanks included.
        EXPECT_EQ(j.g->textMatrix(1, 3), "AB      ") << porLinha;
        EXPECT_EQ(j.g->textMatrix(3, 4), "ÇÃÕÉÍ") << porLinha;
        EXPECT_EQ(j.g->textMatrix(2, 4), "Ação") << porLinha;
        EXPECT_EQ(j.g->textMatrix(6, 0), "") << porLinha; // a column shorter than the others
    }
}

TEST(Grade, ARowAtOnceTakesEachCellsTextsAndWideningAsItsColumnSays) {
    // UTF-8 and Latin-1 cells in one row, cells past those given empty, and
    // each column widened as told: whole, without blanks, not at all.
    JanelaGrade j(0, 4);
    ZeraLargurasGradeDoForm(1, &j.janela, 4);
    LoteLinhas l(1, &j.janela);
    l.defineMedida(0, LoteLinhas::Medida::Inteira);
    l.defineMedida(1, LoteLinhas::Medida::SemBrancosFinais);
    l.defineMedida(2, LoteLinhas::Medida::SemBrancosFinais);
    const QByteArray historico = QString::fromUtf8("Valor Histórico   ").toLatin1();
    const QByteArrayView primeira[] = {"AB  ", "Ação  ", historico, "NAO MEDIDO"};
    const QByteArrayView segunda[] = {"A", "É"};
    l.linhaUtf8(primeira, 4, 1u << 2);
    l.linhaUtf8(segunda, 2);
    l.grava();
    EXPECT_EQ(j.g->textMatrix(1, 1), QString::fromUtf8("Ação  "));
    EXPECT_EQ(j.g->textMatrix(1, 2), QString::fromUtf8("Valor Histórico   "));
    EXPECT_EQ(j.g->textMatrix(2, 1), QString::fromUtf8("É"));
    EXPECT_EQ(j.g->textMatrix(2, 3), "");
    EXPECT_EQ(j.g->colWidth(0), LarguraTextoCelula(&j.janela, "AB  "));
    EXPECT_EQ(j.g->colWidth(1), LarguraTextoCelula(&j.janela, QString::fromUtf8("Ação")));
    EXPECT_EQ(j.g->colWidth(2), LarguraTextoCelula(&j.janela, QString::fromUtf8("Valor Histórico")));
    EXPECT_EQ(j.g->colWidth(3), 0);
    const QByteArrayView demais[5] = {};
    EXPECT_THROW(l.linhaUtf8(demais, 5), ErroExecucao); // beyond the columns
}

TEST(Grade, ABlockCellsOwnAlignmentMayComeAfterRowsWithout) {
    BlocoLinhas b(2);
    for (int r = 0; r < 3; ++r) {
        b.novaLinha();
        b.defineTextoUtf8(0, "v");
        if (r == 1) b.defineAlinhamento(1, 7);
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(b.alinhamento(r, 0), -1) << r;
        EXPECT_EQ(b.alinhamento(r, 1), r == 1 ? 7 : -1) << r;
    }
}

TEST(Grade, RowsTakenOutLetGoOfTheBlocksNoRowReads) {
    JanelaGrade j(0, 2);
    auto bloco = std::make_shared<BlocoLinhas>(2);
    for (const char* t : {"x1", "x2", "x3"}) {
        bloco->novaLinha();
        bloco->defineTextoUtf8(0, t);
    }
    const std::weak_ptr<BlocoLinhas> visto = bloco;
    AcrescentaBlocos(*j.g, {bloco});
    bloco.reset();
    j.g->setRows(2); // one row still read from the block
    ASSERT_FALSE(visto.expired());
    EXPECT_EQ(j.g->textMatrix(1, 0), "x1");
    j.g->setTextMatrix(1, 0, "own"); // the row now holds its cells
    j.g->setRows(3);
    j.g->setRows(2);
    EXPECT_TRUE(visto.expired());
    EXPECT_EQ(j.g->textMatrix(1, 0), "own");
    // Rows read from new blocks afterwards read their own.
    auto outro = std::make_shared<BlocoLinhas>(2);
    outro->novaLinha();
    outro->defineTextoUtf8(1, "y");
    AcrescentaBlocos(*j.g, {outro});
    EXPECT_EQ(j.g->textMatrix(2, 1), "y");
    EXPECT_EQ(j.g->textMatrix(1, 0), "own");
}

TEST(Grade, RowsHeldAsReadKeepWhatCellsGaveThroughEditsAndSort) {
    // The same rows cell by cell and through the batch (the second column from
    // a statement's UTF-8, accents and padding included).
    const struct {
        const char* codigo;
        const char* descricao;
        const char* valor;
    } linhas[] = {
        {"1.1", "Caixa   ", "10"},
        {"1.2", "Bancos conta movimento", "2"},
        {"2", "Passivo circulante é", "7,50"},
        {"1", "Ativo", "-3"},
    };
    JanelaGrade um(0, 3), lote(0, 3);
    for (JanelaGrade* j : {&um, &lote}) ZeraLargurasGradeDoForm(1, &j->janela, 3);
    LoteLinhas l(*lote.g, &lote.janela);
    for (const auto& x : linhas) {
        const QString descricao = QString::fromUtf8(x.descricao);
        const int r = um.g->rows();
        um.g->setRows(r + 1);
        AjustaCelulaGradeDoForm(1, &um.janela, r, 0, 1, x.codigo);
        um.g->setTextMatrix(r, 0, x.codigo);
        AjustaCelulaGradeDoForm(1, &um.janela, r, 1, 1, descricao);
        um.g->setTextMatrix(r, 1, descricao);
        um.g->setTextMatrix(r, 2, x.valor);
        l.novaLinha();
        l.celula(0, 1, QString(x.codigo));
        l.celulaUtf8(1, 1, QByteArrayView(x.descricao));
        l.texto(2, QString(x.valor));
    }
    l.grava();
    auto iguais = [&](const char* passo) {
        ASSERT_EQ(lote.g->rows(), um.g->rows()) << passo;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(lote.g->colWidth(c), um.g->colWidth(c)) << passo << c;
            for (int r = 1; r < um.g->rows(); ++r) {
                EXPECT_EQ(lote.g->textMatrix(r, c), um.g->textMatrix(r, c)) << passo << r << c;
                EXPECT_EQ(lote.g->cellAlignment(r, c), um.g->cellAlignment(r, c)) << passo << r << c;
                EXPECT_EQ(lote.g->item(r, c)->foreground(), um.g->item(r, c)->foreground()) << passo << r << c;
                EXPECT_EQ(lote.g->model()->index(r, c).data(Qt::TextAlignmentRole),
                          um.g->model()->index(r, c).data(Qt::TextAlignmentRole))
                    << passo << r << c;
            }
        }
    };
    iguais("filled");
    EXPECT_EQ(lote.g->textMatrix(3, 1), QString::fromUtf8("Passivo circulante é"));

    for (JanelaGrade* j : {&um, &lote}) {
        j->g->setTextMatrix(2, 1, "Bancos");
        j->g->setCellAlignment(2, 2, 7);
        j->g->item(3, 0)->setForeground(QColor(Qt::red));
    }
    iguais("edited");
    EXPECT_EQ(lote.g->textMatrix(2, 1), "Bancos");

    // Numbers (the edited row among them), then text descending: the edits
    // and the colour follow their rows.
    for (const auto& [coluna, codigo] : {std::pair{2, 3}, std::pair{0, 8}}) {
        for (JanelaGrade* j : {&um, &lote}) {
            j->seleciona(1, coluna, 1, coluna);
            j->g->sort(codigo);
        }
        iguais(codigo == 3 ? "sorted by number" : "sorted by text");
    }
    EXPECT_EQ(lote.coluna(0), (QStringList{"2", "1.2", "1.1", "1"}));
    EXPECT_EQ(lote.g->item(1, 0)->foreground().color(), QColor(Qt::red));

    // A column taken away and given back comes back empty; a row taken out goes whole.
    for (JanelaGrade* j : {&um, &lote}) {
        j->g->setCols(2);
        j->g->setCols(3);
        j->g->removeRow(2);
    }
    iguais("a column away and back, a row out");
    EXPECT_EQ(lote.coluna(2), (QStringList{"", "", ""}));
}

// The end of a fill on a grid wider than its columns (a large screen): the wide
// column widens, and no column (-1) or one the grid lacks widens none, never an
// error on the window's way.
TEST(Grade, EndOfFillOnAWideGridWidensOnlyAColumnItHas) {
    for (const int larga : {-1, 2, 13}) {
        ui::FlexGrid g;
        g.setCols(3);
        g.setRows(1);
        for (int c = 0; c < 3; ++c) g.setColWidth(c, 600);
        g.resize(1900, 300);
        ASSERT_NO_THROW(ui::TerminaGrade(g, larga == 13 ? 13 : 3, larga)) << larga;
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.colWidth(0), 600);
        if (larga == 2) EXPECT_GT(g.colWidth(2), 600 * 10);
        else EXPECT_EQ(g.colWidth(2), 600) << larga;
    }
}

// The grid draws each cell as the toolkit's own item drawing does (it only lays
// a text out once): every pixel the same, over alignments, the current and
// selected cells, colours, a bold font, glyphs taller than their row, padding,
// a text cut to its column, one of two lines, another script, an empty cell,
// and a grid disabled.
TEST(Grade, CellsLookAsTheToolkitDrawsThem) {
    JanelaGrade j(4, 4);
    j.janela.resize(520, 200);
    auto* lay = new QVBoxLayout(&j.janela);
    lay->addWidget(j.g);
    j.g->setFixedRows(1);
    j.g->setFixedCols(1);
    const char* textos[4][4] = {{"1", "Caixa geral", "1.234.567,89", "S"},
                                {"2", "Bancos conta movimento   ", "9.999.999.999.999,99-", ""},
                                {"3", "Um texto longo demais para a sua coluna", "0,00", "linha um\nlinha dois"},
                                {"4", "Ω Ł Ź ação", "-3", "N"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) j.g->setTextMatrix(r + 1, c, QString::fromUtf8(textos[r][c]));
    j.g->setColWidth(1, 1800); // narrower than the long description: elided
    j.g->setColWidth(2, 2600);
    for (int c = 0; c < 4; ++c) j.g->setColAlignment(c, std::array{4, 1, 7, 9}[size_t(c)]);
    j.g->setCellAlignment(1, 1, 7);
    j.g->item(1, 2)->setForeground(QColor(Qt::red));
    QFont negrito = j.g->item(4, 1)->font();
    negrito.setBold(true);
    j.g->item(4, 1)->setFont(negrito);
    // Glyphs taller than their row: the cell clips them, as the style does.
    QFont grande = j.g->item(1, 3)->font();
    grande.setPointSize(30);
    j.g->item(1, 3)->setFont(grande);
    j.g->item(4, 3)->setFont(grande);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    // Active and focused: the current cell's focus frame and the active colours.
    j.janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.janela));
    j.g->setFocus();
    ASSERT_TRUE(j.g->hasFocus());
    j.seleciona(2, 1, 3, 2);

    auto* nosso = j.g->itemDelegate();
    QStyledItemDelegate doToolkit;
    for (bool habilitada : {true, false}) {
        j.g->setEnabled(habilitada);
        const QImage comNosso = j.g->viewport()->grab().toImage();
        j.g->setItemDelegate(&doToolkit);
        const QImage comToolkit = j.g->viewport()->grab().toImage();
        j.g->setItemDelegate(nosso);
        EXPECT_EQ(comNosso, comToolkit) << (habilitada ? "enabled" : "disabled");
    }
}

// The grid's lines lie where the toolkit's own table draws them, every pixel:
// at the start, scrolled, with a hidden column and a wide one, with rows short
// of the view's height, and painted in pieces; a fresh grid is painted once.
TEST(Grade, GridLinesLieWhereTheToolkitsTableDrawsThem) {
    JanelaGrade j(40, 7);
    j.janela.resize(540, 340);
    j.g->setGeometry(10, 10, 500, 300);
    j.g->setFixedCols(1);
    j.g->setColWidth(2, 0);
    j.g->setColWidth(4, 2600);
    QTableView doToolkit;
    doToolkit.setModel(j.g->model());
    doToolkit.setSelectionModel(j.g->selectionModel());
    doToolkit.setItemDelegate(j.g->itemDelegate()); // the same cells: only the lines differ
    doToolkit.horizontalHeader()->hide();
    doToolkit.verticalHeader()->hide();
    doToolkit.setWordWrap(false);
    doToolkit.setHorizontalScrollBar(new BarraGrade(Qt::Horizontal));
    doToolkit.setVerticalScrollBar(new BarraGrade(Qt::Vertical));
    doToolkit.resize(500, 300);
    j.janela.show();
    doToolkit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&doToolkit));
    const auto iguala = [&] {
        for (int c = 0; c < j.g->cols(); ++c) {
            doToolkit.setColumnWidth(c, j.g->columnWidth(c));
            doToolkit.setColumnHidden(c, j.g->isColumnHidden(c));
        }
        for (int r = 0; r < j.g->rows(); ++r) doToolkit.setRowHeight(r, j.g->rowHeight(r));
        QApplication::processEvents();
        doToolkit.horizontalScrollBar()->setValue(j.g->horizontalScrollBar()->value());
        doToolkit.verticalScrollBar()->setValue(j.g->verticalScrollBar()->value());
        QApplication::processEvents();
    };
    const auto pinta = [](QWidget* w, const QRegion& r) {
        QImage imagem(w->size(), QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::magenta);
        w->render(&imagem, QPoint(), r);
        return imagem;
    };
    const QRegion pedacos = QRegion(0, 0, 120, 45) + QRegion(130, 50, 170, 90) + QRegion(35, 200, 400, 30);
    const auto compara = [&](const char* passo) {
        iguala();
        ASSERT_EQ(j.g->viewport()->size(), doToolkit.viewport()->size()) << passo;
        ASSERT_EQ(j.g->horizontalScrollBar()->value(), doToolkit.horizontalScrollBar()->value()) << passo;
        // Scrolled, the grid keeps its fixed row and column where the toolkit's table scrolls them away.
        QRegion fixas;
        if (j.g->verticalScrollBar()->value() > 0 || j.g->horizontalScrollBar()->value() > 0)
            fixas = QRegion(0, 0, j.g->viewport()->width(), j.g->rowHeight(0)) +
                    QRegion(0, 0, j.g->columnWidth(0), j.g->viewport()->height());
        for (const QRegion& r : {QRegion(j.g->viewport()->rect()) - fixas, pedacos - fixas})
            EXPECT_EQ(pinta(j.g->viewport(), r), pinta(doToolkit.viewport(), r)) << passo << " " << r.rectCount();
    };
    compara("at the start");
    j.g->verticalScrollBar()->setValue(12);
    j.g->horizontalScrollBar()->setValue(2);
    compara("scrolled");
    j.g->setRows(4);
    compara("rows short of the view");

    // A fresh grid shown is painted once: choosing its lines asks for no paint again.
    struct ContaPinturas : QObject {
        int pinturas = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            pinturas += e->type() == QEvent::Paint;
            return false;
        }
    } conta;
    FlexGrid nova;
    nova.setRows(30);
    nova.resize(300, 200);
    nova.viewport()->installEventFilter(&conta);
    nova.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nova));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QTest::qWait(50);
    EXPECT_EQ(conta.pinturas, 1);
}

namespace {

// The toolkit's style, counting the scroll bars it draws.
class EstiloContaBarras : public QProxyStyle {
public:
    EstiloContaBarras() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        if (cc == CC_ScrollBar) ++barras;
        QProxyStyle::drawComplexControl(cc, o, p, w);
    }
    mutable int barras = 0;
};

} // namespace

// A grid's scroll bars show every pixel as the toolkit's bar draws them, over
// both orientations, ranges, positions and a disabled bar; painted again
// unchanged, a grid's bars show the picture they keep, the style drawing nothing.
TEST(Grade, ScrollBarsLookAsTheToolkitDrawsThemAndKeepTheirPicture) {
    EstiloContaBarras estilo;
    const auto imagem = [](QWidget& w) { return w.grab().toImage(); };
    const struct {
        int maximo, pagina, valor;
        bool habilitada;
    } casos[] = {{1, 10, 0, true}, {5000, 6, 2500, true}, {20, 20, 20, true}, {100, 10, 0, false}};
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
        for (const auto& c : casos) {
            BarraGrade nossa(o);
            QScrollBar doToolkit(o);
            for (QScrollBar* b : {static_cast<QScrollBar*>(&nossa), &doToolkit}) {
                b->setStyle(&estilo);
                b->resize(o == Qt::Horizontal ? QSize(600, 16) : QSize(16, 300));
                b->setRange(0, c.maximo);
                b->setPageStep(c.pagina);
                b->setValue(c.valor);
                b->setEnabled(c.habilitada);
            }
            const QImage desenhada = imagem(nossa);
            EXPECT_EQ(desenhada, imagem(doToolkit)) << o << " " << c.maximo;
            EXPECT_EQ(imagem(nossa), desenhada) << o << " " << c.maximo;
            // A change shows at once, of the position or of the colours.
            nossa.setValue(c.valor / 2);
            doToolkit.setValue(c.valor / 2);
            EXPECT_EQ(imagem(nossa), imagem(doToolkit)) << o << " " << c.maximo;
            QPalette cores = nossa.palette();
            cores.setColor(QPalette::Button, QColor(0, 128, 0));
            cores.setColor(QPalette::Window, QColor(200, 0, 0));
            nossa.setPalette(cores);
            doToolkit.setPalette(cores);
            EXPECT_EQ(imagem(nossa), imagem(doToolkit)) << o << " " << c.maximo;
        }
    FlexGrid g;
    g.setRows(500);
    QImage desenhadas[2];
    for (QScrollBar* b : {g.horizontalScrollBar(), g.verticalScrollBar()}) {
        b->setStyle(&estilo);
        imagem(*b); // the grid lays its bars out at their first paint
        const QImage desenhada = imagem(*b);
        estilo.barras = 0;
        EXPECT_EQ(imagem(*b), desenhada) << b->orientation();
        EXPECT_EQ(estilo.barras, 0) << b->orientation();
        desenhadas[b->orientation() == Qt::Vertical] = desenhada;
    }
    // Another grid that looks the same (a picker opened again) shows the kept
    // pictures; in other colours its bars are drawn again.
    FlexGrid outra;
    outra.setRows(500);
    for (QScrollBar* b : {outra.horizontalScrollBar(), outra.verticalScrollBar()}) {
        b->setStyle(&estilo);
        estilo.barras = 0;
        imagem(*b); // laid out as the first grid's were
        const QImage guardada = imagem(*b);
        EXPECT_EQ(guardada, desenhadas[b->orientation() == Qt::Vertical]) << b->orientation();
        EXPECT_EQ(estilo.barras, 0) << b->orientation();
        QPalette cores = b->palette();
        cores.setColor(QPalette::Button, QColor(0, 128, 0));
        b->setPalette(cores);
        EXPECT_NE(imagem(*b), guardada) << b->orientation();
        EXPECT_GT(estilo.barras, 0) << b->orientation();
    }
}

// A grid scrolled to its last row reads the rows still to come (its bars are
// its own, linked to the view again).
TEST(Grade, ScrolledToItsEndTheGridReadsTheRowsStillToCome) {
    FlexGrid g;
    g.resize(300, 200);
    g.setCols(1);
    g.setRows(1);
    auto* modelo = qobject_cast<ModeloGrade*>(g.model());
    const auto pagina = [modelo] {
        BlocosLinhas b{std::make_shared<BlocoLinhas>(1)};
        for (int i = 0; i < 100; ++i) {
            b[0]->novaLinha();
            b[0]->defineTexto(0, u"x");
        }
        modelo->acrescenta(b);
    };
    pagina();
    int lidas = 0;
    modelo->definePendentes([&](int) {
        ++lidas;
        pagina();
        return true;
    });
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    ASSERT_EQ(lidas, 0);
    QScrollBar& barra = *g.verticalScrollBar();
    barra.setValue(barra.maximum());
    EXPECT_GT(lidas, 0);
    EXPECT_EQ(modelo->rowCount(), 101 + 100 * lidas);
}
