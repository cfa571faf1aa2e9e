/*
 * Runs the main window of both programs, and the login window, on the test session's database. The
 * session is global and is filled before a window is built, because the window takes its company,
 * user and options from it. Message boxes are collected and read through textos(), which also
 * empties the list, so a bare call to it discards what came before. Programs that would be started
 * are only recorded. Closed windows are deleted later, so the tests send those deletions
 * themselves before looking at the result.
 */
#include "common/Sessao.h"
#include "common/ui/Ajuda.h"
#include "common/ui/Resolucao.h"
#include "platform/db/Database.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/mdiMain.h"
#include "support/SessaoTeste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;
using namespace zeko::shell;

namespace {

// Prepares a user with one pending notification and no launcher marker, the starting point that
// single tests then change.
class mdiMainTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        // Comes first, because the lines below use the session and database it prepares.
        SessaoTeste::SetUp();
        Sessao& s = sessao();
        s.UsuarioMatricula = "USR01          ";
        s.EmpresaCodigo = "01";
        s.EmpresaNome = "EMPRESA UM LTDA" + QString(30, ' '); // as stored: padded
        s.ConexaoString = "DATABASE=zeko.db;";
        s.ConexaoArquivo = "CTB.INI";
        s.ConexaoMarcaChamada = "        ";
        s.UsuarioOpcaoCascata = "N";
        s.EmpresaUsaVxi = "N";
        banco().execute("INSERT INTO NOTIFICACOES VALUES ('USR01', 'Aviso')");
        sys::setProcessService(&procs_);
    }
    void TearDown() override {
        // The service is a global pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        sys::setProcessService(nullptr);
        SessaoTeste::TearDown();
    }
    sys::RecordingProcesses procs_;
};

} // namespace

TEST_F(mdiMainTest, ActivationCaptionMaskAndNotificationsOncePerLogin) {
    banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MASCARA) VALUES ('01', '9.9.99')");
    mdiMain w(ModuloCtb, db_.folder());
    EXPECT_TRUE(textos().isEmpty()); // blank marker: the notifications wait for the activation
    w.ativacao();
    // The company name is stored with 30 trailing blanks, and the caption must end without them.
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Zeko Contabilidade - Versão ") + VersaoTitulo() + " - EMPRESA UM LTDA");
    EXPECT_EQ(sessao().EmpresaMascaraConta, "9.9.99");
    EXPECT_EQ(textos(), QStringList{"Aviso\n\r"});
    // A second activation must not repeat the notification.
    w.ativacao();
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_FALSE(w.item("mnuVolta")->isEnabled());
    EXPECT_EQ(VersaoTitulo(), "6.4 Rev.2");
}

// With the marker set, the constructor already shows the notification, without waiting for an
// activation. The marker also enables the way back to the launcher, which is disabled when it is
// blank.
TEST_F(mdiMainTest, LauncherMarkerShowsNotificationsAtLoad) {
    sessao().ConexaoMarcaChamada = "ZEKO    ";
    mdiMain w(ModuloCtb, db_.folder());
    EXPECT_EQ(textos(), QStringList{"Aviso\n\r"});
    EXPECT_TRUE(w.item("mnuVolta")->isEnabled());
}

TEST_F(mdiMainTest, MaskFailureAtLoadShowsOneBoxAndEndsTheProgram) {
    // Started by the launcher: the activation runs before the window is shown.
    sessao().ConexaoMarcaChamada = "ZEKO    ";
    banco().execute("DROP TABLE PARAMCONTABIL");
    // Allocated on the heap because the window may delete itself when it closes. The QPointer then
    // becomes null, and the final delete does nothing.
    auto* w = new mdiMain(ModuloCtb, db_.folder());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<mdiMain> vivo(w);
    w->show();
    QApplication::processEvents();
    // processEvents() does not carry out deferred deletions here, so they are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1) << t.join("|").toStdString();
    EXPECT_TRUE(t[0].contains(QString::fromUtf8("Erro na obtenção da Mascara para Contas Contabeis")));
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
    delete vivo.data();
}

TEST_F(mdiMainTest, GatedItemsNeedTheIntegratedApplication) {
    mdiMain w(ModuloCtb, db_.folder());
    w.ativacao();
    // Discards the notification shown by the activation, so that the loop sees only the messages
    // of the gated items.
    textos();
    struct Caso {
        const char* item;
        const char* mensagem;
    };
    for (const Caso c : {Caso{"mnuTabCtbCCFav", "Opção só poderá ser usada por Empresas com dados no Tarvel"},
                         Caso{"mnuConGecCCT", "Opção restrita a empresas com informações no aplicativo Tarvel"},
                         Caso{"mnuConGecEsf", "Opção restrita a empresas com informações no aplicativo Tarvel"}}) {
        QAction* a = w.item(c.item);
        // trigger() does nothing on a disabled action, so the item is enabled to make sure the
        // gate is reached.
        a->setEnabled(true); // the gate comes before the window
        a->trigger();
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Qt checks a checkable action before its handler runs, so a refusal has to take the mark
        // off again.
        EXPECT_FALSE(a->isChecked());
        EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    }
}

