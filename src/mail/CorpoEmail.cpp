#include "mail/CorpoEmail.h"

#include "common/ui/FormBase.h"
#include "mail/FilaEmail.h"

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

} // namespace zeko::mail
