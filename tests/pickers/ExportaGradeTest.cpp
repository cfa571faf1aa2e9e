/*
 * Tests the export of a grid to a text file in its separate steps and then as a whole.
 * LinhasExportacao turns hand-built grids into lines without touching the disk, and
 * GravaArquivoExportacao writes ready lines without needing a grid. The ExportaJanela tests join
 * both through the export window, driven by mouse and focus events, with scripted messages and
 * file dialogs in place of real ones. A scripted file answer has to be queued before the double
 * click that opens the dialog.
 */
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "pickers/ExportaGrade.h"
#include "pickers/frmTabExpGrid.h"
#include "platform/sys/Ansi.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "support/ModoArquivo.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using pickers::LinhasExportacao;
using pickers::OpcoesExportacao;

namespace {

// Three columns: code (left-centre, 600 twips: 10 characters), a hidden key and a
// value (right-centre, 1100 twips: 15 characters).
std::unique_ptr<ui::FlexGrid> grade() {
    auto g = std::make_unique<ui::FlexGrid>();
    g->setCols(3);
    g->setRows(3);
    const int larguras[] = {600, 0, 1100};
    for (int c = 0; c < 3; ++c) g->setColWidth(c, larguras[c]);
    // Row 0 holds the headers. Row 2 has a semicolon, quotes and accents, the characters that the
    // delimited form must quote, double or replace.
    const char* textos[3][3] = {{"Código", "Chave", "Histórico"}, {"A1", "k1", "1.234,56"}, {"B;2", "k2", "Ação \"X\""}};
    // 1 is left-centre, 4 centre-centre and 7 right-centre; the first cell of row 2 is the only
    // centred one.
    const int alinhamentos[3][3] = {{1, 1, 7}, {1, 1, 7}, {4, 1, 7}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            g->setTextMatrix(r, c, QString::fromUtf8(textos[r][c]));
            g->setCellAlignment(r, c, alinhamentos[r][c]);
        }
    return g;
}

} // namespace

TEST(ExportaGrade, FixedWidthAndDelimitedLines) {
    struct Caso {
        bool delimitado;
        const char* delimitador;
        bool semAcentos;
        const char* arquivo;
        QStringList esperado;
    };
    // In delimited lines each cell is followed by the delimiter, the last one included. A cell is
    // quoted only if it contains the delimiter or a quote, and inner quotes are doubled: "B;2" is
    // quoted with ";" but not with "|". The "sep=" line appears only for a delimited file whose
    // name ends in .csv, in either case.
    const Caso casos[] = {
        // Fixed width: hidden column left out; header "Histórico" left-justified; data right-justified;
        // a centre-centre cell is one blank then left-justified in 9.
        {false, "", false, "/x/a.csv", {QString::fromUtf8("Código").leftJustified(10) + QString::fromUtf8("Histórico").leftJustified(15), QString("A1").leftJustified(10) + QString("1.234,56").rightJustified(15), " " + QString("B;2").leftJustified(9) + QString::fromUtf8("Ação \"X\"").rightJustified(15)}},
        {true, ";", false, "/x/a.CSV", {"sep=;", QString::fromUtf8("Código;Histórico;"), "A1;1.234,56;", QString::fromUtf8("\"B;2\";\"Ação \"\"X\"\"\";")}},
        {true, "|", true, "/x/a.txt", {"Codigo|Historico|", "A1|1.234,56|", "B;2|\"Acao \"\"X\"\"\"|"}},
    };
    for (const Caso& c : casos) {
        auto g = grade();
        OpcoesExportacao o;
        o.delimitado = c.delimitado;
        o.delimitador = c.delimitador;
        o.semAcentos = c.semAcentos;
        // The file name serves only for its extension here; the folder /x need not exist.
        EXPECT_EQ(LinhasExportacao(*g, o, c.arquivo), c.esperado) << c.arquivo;
    }
}

TEST(ExportaGrade, LongCellsAreCutOnTheirJustifiedSide) {
    ui::FlexGrid g;
    g.setCols(2);
    g.setRows(2);
    g.setColWidth(0, 100); // 5 characters
    g.setColWidth(1, 100);
    g.setTextMatrix(1, 0, "ABCDEFGH");
    g.setCellAlignment(1, 0, 7);
    g.setTextMatrix(1, 1, "ABCDEFGH");
    g.setCellAlignment(1, 1, 1);
    EXPECT_EQ(LinhasExportacao(g, {}, "a.txt").value(1), "DEFGHABCDE");
}

