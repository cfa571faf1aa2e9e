// The batch window as its user sees it: the declared value in the Brazilian
// form, and a grid whose value column shows every amount whole at the width
// the window can have.
#include "LoteFixture.h"

#include "common/ui/FlexGrid.h"
#include "common/MostraErro.h"
#include "common/ui/Grade.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/mdiMain.h"
#include "support/OutraEstacao.h"
#include "support/ProxyServidor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sqlite3.h>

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
    // A line every check of the line window accepts, with its history.
    void linhaCompleta() {
        linha("0000000001", 1, {2024, 3, 5}, "1110100001", "100", "D");
        sql("UPDATE LOTEDETALHE SET DATAREFERENCIA = DATALANCAMENTO, CODIGODOCUMENTO = 'NF', NUMERODOCUMENTO = '1', "
            "CODIGOUNIDADE = ' ', CODIGOCENTRO = ' ', APLICACAO = ' ', MANUAL = 'S'");
        sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', '0000000001', '00001', '001', 'UM')");
    }
    // The entry-line window a double-click on the grid's first line opens.
    static QPointer<QWidget> abreDetalhe(QWidget* w) {
        auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
        QApplication::processEvents();
        QPointer<QWidget> det;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmMovCTBLotDet" && t->isVisible()) det = t;
        return det;
    }
    // Enter on the line number shown, as its user does: the line is read and offered for a change.
    static void confirmaLinha(QWidget* det) {
        auto* linha = det->findChild<QLineEdit*>("txtLinha");
        linha->setFocus();
        QTest::keyClick(linha, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The batch window, shown, with the batch typed in.
    static std::unique_ptr<QWidget> janelaDoLote() {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmMovCTBLot"));
        w->show();
        QApplication::processEvents();
        abreLote(w.get());
        return w;
    }
    // The entry-line window on the grid's first line, read for a change.
    static QPointer<QWidget> alteraPrimeiraLinha(QWidget* w) {
        QPointer<QWidget> det = abreDetalhe(w);
        if (det) confirmaLinha(det);
        return det;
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

// An entry line saved when the server connection is gone (the server stopped,
// the network fell), or when the embedded database cannot write (a full disk):
// the user is told once, in the system's words for a lost connection, and the
// program ends whole: the entry-line window, made without a parent, does not
// stay on screen with the main window gone.
TEST_F(JanelaLoteTest, AWriteThatCannotReachTheDatabaseEndsTheWholeProgram) {
    linhaCompleta();
    sessao().UsuarioOpcaoCascata = "N";
    sessao().ConexaoMarcaChamada = "        ";
    sys::RecordingProcesses processos;
    sys::setProcessService(&processos);
    std::unique_ptr<test::ProxyServidor> rede;
    if (!banco().embedded()) {
        rede = std::make_unique<test::ProxyServidor>(db_.conexao());
        sessao().BancoDados = db::Database::open(db_.servidor(), rede->conexao(db_.conexao()), db_.folder());
    } else {
        gatilho("CREATE TRIGGER F BEFORE UPDATE ON LOTECONTABIL BEGIN SELECT RAISE(ABORT, 'database or disk is "
                "full'); END");
    }
    {
        shell::mdiMain m(shell::ModuloCtb, db_.folder());
        m.show();
        QWidget* w = m.abreJanela("frmMovCTBLot");
        QApplication::processEvents();
        abreLote(w);
        auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
        ASSERT_GE(g->rows(), 2);
        QPointer<QWidget> det = abreDetalhe(w);
        ASSERT_TRUE(det);
        confirmaLinha(det);
        ASSERT_TRUE(det->findChild<QPushButton*>("cmdAlterar")->isEnabled());
        textos();
        if (rede) rede->cai();
        det->findChild<QPushButton*>("cmdAlterar")->click();
        QApplication::processEvents();
        const QStringList caixas = textos();
        ASSERT_EQ(caixas.size(), 1) << caixas.join(" / ").toStdString();
        if (rede)
            EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8(
                "A conexão com o servidor de banco de dados foi perdida (o servidor parou ou a rede caiu). "
                "O programa será encerrado")))
                << caixas[0].toStdString();
        else
            EXPECT_TRUE(caixas[0].contains("database or disk is full")) << caixas[0].toStdString();
        EXPECT_FALSE(m.isVisible());
        EXPECT_TRUE(!det || !det->isVisible());
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    }
    sys::setProcessService(nullptr);
    // Nothing of the change reached the database.
    EXPECT_EQ(db_.db().snapshot("SELECT COUNT(*) FROM LOTECONTABIL WHERE MATRMOV = 'ANA'").field(0).toInt(), 0);
}

// Two stations race one batch: B has written its change (as the routines write
// it: the header's stamp first) and not yet committed when A's "&Alterar"
// compares. A waits for B and is told; B's change stays, on either database.
TEST_F(JanelaLoteTest, AChangeWaitsForAnotherStationsUncommittedChangeOfTheBatch) {
    linhaCompleta();
    // This station waits for B's rows longer than B holds them.
    sessao().BancoDados = db_.openAnother(10000);
    const struct {
        const char* caso;
        QStringList outraEstacao;
        bool naLinha; // A changes the line (else the header)
        const char* guardado;
    } casos[] = {
        {"the header's description",
         {"UPDATE LOTECONTABIL SET DESCRICAO = 'DA OUTRA' WHERE CODIGOLOTE = '0000000001'"},
         false,
         "SELECT TRIM(DESCRICAO) FROM LOTECONTABIL"},
        {"the line's history",
         {"UPDATE LOTECONTABIL SET MATRMOV = 'BETO' WHERE CODIGOLOTE = '0000000001'",
          "UPDATE LOTEHISTORICO SET HISTORICO = 'DA OUTRA' WHERE LINHALOTE = '00001'"},
         true,
         "SELECT TRIM(HISTORICO) FROM LOTEHISTORICO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmMovCTBLot"));
        w->show();
        QApplication::processEvents();
        abreLote(w.get());
        QWidget* janela = w.get();
        QPointer<QWidget> det;
        if (c.naLinha) {
            det = abreDetalhe(w.get());
            ASSERT_TRUE(det);
            confirmaLinha(det);
            janela = det;
            det->findChild<QPlainTextEdit*>(QString::fromUtf8("txtHistórico"))->setPlainText("MINHA");
        } else {
            w->findChild<QLineEdit*>(QString::fromUtf8("txtDescriçãoLote"))->setText("MINHA");
        }
        ASSERT_TRUE(janela->findChild<QPushButton*>("cmdAlterar")->isEnabled());
        textos();
        {
            test::OutraEstacao b(db_, c.outraEstacao);
            janela->findChild<QPushButton*>("cmdAlterar")->click();
            EXPECT_EQ(b.termina(), 0);
        }
        QApplication::processEvents();
        EXPECT_EQ(textos(), QStringList{MsgRegistroAlterado});
        EXPECT_EQ(um(c.guardado), "DA OUTRA");
        if (det) det->close();
        QApplication::processEvents();
    }
}

