/*
 * Reads a user's notifications and joins them into the text of one box. The text is complete
 * before the box opens, and a failed read is reported without it.
 */
#include "mail/Notificacoes.h"
#include "common/Textos.h"

#include "common/MatriculaGuardada.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace zeko::mail {
db::Recordset LeNotificacoes(const QString& matricula) {
    // The id is blank-padded or cut to 15 characters: one of 6 gets 9 blanks.
    const LinhasDoUsuario l = DoUsuario(banco(), "NOTIFICACOES", "Matricula", matricula.leftJustified(15, ' ', true));
    return banco().snapshot("SELECT NOTIFICACAO FROM NOTIFICACOES" + l.onde, l.valores);
}

QString TextoNotificacoes(const QString& matricula) {
    db::Recordset rs = LeNotificacoes(matricula);
    QString texto;
    for (; !rs.eof(); rs.moveNext()) {
        texto += SemBrancosFinais(rs["NOTIFICACAO"].toString()) + "\n\r";
        // Tested after appending, so no line is cut: at 1000 characters, one of 60 still enters
        // whole, giving 1062.
        if (texto.size() > 1010) break;
    }
    return texto;
}

void MostraNotificacoes() {
    QString texto;
    try {
        texto = TextoNotificacoes(sessao().UsuarioMatricula);
    } catch (const std::exception& e) {
        MostraErro(e, QString::fromUtf8("Erro na obtenção de Notificações do usuario"));
        return;
    }
    if (!texto.isEmpty()) ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
}

} // namespace zeko::mail
