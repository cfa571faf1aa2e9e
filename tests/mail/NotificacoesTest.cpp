/*
 * Checks how a user's rows in NOTIFICACOES become one text and how that text reaches a message
 * box. Rows are inserted directly by nota(); TextoNotificacoes reads them for the id it is given,
 * while MostraNotificacoes uses the session's user and shows its result through the message
 * service recorded in msgs_.
 */
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "mail/Notificacoes.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

class NotificacoesTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Padded with blanks, yet rows stored under the bare "USR01" must be found for it.
        sessao().UsuarioMatricula = "USR01          ";
    }
    void nota(const QString& matricula, const QString& texto) {
        banco().execute("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES (?, ?)", {matricula, texto});
    }
};

} // namespace

TEST_F(NotificacoesTest, EachRowTrimmedAndEndedByLineFeedCarriageReturn) {
    nota("USR01", "Lote 12 efetivado   ");
    nota("USR02", "de outro usuario");
    nota("USR01          ", "Backup pendente");
    EXPECT_EQ(mail::TextoNotificacoes("USR01"), "Lote 12 efetivado\n\rBackup pendente\n\r");
    mail::MostraNotificacoes();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].text, "Lote 12 efetivado\n\rBackup pendente\n\r");
    EXPECT_EQ(msgs_.shown[0].icon, ui::MsgIcon::Exclamation);
}

// A notification written under the id in lower case (an earlier build, another
// module) is the user's; another user's is not.
TEST_F(NotificacoesTest, RowsUnderAnyCasingOfTheIdAreTheUsers) {
    nota("usr01", "Lote 12 efetivado");
    nota("USR02", "de outro usuario");
    EXPECT_EQ(mail::TextoNotificacoes("USR01"), "Lote 12 efetivado\n\r");
}

TEST_F(NotificacoesTest, ReadingStopsAfterTheRowThatPasses1010Characters) {
    // Rows of 500 characters plus the two line ends: 502, 1004, 1506 (stop), never the fourth.
    struct Caso {
        int tamanho;
        int linhas;
        int esperado;
    };
    // The limit is checked after each row. 1008 + 2 = 1010 does not pass it, so a second row is
    // read and gives 2020; 1009 + 2 = 1011 does, and the other two rows stay unread.
    for (const Caso c : {Caso{500, 4, 1506}, Caso{502, 4, 1512}, Caso{503, 1, 505}, Caso{1008, 2, 2020}, Caso{1009, 3, 1011}}) {
        banco().execute("DELETE FROM NOTIFICACOES");
        for (int i = 0; i < c.linhas; ++i) nota("USR01", QString(c.tamanho, QChar('a' + i)));
        EXPECT_EQ(mail::TextoNotificacoes("USR01").size(), c.esperado) << c.tamanho << " x " << c.linhas;
    }
}

TEST_F(NotificacoesTest, NoRowsShowNothingAndAFailureShowsTheBox) {
    mail::MostraNotificacoes();
    EXPECT_TRUE(msgs_.shown.isEmpty());
    // Without the table the query fails, and the failure must end in a box, not in an exception.
    banco().execute("DROP TABLE NOTIFICACOES");
    mail::MostraNotificacoes();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.contains(QString::fromUtf8("Erro na obtenção de Notificações do usuario")));
}
