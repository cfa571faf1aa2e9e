// The programs' file dialogs as the user meets them: a name typed with a
// wildcard or a control character is refused and the dialog stays open, as the
// toolkit's would write a file named after the pattern, or across two lines.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "support/DialogoDigitado.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zeko;

// Feeds typed names to the save and print dialogs and checks the result, the message and whether
// the dialog stayed open. A ScriptedMessages object stands in for the message boxes and records
// their texts in shown. It lives for one loop pass, so the service is set back to nullptr before
// the pass ends. The print test works its dialog from a timer that fires while printDialog blocks.
TEST(Dialogos, TheSaveDialogRefusesANameWithAWildcardOrAControlCharacter) {
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        bool recusado;
        const char* mostrado = nullptr; // a control character by its picture
    };
    // The picture of a control character below 0x20 is U+2400 plus its code: line feed, 0x0A,
    // shows as U+240A. Delete, 0x7F, has its own at U+2421, and U+0085 has none, so U+FFFD
    // replaces it. A refused case without a picture text expects the wildcard message.
    const Caso casos[] = {{"*", true},
                          {"livro?.txt", true},
                          {"ecd*.txt", true},
                          {"ecd.txt", false},
                          {"manad\n.txt", true, "manad\u240A.txt"},
                          {"\tmanad.txt", true, "\u2409manad.txt"},
                          {"manad.txt\r", true, "manad.txt\u240D"},
                          {"manad\x7f.txt", true, "manad\u2421.txt"},
                          {"manad\u0085.txt", true, "manad\uFFFD.txt"},
                          {"manad jo\u00e3o \u00c9VORA.txt", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::ScriptedMessages caixas;
        ui::setMessageService(&caixas);
        const test::Digitado d = test::DigitaNoDialogo(QString::fromUtf8(c.nome), [&] {
            return ui::dialogs().saveFileName("Nome do Arquivo", pasta.path() + "/", "Todos os Arquivos (*.*)");
        });
        // Must come ahead of the ASSERT below: a failed one returns from the test and would leave
        // the service pointing at a destroyed object.
        ui::setMessageService(nullptr);
        if (c.recusado) {
            EXPECT_TRUE(d.escolhido.isEmpty()) << d.escolhido.toStdString();
            EXPECT_TRUE(d.aindaAberto);
            ASSERT_EQ(caixas.shown.size(), 1);
            EXPECT_EQ(caixas.shown[0].text,
                      c.mostrado ? QString::fromUtf8("Nome do Arquivo inválido, não pode conter caracteres de controle: "
                                                     "%1. Verifique e corrija.")
                                       .arg(QString::fromUtf8(c.mostrado))
                                 : QString::fromUtf8("Nome do Arquivo inválido, não pode conter * ou ?: %1. Verifique "
                                                     "e corrija.")
                                       .arg(c.nome));
        } else {
            EXPECT_EQ(d.escolhido, pasta.filePath(QString::fromUtf8(c.nome)));
            EXPECT_TRUE(caixas.shown.empty());
        }
    }
}

// The print dialog's output file typed with a wildcard or a control character:
// refused in the program's words, the dialog left open, nothing printed.
TEST(Dialogos, ThePrintDialogRefusesAnOutputNameNoFileMayTake) {
    QTemporaryDir pasta;
    for (const char* nome : {"livro*.pdf", "livro\n.pdf"}) {
        SCOPED_TRACE(nome);
        ui::ScriptedMessages caixas;
        ui::setMessageService(&caixas);
        bool aindaAberto = false;
        int passo = 0;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialogo) return;
            // The first tick that finds the dialog types and clicks; the next one rejects it, so
            // printDialog returns although the name was refused.
            if (passo++ > 0) return dialogo->reject();
            auto* campo = dialogo->findChild<QLineEdit*>("filename");
            auto* botoes = dialogo->findChild<QDialogButtonBox*>();
            // Without the field or the buttons the dialog is closed at once, and aindaAberto stays
            // false, which fails the test instead of hanging it.
            if (!campo || !botoes) return dialogo->reject();
            campo->setText(pasta.filePath(nome));
            botoes->button(QDialogButtonBox::Ok)->click();
            // click() runs its slots before returning, so this already shows whether OK closed the
            // dialog.
            aindaAberto = dialogo->isVisible();
        });
        relogio.start(20);
        ui::PrintChoice escolha;
        escolha.pdfFile = pasta.filePath("livro.pdf");
        const ui::PrintChoice lida = ui::dialogs().printDialog(escolha);
        relogio.stop();
        ui::setMessageService(nullptr);
        EXPECT_FALSE(lida.accepted);
        EXPECT_TRUE(aindaAberto);
        ASSERT_EQ(caixas.shown.size(), 1);
        EXPECT_EQ(caixas.shown[0].text, ui::TextoNomeArquivoComCuringa(nome));
        // Neither the typed name nor the initial livro.pdf may have been created.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList());
    }
}