TEST(ExportaGrade, GroupSummaryHeaderKeepsTheColumnsOfTheChosenSide) {
    ui::FlexGrid g;
    g.setCols(6);
    g.setRows(1);
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, 100);
        g.setTextMatrix(0, c, QString("C%1").arg(c));
        g.setCellAlignment(0, c, 7);
    }
    OpcoesExportacao o;
    o.delimitado = true;
    o.delimitador = ";";
    // The name of the calling window turns on a special rule for the header: soDebito leaves out
    // column 4, and without it column 3 is left out. Other windows keep all their visible columns.
    o.janelaChamadora = "frmConCTBGal";
    o.soDebito = true;
    EXPECT_EQ(LinhasExportacao(g, o, "a.txt").value(0), "C0;C1;C2;C3;C5;");
    o.soDebito = false;
    EXPECT_EQ(LinhasExportacao(g, o, "a.txt").value(0), "C0;C1;C2;C4;C5;");
    o.delimitado = false;
    // In fixed width the column left out still takes up three blanks: C0, C1 and C2 fill 15
    // characters, three blanks follow, and then come the five-character fields of C4 and C5.
    EXPECT_EQ(LinhasExportacao(g, o, "a.txt").value(0), "   C0   C1   C2      C4   C5");
}

TEST(ExportaGrade, FileInTheWesternCodePageWithCrLf) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("a.txt");
    EXPECT_EQ(pickers::GravaArquivoExportacao(arquivo, {QString::fromUtf8("Ação €"), "x"}),
              pickers::ResultadoGravacao::Ok);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 0x80 is the euro sign in Windows-1252, whereas Latin-1 has no euro sign at all. Each
    // line ends in CR LF, the last one too.
    EXPECT_EQ(f.readAll(), QByteArray("A\xE7\xE3o \x80\r\nx\r\n"));
    EXPECT_EQ(sys::deAnsi("A\xE7\xE3o \x80"), QString::fromUtf8("Ação €"));
}

