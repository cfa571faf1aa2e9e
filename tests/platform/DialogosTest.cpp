// The programs' file dialogs as the user meets them: a name typed with a
// wildcard is refused and the dialog stays open, as the toolkit's would write a
// file named after the pattern.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// Types `nome` into the dialog's name field and accepts; cancels on the next
// tick if it stayed open. Answers the dialog's result and whether it stayed.
struct Digitado {
    QString escolhido;
    bool aindaAberto = false;
};
Digitado DigitaNoDialogo(const QString& pasta, const QString& nome) {
    Digitado d;
    QTimer relogio;
    int passo = 0;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        if (passo++ == 0) {
            auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit");
            if (!campo) return dialogo->reject();
            campo->setText(nome);
            QMetaObject::invokeMethod(dialogo, "accept");
            d.aindaAberto = dialogo->isVisible();
        } else {
            dialogo->reject();
        }
    });
    relogio.start(20);
    d.escolhido = ui::dialogs().saveFileName("Nome do Arquivo", pasta + "/", "Todos os Arquivos (*.*)");
    relogio.stop();
    return d;
}

} // namespace

TEST(Dialogos, TheSaveDialogRefusesANameWithAWildcard) {
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        bool recusado;
    };
    const Caso casos[] = {{"*", true}, {"livro?.txt", true}, {"ecd*.txt", true}, {"ecd.txt", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::ScriptedMessages caixas;
        ui::setMessageService(&caixas);
        const Digitado d = DigitaNoDialogo(pasta.path(), c.nome);
        ui::setMessageService(nullptr);
        if (c.recusado) {
            EXPECT_TRUE(d.escolhido.isEmpty()) << d.escolhido.toStdString();
            EXPECT_TRUE(d.aindaAberto);
            ASSERT_EQ(caixas.shown.size(), 1);
            EXPECT_EQ(caixas.shown[0].text,
                      QString::fromUtf8("Nome do Arquivo inválido, não pode conter * ou ?: %1. Verifique e corrija.")
                          .arg(c.nome));
        } else {
            EXPECT_EQ(d.escolhido, pasta.filePath(c.nome));
            EXPECT_TRUE(caixas.shown.empty());
        }
    }
}