// Covers the three ways the mark could go wrong: choosing the item again, the window closing
// itself, and closing it through its frame.
TEST_F(mdiMainTest, OpenedWindowKeepsItsCheckMarkUntilItCloses) {
    mdiMain w(ModuloCtb, db_.folder());
    w.show();
    textos();
    QAction* a = w.item("mnuTabAmb");
    a->trigger();
    ASSERT_EQ(w.area()->subWindowList().size(), 1);
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(w.area()->subWindowList()[0]->pos(), QPoint(0, 0));
    // Chosen again: the same window comes forward, the mark stays.
    a->trigger();
    EXPECT_EQ(w.area()->subWindowList().size(), 1);
    // The second trigger toggles the mark off before the handler runs, so the handler must set it
    // again.
    EXPECT_TRUE(a->isChecked());
    // The window closes itself ("&Fim").
    QWidget* janela = w.area()->subWindowList()[0]->widget();
    // Closes the inner widget, not its frame. The frame must go with it, or the list below would
    // not be empty.
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    // Closed through its frame.
    a->trigger();
    ASSERT_EQ(w.area()->subWindowList().size(), 1);
    w.area()->subWindowList()[0]->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    w.close();
}

// Starts the calculator twice: first with a recorded success, then with a failure that must give
// exactly one message naming the program and the setting.
TEST_F(mdiMainTest, CalculatorIsASettingAndAFailedStartShowsTheBox) {
    mdiMain w(ModuloCtb, db_.folder());
    w.show();
    QApplication::setActiveWindow(&w);
    w.item("mnuCalculadora")->trigger();
    ASSERT_EQ(procs_.started.size(), 1u);
    EXPECT_EQ(procs_.started[0].program, "gnome-calculator");
    EXPECT_TRUE(procs_.started[0].arguments.isEmpty());
    // A window opened and closed again: the main window is the active one.
    ASSERT_TRUE(w.abreJanela("frmTabAmb"));
    EXPECT_EQ(sessao().TelaAtivaNome, "frmTabAmb");
    w.area()->subWindowList()[0]->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    textos();
    // Makes the recorder report the next start as failed.
    procs_.succeed = false;
    w.item("mnuCalculadora")->trigger();
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0], QString::fromUtf8("Erro na Instalação do Aplicativo: a calculadora \"gnome-calculator\" não foi "
                                      "encontrada.\nInstale o programa gnome-calculator ou indique outro em zeko.conf "
                                      "([Programas] Calculadora=)."));
    w.close();
}

// "7.6- &Arquivos Digitais" and "C&alculadora" share Alt+A: the first opens
// its menu with its first item highlighted, as every other menu does (Down
// then reaches the second); the calculator is not started.
TEST_F(mdiMainTest, ALetterTwoItemsShareOpensTheFirstMenu) {
    mdiMain w(ModuloCtb, db_.folder());
    w.show();
    QApplication::setActiveWindow(&w);
    w.ativacao();
    textos();
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(procs_.started.empty());
    EXPECT_EQ(w.menuBar()->activeAction(), w.item("mnuArqFisCtb"));
    QMenu* menu = w.item("mnuArqFisCtb")->menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->activeAction(), w.item("mnuArqIN86"));
    // The first item is itself a submenu. It must be highlighted but not opened, or Down would
    // move inside it.
    EXPECT_FALSE(w.item("mnuArqIN86")->menu()->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), w.item("mnuArqSpd"));
    menu->hide();
    // Pressed again: the same menu, the calculator never runs.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    // Qt moves on to the next candidate when an ambiguous shortcut is pressed again, so the second
    // press is checked too.
    EXPECT_TRUE(procs_.started.empty());
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_TRUE(textos().isEmpty());
    w.close();
}