// A file that cannot be created: no file. A refusal of the folder or the file
// itself (its permission, a folder's name) is SemAcesso; any other names its
// cause.
TEST(ExportaGrade, AFileThatCannotBeCreatedLeavesNoneAndOnlyARefusalIsSemAcesso) {
    QTemporaryDir dir;
    const QString protegida = dir.filePath("protegida");
    ASSERT_TRUE(QDir().mkpath(protegida));
    test::SomenteLeitura soLeitura(protegida);
    // The permission cannot be taken away everywhere, and without that the first case below would
    // simply succeed.
    if (!soLeitura.ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
    // Two kinds of refusal share one result: a new file in a read-only folder, and a name that
    // already belongs to a folder.
    for (const QString& nome : {protegida + "/a.txt", dir.path()}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(pickers::GravaArquivoExportacao(nome, {"x"}), pickers::ResultadoGravacao::SemAcesso);
    }
    const QString semPasta = dir.filePath("nao/existe.txt");
    try {
        pickers::GravaArquivoExportacao(semPasta, {"x"});
        // Reached only if no exception came. Without this line a call that returned normally would
        // let the test pass.
        ADD_FAILURE() << "written";
    } catch (const sys::ErroGravacao& e) {
        EXPECT_EQ(e.texto(), QString::fromUtf8("Não foi possível criar o arquivo %1: a pasta não existe.").arg(semPasta));
    }
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(protegida).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A disk full before the export or filling while it is written: the failure
// names the disk and the file, and an earlier file of that name stays whole.
TEST(ExportaGrade, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    // Each line is 50 characters plus CR LF, 52 bytes in a single-byte code page, so the file
    // comes to 104,000 bytes: enough to run out of room partway through on a small disk.
    const QStringList linhas(2000, QString::fromUtf8("Ação ").repeated(10));
    if (!test::ConfereDiscoCheio({"a.txt"}, {0, 8}, [&](const QString& pasta) {
            pickers::GravaArquivoExportacao(pasta + "/a.txt", linhas);
        }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

// The export window's tests: a session, scripted boxes and file dialogs.
class ExportaJanela : public ::testing::Test {
protected:
    void SetUp() override {
        t.installAsSession();
        sessao().EmpresaCodigo = "01";
        ui::setMessageService(&msgs);
        ui::setDialogService(&dialogos);
    }
    // The services are pointers to members of this fixture, so they are withdrawn before the
    // members are destroyed. The session is reset so that the next test does not inherit its
    // company.
    void TearDown() override {
        ui::setDialogService(nullptr);
        ui::setMessageService(nullptr);
        sessao().reset();
    }
    test::TestDb t;
    ui::ScriptedMessages msgs;
    ui::ScriptedDialogs dialogos;
};

TEST_F(ExportaJanela, DoubleClickOnTheFileNameOpensTheDialogAndItsHintComesAndGoes) {
    {
        // The inner block destroys the window before the last check, so a message shown while it
        // closes would be caught as well.
        pickers::frmTabExpGrid janela;
        auto* arquivo = janela.findChild<QLineEdit*>("txtArqLog");
        auto* gera = janela.findChild<QPushButton*>("cmdIncluir");
        auto* comentario = janela.findChild<QLabel*>(QString::fromUtf8("lblComentário"));
        ASSERT_TRUE(arquivo && gera && comentario);

        // Focus events are sent straight to the field, so the test does not depend on the window
        // being shown or really getting the focus.
        QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(arquivo, &entra);
        EXPECT_EQ(comentario->text(), QString::fromUtf8("Clique duas vezes informar nome e local do arquivo onde "
                                                        "deverá ser gerada a informação."));
        QFocusEvent sai(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(arquivo, &sai);
        EXPECT_EQ(comentario->text(), "");

        const QString escolhido = t.folder() + "/saida.txt";
        dialogos.fileAnswers.enqueue(escolhido);
        const QPointF ponto(2, 2);
        QMouseEvent duplo(QEvent::MouseButtonDblClick, ponto, arquivo->mapToGlobal(ponto), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(arquivo, &duplo);
        EXPECT_EQ(dialogos.asked.size(), 1);
        EXPECT_EQ(arquivo->text(), escolhido);
        // Choosing a file is what must leave the generate button usable.
        EXPECT_TRUE(gera->isEnabled());
    }
    EXPECT_TRUE(msgs.shown.isEmpty());
}

namespace {

// A query window with its grid of one column, shown.
std::unique_ptr<ui::FormBase> janelaComGrade(const char* nome, const char* texto) {
    // The grid is a child of the window and is deleted with it, so the caller has only the window
    // to keep. The window is shown because the tests make it active or export from it.
    auto j = std::make_unique<ui::FormBase>();
    j->setObjectName(nome);
    auto* g = new ui::FlexGrid(j.get());
    g->setObjectName("grdconsulta");
    g->setCols(1);
    g->setRows(2);
    g->setTextMatrix(0, 0, "Conta");
    g->setTextMatrix(1, 0, texto);
    g->setColWidth(0, 600);
    j->show();
    return j;
}

// Finds the export window by object name among the top-level widgets. Hidden ones are passed over,
// since a closed window can remain in that list until it is deleted. Gives null when none is open.
QWidget* janelaExportacao() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmTabExpGrid" && w->isVisible()) return w;
    return nullptr;
}

// The file chosen in the export's dialog (a double click on its name).
void escolheArquivo(ui::ScriptedDialogs& dialogos, QWidget* exporta, const QString& arquivo) {
    // The answer must be waiting before the double click, because the dialog asks for it while the
    // event is being handled.
    dialogos.fileAnswers.enqueue(arquivo);
    auto* nome = exporta->findChild<QLineEdit*>("txtArqLog");
    const QPointF ponto(2, 2);
    QMouseEvent duplo(QEvent::MouseButtonDblClick, ponto, nome->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(nome, &duplo);
}

} // namespace

// The export writes the grid of the window that opened it, whatever window is
// active by then.
TEST_F(ExportaJanela, WritesTheGridOfTheWindowThatOpenedIt) {
    const auto chamador = janelaComGrade("frmConChamador", "CHAMADOR");
    const auto outra = janelaComGrade("frmConOutra", "OUTRA");
    QApplication::setActiveWindow(outra.get());
    QApplication::processEvents();
    // Makes sure the other window really is the active one; otherwise the export could pick the
    // right grid by chance.
    ASSERT_EQ(ui::FormBase::ativa(), outra.get());

    pickers::AbreExportacaoGrade(chamador.get());
    QWidget* exporta = janelaExportacao();
    ASSERT_TRUE(exporta);
    const QString arquivo = t.folder() + "/saida.txt";
    escolheArquivo(dialogos, exporta, arquivo);
    exporta->findChild<QPushButton*>("cmdIncluir")->click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // Both grids have the same shape and differ only in this text, so it tells which of them was
    // written.
    EXPECT_TRUE(conteudo.contains("CHAMADOR")) << conteudo.toStdString();
    EXPECT_FALSE(conteudo.contains("OUTRA")) << conteudo.toStdString();
    exporta->close();
}

// A file the export cannot write is named with its own cause, and the window
// stays for another name; only a folder without permission gets the
// permission message, and the window closes.
TEST_F(ExportaJanela, ARefusedFileIsNamedWithItsOwnCause) {
    const QDir pasta(t.folder());
    const QString protegida = pasta.filePath("protegida");
    const QString somenteLeitura = pasta.filePath("disco");
    ASSERT_TRUE(pasta.mkpath(protegida) && pasta.mkpath(somenteLeitura));
    test::SomenteLeitura semPermissao(protegida);
    test::DiscoPequeno disco(somenteLeitura, 256);
    const QString antigo = QDir(somenteLeitura).filePath("antigo.txt");
    // The older file has to be written while the disk still accepts writes; only then is the disk
    // made read-only.
    if (disco.ok()) {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("antigo") > 0);
        f.close();
        ASSERT_TRUE(disco.somenteLeitura(true));
    }
    auto criar = [](const QString& caminho, const char* causa) {
        return QString::fromUtf8("Não foi possível criar o arquivo %1: %2.").arg(caminho, QString::fromUtf8(causa));
    };
    // 296 + 4 = 300 characters, more than the 255 that common file systems allow in one name.
    const QString longo = pasta.filePath(QString(296, 'a') + ".txt");
    const QString banco = pasta.filePath("zeko.db");
    // fecha tells whether the window is expected to close after the message. pula skips a case
    // that this environment cannot set up: no small disk, no read-only folder, or a database that
    // is not a file in the test's folder.
    const struct {
        const char* caso;
        QString arquivo;
        QString mensagem;
        bool fecha;
        bool pula;
    } casos[] = {
        {"a name too long", longo, criar(longo, "o nome do arquivo é longo demais"), false, false},
        {"the database's file", banco, sys::TextoArquivoDoBanco(banco), false, !t.db().embedded()},
        {"a read-only disk, over an older file", antigo, criar(antigo, "o disco está somente para leitura"), false,
         !disco.ok()},
        {"a read-only disk, a new file", QDir(somenteLeitura).filePath("novo.txt"),
         criar(QDir(somenteLeitura).filePath("novo.txt"), "o disco está somente para leitura"), false, !disco.ok()},
        {"a folder without permission", QDir(protegida).filePath("a.txt"),
         QString::fromUtf8("Diretorio selecionado não possui permissão de gravação"), true, !semPermissao.ok()},
    };
    const auto chamador = janelaComGrade("frmConChamador", "CHAMADOR");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.pula) continue;
        msgs.shown.clear();
        pickers::AbreExportacaoGrade(chamador.get());
        // The window may be deleted once it closes. QPointer then turns null, so the checks after
        // the click do not touch a dead object.
        QPointer<QWidget> exporta = janelaExportacao();
        ASSERT_TRUE(exporta);
        escolheArquivo(dialogos, exporta, c.arquivo);
        exporta->findChild<QPushButton*>("cmdIncluir")->click();
        // Exactly one box per case: a second, more general message after the specific one would
        // fail here.
        ASSERT_EQ(msgs.shown.size(), 1);
        EXPECT_EQ(msgs.shown[0].text, c.mensagem);
        EXPECT_EQ(exporta && exporta->isVisible(), !c.fecha);
        if (exporta) exporta->close();
        // Lets pending events of the closed window run before the next case looks for an export
        // window by name.
        QApplication::processEvents();
    }
    QFile f(antigo);
    // The failed export over the older file must leave its content as it was.
    EXPECT_TRUE(!disco.ok() || (f.open(QIODevice::ReadOnly) && f.readAll() == "antigo"));
    EXPECT_EQ(QDir(protegida).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(!disco.ok() || disco.somenteLeitura(false));
}
