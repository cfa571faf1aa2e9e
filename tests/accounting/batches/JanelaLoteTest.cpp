// The batch window as its user sees it: the declared value in the Brazilian
// form, and a grid whose value column shows every amount whole at the width
// the window can have.
#include "LoteFixture.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/mdiMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

class JanelaLoteTest : public test::LoteFixture {
protected:
    // Types the plan and the batch into the window, as its user does.
    static void abreLote(QWidget* w) {
        auto* plano = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
        auto* lote = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoLote"));
        plano->setFocus();
        plano->setText("001");
        QTest::keyClick(plano, Qt::Key_Return);
        lote->setFocus();
        lote->setText("0000000001");
        QTest::keyClick(lote, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(JanelaLoteTest, ValorDoLoteEValoresDaGradeLegiveis) {
    sql("UPDATE LOTECONTABIL SET VALOR = 17850.75 WHERE CODIGOLOTE = '0000000001'");
    linha("0000000001", 1, {2024, 3, 5}, "1110100001", "17850.75", "D");
    linha("0000000001", 2, {2024, 3, 5}, "2110100001", "1234567890.12", "C");
    sql("UPDATE LOTEDETALHE SET NUMERODOCUMENTO = '001       ', CODIGODOCUMENTO = 'NF        '");
    std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmMovCTBLot"));
    w->show();
    // As narrow as the window can be: the grid cannot hold every column.
    w->resize(w->minimumSizeHint());
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    abreLote(w.get());
    auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
    // A grid a little narrower than its columns: the value column must not pay for it.
    int soma = 0;
    for (int c = 0; c < g->cols(); ++c) soma += g->columnWidth(c);
    w->resize(w->width() + soma - g->width() - 30, w->height());
    QApplication::processEvents();
    abreLote(w.get());

    EXPECT_EQ(w->findChild<QLineEdit*>("txtValor")->text(), "17.850,75");
    int colValor = -1;
    for (int c = 0; c < g->cols(); ++c)
        if (g->textMatrix(0, c) == "Valor") colValor = c;
    ASSERT_GE(colValor, 0);
    ASSERT_EQ(g->rows(), 3);
    const auto* delegado = qobject_cast<QStyledItemDelegate*>(g->itemDelegate());
    for (int r = 1; r < g->rows(); ++r) {
        const QString v = g->textMatrix(r, colValor);
        EXPECT_LE(g->fontMetrics().horizontalAdvance(v) + 6, g->columnWidth(colValor)) << v.toStdString();
        // Stored padding stays in the cell for the code, never on the screen.
        for (int c = 0; c < g->cols(); ++c) {
            const QString mostrado = delegado->displayText(g->textMatrix(r, c), QLocale());
            EXPECT_FALSE(mostrado.endsWith(' ')) << g->textMatrix(r, c).toStdString();
        }
    }
}

} // namespace

TEST_F(JanelaLoteTest, NaAreaDeTrabalhoAJanelaCresceAteMostrarAsColunas) {
    sql("UPDATE PARAMCONTABIL SET MASCARA = '9.9.99'");
    sessao().UsuarioOpcaoCascata = "N";
    sessao().ConexaoMarcaChamada = "        ";
    sys::RecordingProcesses processos;
    sys::setProcessService(&processos);
    linha("0000000001", 1, {2024, 3, 5}, "1110100001", "1234567890.12", "D");
    {
        shell::mdiMain m(shell::ModuloCtb, tdb.folder());
        m.resize(1024, 768);
        m.show();
        QWidget* w = m.abreJanela("frmMovCTBLot");
        QApplication::processEvents();
        abreLote(w);
        QApplication::processEvents();
        auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
        int colunas = 0;
        for (int c = 0; c < g->cols(); ++c)
            if (!g->isColumnHidden(c)) colunas += g->columnWidth(c);
        EXPECT_LE(colunas, g->viewport()->width());
        EXPECT_TRUE(m.area()->viewport()->rect().contains(w->parentWidget()->geometry()));
    }
    sys::setProcessService(nullptr);
}