namespace {

// The rows the statements run while it lives hand back to the program: what
// it read, the same on every machine (a count of the batch's lines is one row).
class LinhasLidas {
public:
    LinhasLidas() { sqlite3_trace_v2(handle(), SQLITE_TRACE_ROW, &conta, this); }
    ~LinhasLidas() { sqlite3_trace_v2(handle(), 0, nullptr, nullptr); }
    long total = 0;

private:
    static sqlite3* handle() { return static_cast<sqlite3*>(banco().sqliteHandle()); }
    static int conta(unsigned, void* contexto, void*, void*) {
        ++static_cast<LinhasLidas*>(contexto)->total;
        return 0;
    }
};

// Every cell of the grid and the totals under it, as the user reads them.
QStringList Mostrado(QWidget* w) {
    QStringList t;
    auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
    for (int r = 0; r < g->rows(); ++r) {
        QStringList linha;
        for (int c = 0; c < g->cols(); ++c) linha << g->textMatrix(r, c);
        t << linha.join('|');
    }
    for (const char* nome : {"txtLinhasDigitadas", "txtDiferençaLinhas", "txtDébito", "txtCrédito",
                             "txtDiferençaDébito", "txtDiferençaCrédito"})
        t << w->findChild<QLabel*>(QString::fromUtf8(nome))->text();
    return t;
}

} // namespace

