#include "mail/CamposEmail.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "mail/FilaEmail.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zeko::mail {

QPlainTextEdit* CriaCorpoEmail(ui::FormBase* janela) {
    auto* corpo = new QPlainTextEdit(janela);
    corpo->setObjectName("txtMensagem");
    corpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    corpo->setTabChangesFocus(true);
    janela->setDica(corpo, QString::fromUtf8("Corpo do e-mail"));
    janela->aoEnterFoca(corpo, [corpo] {
        if (corpo->toPlainText().size() >= LarguraMensagem) return;
        corpo->setPlainText(corpo->toPlainText() + "\n");
        corpo->moveCursor(QTextCursor::End);
    });
    QObject::connect(corpo, &QPlainTextEdit::textChanged, corpo, [corpo] {
        const QString t = corpo->toPlainText();
        if (t.size() <= LarguraMensagem) return;
        corpo->setPlainText(t.left(LarguraMensagem));
        corpo->moveCursor(QTextCursor::End);
    });
    return corpo;
}

void EscolheAnexo(ui::FormBase* janela, QLineEdit* campo, const QString& tipo) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    GuardaJanela guarda(janela);
    const QString pasta = ObtemPastaEmail(tipo);
    if (guarda.fechada()) return;
    QString inicio;
    if (!pasta.isEmpty()) {
        if (ExisteCaminho(pasta)) inicio = pasta;
        else
            ui::msgBox(u("Diretório de anexo inválido. Verifique e corrija"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
    }
    const QString escolhido =
        ui::dialogs().openFileName(u("Anexo"), inicio, u("Todos os Arquivos (*);;Arquivos Texto (*.txt)")).trimmed();
    if (escolhido.isEmpty() || guarda.fechada()) return;
    const QString valor = "\"" + escolhido + "\"";
    if (ContaCaracteres(valor) > LarguraAnexo) {
        ui::Aviso(u("Caminho do anexo excede 150 caracteres. Verifique e corrija."), campo);
        return;
    }
    campo->setText(valor);
}

} // namespace zeko::mail
