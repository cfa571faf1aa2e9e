// The batch window as its user sees it: the declared value in the Brazilian
// form, and a grid whose value column shows every amount whole at the width
// the window can have.
#include "LoteFixture.h"

#include "accounting/batches/CopiaLote.h"
#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"

#include "common/ui/FlexGrid.h"
#include "common/MostraErro.h"
#include "common/ui/Grade.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/mdiMain.h"
#include "support/LinhasLidasServidor.h"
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
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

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

// The widest amounts the batch shows, on screen whole at the window's smallest:
// the declared value in the entry-line window, the header's totals and their
// differences (a total of lines may pass the column).
TEST_F(JanelaLoteTest, EveryAmountShownByTheBatchWindowsHasRoomForTheWidestValue) {
    sql("UPDATE LOTECONTABIL SET VALOR = 9999999999999.99 WHERE CODIGOLOTE = '0000000001'");
    linha("0000000001", 1, {2024, 3, 5}, "1110100001", "9999999999999.99", "D");
    linha("0000000001", 2, {2024, 3, 5}, "1110100001", "9999999999999.99", "D");
    std::unique_ptr<QWidget> w = janelaDoLote();
    w->resize(w->minimumSizeHint());
    QApplication::processEvents();
    QPointer<QWidget> det = abreDetalhe(w.get());
    ASSERT_TRUE(det);
    det->resize(det->minimumSizeHint());
    QApplication::processEvents();
    // What the widget can show of its text without scrolling or eliding it.
    auto espaco = [](const QWidget* c) {
        if (const auto* e = qobject_cast<const QLineEdit*>(c))
            return e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        return c->contentsRect().width();
    };
    const struct {
        QWidget* janela;
        const char* nome;
        const char* valor;
    } casos[] = {{det, "txtValor", "9.999.999.999.999,99"},
                 {w.get(), "txtValor", "9.999.999.999.999,99"},
                 {w.get(), "txtDébito", "19.999.999.999.999,98"},
                 {w.get(), "txtDiferençaDébito", "9.999.999.999.999,99"},
                 {w.get(), "txtCrédito", "0,00"},
                 {w.get(), "txtDiferençaCrédito", "-9.999.999.999.999,99"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* campo = c.janela->findChild<QWidget*>(QString::fromUtf8(c.nome));
        ASSERT_TRUE(campo);
        const QString texto = campo->property("text").toString();
        EXPECT_EQ(texto, QString::fromUtf8(c.valor));
        EXPECT_LE(campo->fontMetrics().horizontalAdvance(texto), espaco(campo));
    }
    det->close();
}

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
// it read, the same on every machine (a count of the batch's lines is one row);
// and the steps the engine took to run them, which grow with every row a
// statement visits, handed back or not (a count of the batch's lines visits them all).
class LinhasLidas {
public:
    LinhasLidas() { sqlite3_trace_v2(handle(), SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &conta, this); }
    ~LinhasLidas() { sqlite3_trace_v2(handle(), 0, nullptr, nullptr); }
    long total = 0, passos = 0;

private:
    static sqlite3* handle() { return static_cast<sqlite3*>(banco().sqliteHandle()); }
    static int conta(unsigned tipo, void* contexto, void* comando, void*) {
        auto* l = static_cast<LinhasLidas*>(contexto);
        if (tipo == SQLITE_TRACE_ROW) ++l->total;
        else l->passos += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(comando), SQLITE_STMTSTATUS_VM_STEP, 0);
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
// as in one of many, and visit fewer than one more row each for every line
// more (the batch's count and sums read after each save visited them all), and
// the grid then shows what the batch read afresh shows (rows, order, totals).
TEST_F(JanelaLoteTest, ASavedLineTouchesOnlyItsOwnRowAndTheGridShowsTheBatchAsStored) {
    if (!banco().embedded()) GTEST_SKIP() << "the rows are counted by the embedded database";
    std::map<std::string, std::vector<long>> lidas, passos;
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
            passos["change"].push_back(l.passos);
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
            passos["insert"].push_back(l.passos);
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
    for (const auto& [operacao, p] : passos) {
        SCOPED_TRACE(operacao);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_LT(p[1] - p[0], 40 - 3) << p[0] << " steps at 3 lines, " << p[1] << " at 40";
    }
}

// A line another station writes, changes or deletes between two saves of this
// one is in the grid and the totals after the next save, as a fresh reading
// of the batch shows them: the grid once kept only its own rows, and the
// debit shown missed the other station's amounts. The other station's writes
// come as the bulk writers send them too (many lines in one statement, a
// transaction of a statement a line), which move the header's mark once per
// statement or transaction.
TEST_F(JanelaLoteTest, ASaveShowsTheLinesAnotherStationWroteMeanwhile) {
    // Lines 3 and 4 (9,00 and 5,00 of debit) made from line 2 in one statement.
    const char* duasLinhas =
        "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
        "SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00003', CODIGOCONTA, DATALANCAMENTO, 9, 'D' FROM "
        "LOTEDETALHE WHERE LINHALOTE = '00002' UNION ALL SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00004', "
        "CODIGOCONTA, DATALANCAMENTO, 5, 'D' FROM LOTEDETALHE WHERE LINHALOTE = '00002'";
    const struct {
        const char* caso;
        std::vector<const char*> outraEstacao; // in one transaction
        const char* debito;                    // shown after this station's save
        bool soServidor = false;               // a form only a server takes
    } casos[] = {
        {"a line added",
         {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
          "SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00003', CODIGOCONTA, DATALANCAMENTO, 9, 'D' FROM "
          "LOTEDETALHE WHERE LINHALOTE = '00002'"},
         "120,00"},
        {"a line's amount changed", {"UPDATE LOTEDETALHE SET VALOR = 1 WHERE LINHALOTE = '00002'"}, "102,00"},
        {"a line deleted", {"DELETE FROM LOTEDETALHE WHERE LINHALOTE = '00002'"}, "101,00"},
        {"lines added in one statement", {duasLinhas}, "125,00"},
        {"lines added and changed, a statement each",
         {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
          "VALOR, SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00003', CODIGOCONTA, DATALANCAMENTO, 9, 'D' "
          "FROM LOTEDETALHE WHERE LINHALOTE = '00002'",
          "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
          "VALOR, SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '00004', CODIGOCONTA, DATALANCAMENTO, 5, 'D' "
          "FROM LOTEDETALHE WHERE LINHALOTE = '00002'",
          "UPDATE LOTEDETALHE SET VALOR = 7 WHERE LINHALOTE = '00003'"},
         "123,00"},
        {"lines added, then several deleted in one statement",
         {duasLinhas, "DELETE FROM LOTEDETALHE WHERE LINHALOTE IN ('00002', '00003')"},
         "106,00"},
        {"a line deleted inside a WITH query",
         {"WITH X AS (DELETE FROM LOTEDETALHE WHERE LINHALOTE = '00002' RETURNING 1) SELECT COUNT(*) FROM X"},
         "101,00",
         true},
        {"a line deleted by MERGE",
         {"MERGE INTO LOTEDETALHE D USING (SELECT LINHALOTE FROM LOTEDETALHE WHERE LINHALOTE = '00002') S "
          "ON D.LINHALOTE = S.LINHALOTE WHEN MATCHED THEN DELETE"},
         "101,00",
         true},
        // The condition holds only when asked a second time: whatever the server
        // deleted, the window shows.
        {"a deletion whose condition is volatile",
         {"CREATE TEMPORARY SEQUENCE VOLATIL",
          "DELETE FROM LOTEDETALHE WHERE LINHALOTE = '00002' AND nextval('VOLATIL') = 2"},
         "111,00",
         true},
        {"every line taken by TRUNCATE, the others written back without the triggers",
         {"CREATE TEMPORARY TABLE GUARDA AS SELECT * FROM LOTEDETALHE WHERE LINHALOTE <> '00002'",
          "TRUNCATE LOTEDETALHE", "SELECT set_config('zeko.gatilhos', 'N', true)",
          "INSERT INTO LOTEDETALHE SELECT * FROM GUARDA"},
         "101,00",
         true},
    };
    for (const auto& c : casos) {
        if (c.soServidor && banco().embedded()) continue;
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        linha("0000000001", 2, {2024, 3, 5}, "1110100001", "10", "D");
        linhaCompleta();
        std::unique_ptr<QWidget> w = janelaDoLote();
        QPointer<QWidget> det = alteraPrimeiraLinha(w.get());
        ASSERT_TRUE(det);
        ASSERT_TRUE(det->findChild<QPushButton*>("cmdAlterar")->isEnabled());
        {
            const std::unique_ptr<db::Database> outra = tdb.openAnother();
            db::Transaction t(*outra);
            for (const char* s : c.outraEstacao) outra->execute(QString::fromUtf8(s));
            t.commit();
        }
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

// On a server every update of a row inside one transaction walks past the
// versions the transaction wrote before it: a header updated once per line made
// a bulk write cost the square of its lines. Its mark moves once per
// transaction and batch, whatever the statements: one statement a line, many
// lines in one, changes and deletions.
TEST_F(JanelaLoteTest, TheHeadersMarkMovesOnceATransactionOnTheServer) {
    if (banco().embedded()) GTEST_SKIP() << "the embedded database updates a row in place";
    linhaCompleta();
    lote("0000000002", "N");
    auto atualizacoesDoCabecalho = [this] {
        return um("SELECT N_TUP_UPD FROM PG_STAT_XACT_USER_TABLES WHERE UPPER(RELNAME) = 'LOTECONTABIL'").toLongLong();
    };
    const QString versao = "SELECT VERSAOLINHAS FROM LOTECONTABIL WHERE CODIGOLOTE = ?";
    const QString antes1 = um(versao, {"0000000001"}), antes2 = um(versao, {"0000000002"});
    db::Transaction t(banco());
    const long long antes = atualizacoesDoCabecalho();
    for (int n = 2; n <= 6; ++n) linha("0000000001", n, {2024, 3, 5}, "1110100001", "10", "D");
    sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
        "SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, '9' || SUBSTR(LINHALOTE, 2, 4), CODIGOCONTA, "
        "DATALANCAMENTO, VALOR, SINAL FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000001'");
    sql("UPDATE LOTEDETALHE SET VALOR = 2 WHERE CODIGOLOTE = '0000000001'");
    sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000001' AND LINHALOTE > '00003'");
    linha("0000000002", 1, {2024, 3, 5}, "1110100001", "10", "D");
    linha("0000000002", 2, {2024, 3, 5}, "1110100001", "10", "C");
    // One update of each batch's header: the mark.
    EXPECT_EQ(atualizacoesDoCabecalho() - antes, 2);
    t.commit();
    const QString depois1 = um(versao, {"0000000001"}), depois2 = um(versao, {"0000000002"});
    EXPECT_NE(depois1, antes1);
    EXPECT_NE(depois2, antes2);
    EXPECT_EQ(depois1, depois2); // the transaction's own mark
    // The next transaction leaves another.
    sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000002' AND LINHALOTE = '00002'");
    EXPECT_NE(um(versao, {"0000000002"}), depois2);
    EXPECT_EQ(um(versao, {"0000000001"}), depois1);
}

namespace {

// The statements the connection runs while it lives, by operation, with their
// values written in (statements run by triggers left out: each is the key
// read of its own row).
class ComandosLidos {
public:
    ComandosLidos() { sqlite3_trace_v2(handle(), SQLITE_TRACE_STMT, &guarda, this); }
    ~ComandosLidos() { sqlite3_trace_v2(handle(), 0, nullptr, nullptr); }
    std::vector<std::pair<std::string, QStringList>> operacoes;

private:
    static sqlite3* handle() { return static_cast<sqlite3*>(banco().sqliteHandle()); }
    static int guarda(unsigned, void* contexto, void* comando, void* texto) {
        auto* c = static_cast<ComandosLidos*>(contexto);
        const char* original = static_cast<const char*>(texto);
        if (c->operacoes.empty() || (original && original[0] == '-' && original[1] == '-')) return 0;
        if (char* expandido = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(comando))) {
            c->operacoes.back().second << QString::fromUtf8(expandido);
            sqlite3_free(expandido);
        }
        return 0;
    }
};

// The rows of the entry and history lines the server's scans handed out so far.
long long LinhasVisitadasNoServidor(bool quieto = false) {
    return test::LinhasLidasNoServidor({"LOTEDETALHE", "LOTEHISTORICO"}, quieto);
}

// Where an embedded plan reads the entry or history lines other than by a
// batch's key: the plan's lines that name the table (or its alias in the
// statement) or one of its indexes without a batch's code among the values
// looked up. A count capped by a limit reads at most its limit.
QStringList LeiturasForaDaChave(const QString& comando) {
    static const QRegularExpression contagemLimitada(R"(^SELECT COUNT\(\*\) FROM \(SELECT 1 FROM \w+ WHERE [^()]* LIMIT [1-9][0-9]*\) \w+$)");
    if (contagemLimitada.match(comando).hasMatch()) return {};
    static const QRegularExpression tabela(R"(\b(LOTEDETALHE|LOTEHISTORICO)\b(?:\s+(?:AS\s+)?(\w+))?)",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QStringList palavras = {"WHERE", "SET", "ON", "JOIN", "LEFT", "INNER", "GROUP", "ORDER", "VALUES",
                                         "SELECT", "UNION", "LIMIT", "AND", "OR", "USING", "INDEXED", "NOT"};
    QStringList nomes;
    for (auto m = tabela.globalMatch(comando); m.hasNext();) {
        const auto t = m.next();
        nomes << t.captured(1).toUpper();
        if (!t.captured(2).isEmpty() && !palavras.contains(t.captured(2).toUpper())) nomes << t.captured(2).toUpper();
    }
    if (nomes.isEmpty()) return {};
    static const QRegularExpression passo(R"(^(?:SCAN|SEARCH) (\w+))");
    static const QRegularExpression indice(R"(INDEX (sqlite_autoindex_)?(LOTEDETALHE|LOTEHISTORICO))",
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList fora;
    for (db::Recordset rs = banco().snapshot("EXPLAIN QUERY PLAN " + comando); !rs.eof(); rs.moveNext()) {
        const QString detalhe = rs.field(3).toString();
        const auto p = passo.match(detalhe);
        const bool daTabela = (p.hasMatch() && nomes.contains(p.captured(1).toUpper())) || detalhe.contains(indice);
        if (daTabela && !detalhe.contains("CODIGOLOTE=", Qt::CaseInsensitive)) fora << detalhe;
    }
    return fora;
}

} // namespace

// Every statement of a batch's own work (the batch window opened, a line typed
// field by field and saved, changed and deleted, the grid read again when the
// entry-line window ends, the batch copied, effectuated and its effectuation
// undone) reads the entry and history lines by the batch's key, in a company
// whose other batches hold many lines of this and other years: on the embedded
// database each plan, with the schema's planner figures of a large company,
// searches them by a batch's code; on the server the scans hand out the
// batch's rows only.
// The batch's month check read the company's lines by plan and date: a typed
// line cost 0.4 s at 1,000,000 lines. The server's effectuation read the month
// before's lines of every batch to ask whether an open one had a line there.
TEST_F(JanelaLoteTest, TheBatchsOwnWorkReadsTheBatchByItsKeyWhateverTheCompanyHolds) {
    const bool embutido = banco().embedded();
    if (embutido) {
        ASSERT_GE(um("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'LOTEDETALHE'").toInt(), 4)
            << "the schema's planner figures";
    }
    // 200 other batches of 50 lines: this batch's month, the year before and the one before that.
    constexpr int Lotes = 200, Linhas = 50;
    {
        db::Transaction t(banco());
        db::Params cabecalhos;
        QStringList valores;
        for (int l = 1; l <= Lotes; ++l) {
            cabecalhos.insert(cabecalhos.end(), {QString("9%1").arg(l, 9, 10, QChar('0')), "N"});
            valores << "('01', '001', ?, 'OUTRO', ?)";
        }
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) VALUES " +
                valores.join(", "),
            cabecalhos);
        for (int l = 1; l <= Lotes; ++l) {
            db::Params p;
            QStringList linhas;
            const QDate dia = QDate(2024 - l % 3, 3, 1 + l % 28);
            for (int i = 1; i <= Linhas; ++i) {
                p.insert(p.end(), {QString("9%1").arg(l, 9, 10, QChar('0')), QString::number(i).rightJustified(5, '0'),
                                   i % 2 ? "1110100001" : "2110100001", dia, *Money::parse("10.00"),
                                   i % 2 ? "D" : "C"});
                linhas << "('01', '001', ?, ?, ?, ?, ?, ?)";
            }
            sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                "DATALANCAMENTO, VALOR, SINAL) VALUES " +
                    linhas.join(", "),
                p);
        }
        // The company has balances, of the batch's month too, so the effectuation asks
        // whether an open batch has a line in the month before; that month holds as
        // many lines again, all of effectuated batches.
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) SELECT CODIGOEMP, "
            "CODIGOPLANO, '8' || SUBSTR(CODIGOLOTE, 2), DESCRICAO, 'S' FROM LOTECONTABIL WHERE CODIGOLOTE LIKE '9%'");
        sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
            "VALOR, SINAL) SELECT CODIGOEMP, CODIGOPLANO, '8' || SUBSTR(CODIGOLOTE, 2), LINHALOTE, CODIGOCONTA, ?, "
            "VALOR, SINAL FROM LOTEDETALHE WHERE CODIGOLOTE LIKE '9%'",
            {QDate(2024, 2, 10)});
        sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
            "VALUES ('01', '001', '1110100001', ?, 100, 0, 0)",
            {QDate(2024, 3, 1)});
        t.commit();
    }
    // Every other line has its history; this batch's first line is complete.
    sql("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) "
        "SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, '001', 'OUTRO' FROM LOTEDETALHE");
    linha("0000000001", 1, {2024, 3, 5}, "1110100001", "100", "D");
    sql("UPDATE LOTEDETALHE SET DATAREFERENCIA = DATALANCAMENTO, CODIGODOCUMENTO = 'NF', NUMERODOCUMENTO = '1', "
        "CODIGOUNIDADE = ' ', CODIGOCENTRO = ' ', APLICACAO = ' ', MANUAL = 'S' WHERE CODIGOLOTE = '0000000001'");
    sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', '0000000001', '00001', '001', 'UM')");
    if (!embutido)
        for (const char* tabela : {"LOTEDETALHE", "LOTECONTABIL", "LOTEHISTORICO"}) sql(QString("ANALYZE ") + tabela);

    std::unique_ptr<ComandosLidos> comandos;
    if (embutido) comandos = std::make_unique<ComandosLidos>();
    std::vector<std::pair<std::string, long long>> visitadas;
    const long long inicio = embutido ? 0 : LinhasVisitadasNoServidor(true);
    long long ate = inicio;
    auto operacao = [&](const char* nome, const std::function<void()>& faz) {
        if (comandos) comandos->operacoes.push_back({nome, {}});
        faz();
        QApplication::processEvents();
        if (embutido) return;
        const long long agora = LinhasVisitadasNoServidor();
        visitadas.push_back({nome, agora - ate});
        // The read of the statistics itself reads no batch table.
        ate = LinhasVisitadasNoServidor();
    };
    auto digita = [](QWidget* det, const char* campo, const QString& texto) {
        auto* e = det->findChild<QLineEdit*>(QString::fromUtf8(campo));
        ASSERT_TRUE(e) << campo;
        e->setFocus();
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    };

    std::unique_ptr<QWidget> w;
    QPointer<QWidget> det;
    operacao("the batch window opened", [&] { w = janelaDoLote(); });
    operacao("a line typed field by field", [&] {
        det = abreDetalhe(w.get());
        ASSERT_TRUE(det);
        digita(det, "txtLinha", "");
        for (const auto& [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
                 {"txtDataLançamento", "05032024"},
                 {"txtDataReferência", "05032024"},
                 {"txtCódigoConta", "2110100001"},
                 {"txtCódigoUnidade", ""},
                 {"txtAplicação", ""},
                 {"txtCódigoCentro", ""},
                 {"txtCódigoDocumento", "NF"},
                 {"txtNúmeroDocumento", "2"},
                 {"txtValorLançamento", "100,00"},
                 {"txtSinal", "C"},
                 {"txtCódigoHistórico", "001"}})
            digita(det, campo, texto);
    });
    ASSERT_TRUE(det);
    operacao("the line saved", [&] { det->findChild<QPushButton*>("cmdIncluir")->click(); });
    operacao("a third line saved", [&] {
        digita(det, "txtLinha", "");
        det->findChild<QPushButton*>("cmdIncluir")->click();
    });
    operacao("the third line changed", [&] {
        digita(det, "txtLinha", "3");
        det->findChild<QLineEdit*>(QString::fromUtf8("txtValorLançamento"))->setText("50,00");
        det->findChild<QPushButton*>("cmdAlterar")->click();
    });
    operacao("the third line deleted", [&] {
        digita(det, "txtLinha", "3");
        msgs.answers.enqueue(ui::MsgResult::Yes);
        det->findChild<QPushButton*>("cmdExcluir")->click();
    });
    operacao("the entry-line window ended", [&] { det->findChild<QPushButton*>("cmdFim")->click(); });
    ASSERT_TRUE(msgs.shown.isEmpty()) << msgs.shown.value(0).text.toStdString();
    ASSERT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND "
                 "CODIGOLOTE = '0000000001'"),
              "2");
    const accounting::ContextoLote lote{"01", "001", "0000000001"};
    operacao("the batch copied", [&] {
        accounting::CarregaGradeCopia(lote);
        QString data = "20032024";
        const accounting::ContextoLote novo{"01", "001", "0000000002"};
        EXPECT_TRUE(accounting::VerificaDataCopia(novo, data).valor.isEmpty());
        EXPECT_EQ(accounting::CopiaLote({.origem = lote, .novo = novo.lote, .descricao = "COPIA", .data = {2024, 3, 20}}),
                  accounting::ResultadoCopia::Copiado);
        accounting::CarregaGradeCopia(novo);
    });
    operacao("the batch effectuated", [&] {
        const accounting::ResultadoEfetivacao r = accounting::EfetivaLotes(lote, false);
        EXPECT_EQ(r.efetivados, QStringList{"0000000001"}) << r.avisos.textos().join("\n").toStdString();
    });
    operacao("its effectuation undone", [&] {
        EXPECT_EQ(accounting::DesfazEfetivacao(lote, [](const QString&) { return true; }).desfecho,
                  accounting::DesfechoDesfaz::Desfeito);
    });
    msgs.shown.clear();

    if (embutido) {
        for (const auto& [nome, lista] : comandos->operacoes) {
            SCOPED_TRACE(nome);
            EXPECT_FALSE(lista.isEmpty());
            for (const QString& c : lista) {
                const QStringList fora = LeiturasForaDaChave(c);
                EXPECT_TRUE(fora.isEmpty()) << c.toStdString() << "\n  " << fora.join("\n  ").toStdString();
            }
        }
        return;
    }
    // The batch's own lines are a handful: each operation, and all of them
    // together, hand out far fewer rows than one read of the other batches' lines.
    for (const auto& [nome, n] : visitadas) EXPECT_LT(n, Lotes * Linhas / 10) << nome;
    EXPECT_LT(LinhasVisitadasNoServidor(true) - inicio, Lotes * Linhas / 5);
}