// A line saved in the entry-line window changes its own row of the batch's
// grid: a change and an insertion read as many rows in a batch of a few lines
// as in one of many, and the grid then shows what the batch read afresh shows
// (rows, order, totals).
TEST_F(JanelaLoteTest, ASavedLineTouchesOnlyItsOwnRowAndTheGridShowsTheBatchAsStored) {
    if (!banco().embedded()) GTEST_SKIP() << "the rows are counted by the embedded database";
    std::map<std::string, std::vector<long>> lidas;
    for (const int linhas : {3, 40}) {
        SCOPED_TRACE(linhas);
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        for (int i = 1; i <= linhas; ++i)
            linha("0000000001", i, {2024, 3, 5}, i % 2 ? "1110100001" : "2110100001",
                  QByteArray::number(i * 10 + 5).append(".25").constData(), i % 2 ? "D" : "C");
        sql("UPDATE LOTEDETALHE SET DATAREFERENCIA = DATALANCAMENTO, CODIGODOCUMENTO = 'NF', NUMERODOCUMENTO = '1', "
            "CODIGOUNIDADE = ' ', CODIGOCENTRO = ' ', APLICACAO = ' ', MANUAL = 'S'");
        sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', '0000000001', '00001', '001', 'UM')");
        std::unique_ptr<QWidget> w = janelaDoLote();
        QPointer<QWidget> det = alteraPrimeiraLinha(w.get());
        ASSERT_TRUE(det);
        ASSERT_TRUE(det->findChild<QPushButton*>("cmdAlterar")->isEnabled());
        // A change: the amount of line 1 grows past every other.
        det->findChild<QLineEdit*>(QString::fromUtf8("txtValorLançamento"))->setText("98765,43");
        {
            LinhasLidas l;
            det->findChild<QPushButton*>("cmdAlterar")->click();
            lidas["change"].push_back(l.total);
        }
        QApplication::processEvents();
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.shown.value(0).text.toStdString();
        // An insertion: the next number proposed, the fields kept.
        auto* numero = det->findChild<QLineEdit*>("txtLinha");
        numero->clear();
        numero->setFocus();
        QTest::keyClick(numero, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(det->findChild<QPushButton*>("cmdIncluir")->isEnabled());
        {
            LinhasLidas l;
            det->findChild<QPushButton*>("cmdIncluir")->click();
            lidas["insert"].push_back(l.total);
        }
        QApplication::processEvents();
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.shown.value(0).text.toStdString();
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE"), QString::number(linhas + 1));
        const QStringList mostrado = Mostrado(w.get());
        det->close();
        QApplication::processEvents();
        EXPECT_EQ(mostrado, Mostrado(janelaDoLote().get()));
        EXPECT_EQ(mostrado.value(linhas + 1).section('|', 0, 0), QString::number(linhas + 1).rightJustified(5, '0'));
    }
    for (const auto& [operacao, p] : lidas) {
        SCOPED_TRACE(operacao);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_GT(p[0], 0);
        EXPECT_EQ(p[0], p[1]);
    }
}

// A line another station writes, changes or deletes between two saves of this
// one is in the grid and the totals after the next save, as a fresh reading
// of the batch shows them: the grid once kept only its own rows, and the
// debit shown missed the other station's amounts.
TEST_F(JanelaLoteTest, ASaveShowsTheLinesAnotherStationWroteMeanwhile) {
    const struct {
        const char* caso;
        const char* outraEstacao;
        const char* debito; // shown after this station's save
    } casos[] = {
        {"a line added",
         "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
         "SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00003', CODIGOCONTA, DATALANCAMENTO, 9, 'D' FROM "
         "LOTEDETALHE WHERE LINHALOTE = '00002'",
         "120,00"},
        {"a line's amount changed", "UPDATE LOTEDETALHE SET VALOR = 1 WHERE LINHALOTE = '00002'", "102,00"},
        {"a line deleted", "DELETE FROM LOTEDETALHE WHERE LINHALOTE = '00002'", "101,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        linha("0000000001", 2, {2024, 3, 5}, "1110100001", "10", "D");
        linhaCompleta();
        std::unique_ptr<QWidget> w = janelaDoLote();
        QPointer<QWidget> det = alteraPrimeiraLinha(w.get());
        ASSERT_TRUE(det);
        ASSERT_TRUE(det->findChild<QPushButton*>("cmdAlterar")->isEnabled());
        tdb.openAnother()->execute(QString::fromUtf8(c.outraEstacao));
        det->findChild<QLineEdit*>(QString::fromUtf8("txtValorLançamento"))->setText("101,00");
        det->findChild<QPushButton*>("cmdAlterar")->click();
        QApplication::processEvents();
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.shown.value(0).text.toStdString();
        EXPECT_EQ(w->findChild<QLabel*>(QString::fromUtf8("txtDébito"))->text(), c.debito);
        const QStringList mostrado = Mostrado(w.get());
        det->close();
        QApplication::processEvents();
        EXPECT_EQ(mostrado, Mostrado(janelaDoLote().get()));
    }
}