// The login window is centred before it is first drawn (not moved there at
// its activation), and its hint line keeps a line's height while empty.
TEST_F(mdiMainTest, LoginShowsCentredWithAWholeHintLine) {
    // The registry hands over a plain pointer, and the unique_ptr deletes the window even when an
    // assertion ends the test.
    std::unique_ptr<QWidget> login(ui::FormRegistry::create("MDIMainLog"));
    ASSERT_TRUE(login);
    login->show();
    ASSERT_TRUE(login->screen());
    // The horizontal and vertical distances are added and may reach 8 pixels. No events are
    // processed after show(), so a move left for a later event would come too late.
    EXPECT_LE((login->geometry().center() - login->screen()->availableGeometry().center()).manhattanLength(), 8);
    auto* dica = login->findChild<QLabel*>(QString::fromUtf8("lblComentário"));
    ASSERT_TRUE(dica);
    EXPECT_TRUE(dica->text().isEmpty());
    EXPECT_GE(dica->height(), dica->fontMetrics().height());
    login->close();
}

// At 1920x1080 a small window is stretched as its fonts grow, and the
// cascade that places it keeps that width: its hint line shows a field's
// hint whole.
TEST_F(mdiMainTest, SmallWindowWidensWithItsFontsOnALargeScreen) {
    sessao().UsuarioOpcaoCascata = "S";
    ui::SimulaTamanhoTela({1920, 1080});
    sessao().TelaFatorX = sessao().TelaFatorY = 0;
    sessao().UsuarioOpcaoReajuste = "S";
    {
        // The inner block destroys the main window before the simulated screen size is undone.
        mdiMain w(ModuloCtb, db_.folder());
        w.show();
        QApplication::setActiveWindow(&w);
        textos();
        QWidget* janela = w.abreJanela("frmMovCTBFec");
        ASSERT_TRUE(janela);
        QApplication::processEvents();
        auto* dica = janela->findChild<QLabel*>(QString::fromUtf8("lblComentário"));
        ASSERT_TRUE(dica);
        dica->setText(QString::fromUtf8("Informe o período para processamento"));
        // Compares the room inside the label, without its frame, with the width of the text in the
        // label's current font.
        EXPECT_GE(dica->contentsRect().width(), dica->fontMetrics().horizontalAdvance(dica->text()));
        textos();
        w.close();
    }
    // The simulated size and the option are global and would otherwise carry over to later tests.
    ui::SimulaTamanhoTela({});
    sessao().UsuarioOpcaoReajuste.clear();
}

// Each option gets its own main window. The sub-windows are listed in the order they were opened,
// so the second entry is the one the cascade may move.
TEST_F(mdiMainTest, PlacementFollowsTheCascadeOption) {
    for (const QString opcao : {"N", "S"}) {
        sessao().UsuarioOpcaoCascata = opcao;
        mdiMain w(ModuloCtb, db_.folder());
        w.resize(800, 600);
        w.show();
        textos();
        ASSERT_TRUE(w.abreJanela("frmTabAmb"));
        ASSERT_TRUE(w.abreJanela("frmTeste"));
        const auto subs = w.area()->subWindowList();
        ASSERT_EQ(subs.size(), 2);
        EXPECT_EQ(subs[0]->pos(), QPoint(0, 0));
        // Both sides are booleans: with "N" the second window must also be at the corner, and with
        // "S" it must not be.
        EXPECT_EQ(subs[1]->pos() == QPoint(0, 0), opcao == "N") << opcao.toStdString();
        w.close();
    }
}

// An empty help file is enough, because starting the viewer is only recorded.
TEST_F(mdiMainTest, RegistersProgramHasItsOwnCaptionMenuHelpAndStation) {
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath("HELP");
    QFile doc(pasta.filePath("HELP/ZekoTab.txt"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    ui::DefinePastaAjuda(pasta.path());
    mdiMain w(ModuloTab, db_.folder());
    // The short caption stands until the activation adds the program and company names.
    EXPECT_EQ(w.windowTitle(), "Zeko " + VersaoTitulo());
    w.ativacao();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Zeko Tabelas - Versão ") + VersaoTitulo() + " - EMPRESA UM LTDA");
    EXPECT_EQ(textos(), QStringList{"Aviso\n\r"});
    EXPECT_EQ(banco().snapshot("SELECT Aplicacao FROM InfoConex")["Aplicacao"].toString().trimmed(), "ZEKOTAB");
    EXPECT_TRUE(w.item("mnuUtiFun")->isVisible());
    EXPECT_EQ(w.item("mnuTabCtbCus")->property("HelpContextID").toInt(), 711);
    // item() returns null for a name that is not in this program's menu.
    EXPECT_EQ(w.item("mnuTabCTB"), nullptr);
    w.item("mnuAjudaAjuda")->trigger();
    // The help folder is global, so it is reset before the assertion below can end the test.
    ui::DefinePastaAjuda({});
    ASSERT_EQ(procs_.started.size(), 1u);
    EXPECT_EQ(procs_.started[0].arguments, QStringList{QDir::toNativeSeparators(pasta.filePath("HELP/ZekoTab.txt"))});
}
