// A box or dialog answered from the keyboard gives the keyboard back to the
// window it stood over, its field with the focus again: without a window
// manager nobody else does, and the keys went nowhere until a click.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;

// Opens four modal dialogs in turn over a window with two line edits, answers each with one key
// press and checks where the keyboard lands. A case builds a fresh window, focuses a field, then
// calls its opener, which blocks; a repeating timer fires inside the dialog's own event loop and
// sends the key. Once the opener returns, the window and field from before must hold the focus.
TEST(DevolveFoco, TheWindowAndItsFieldGetTheKeyboardBackAfterABox) {
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        std::function<void()> abre;
    };
    const Caso casos[] = {
        {"a message answered with Enter", Qt::Key_Return, [] { ui::msgBox("Processamento Efetuado."); }},
        {"a question answered with Esc", Qt::Key_Escape,
         [] { ui::msgBox("Confirma a exclusão?", ui::MsgButtons::YesNo, ui::MsgIcon::Question); }},
        {"a file dialog left with Esc", Qt::Key_Escape,
         [&pasta] { ui::dialogs().saveFileName("Nome do Arquivo", pasta.path() + "/", "Todos os Arquivos (*.*)"); }},
        {"the print dialog left with Esc", Qt::Key_Escape, [] { ui::dialogs().printDialog({}); }},
    };
    // Drops a message service left by another test, since the timer needs a real modal widget to
    // answer.
    ui::setMessageService(nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget janela;
        auto* camadas = new QVBoxLayout(&janela);
        auto* primeiro = new QLineEdit(&janela);
        auto* segundo = new QLineEdit(&janela);
        camadas->addWidget(primeiro);
        camadas->addWidget(segundo);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The second field, so that a focus merely reset to the start of the tab order fails the
        // last check.
        segundo->setFocus();
        bool respondida = false;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            // Ticks before the box appears, or after the key went out, do nothing.
            if (!caixa || caixa == &janela || respondida) return;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caixa, c.tecla);
            respondida = true;
        });
        relogio.start(50);
        c.abre();
        relogio.stop();
        ASSERT_TRUE(respondida);
        // Lets pending activation and focus events run before the checks.
        QTest::qWait(50);
        EXPECT_EQ(QGuiApplication::focusWindow(), janela.windowHandle());
        EXPECT_EQ(QApplication::activeWindow(), &janela);
        EXPECT_EQ(QApplication::focusWidget(), segundo);
    }
}
