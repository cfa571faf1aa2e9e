// The programs' file dialogs as the user meets them: a name typed with a
// wildcard is refused and the dialog stays open, as the toolkit's would write a
// file named after the pattern.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "support/DialogoDigitado.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;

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
        const test::Digitado d = test::DigitaNoDialogo(c.nome, [&] {
            return ui::dialogs().saveFileName("Nome do Arquivo", pasta.path() + "/", "Todos os Arquivos (*.*)");
        });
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
