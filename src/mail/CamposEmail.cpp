#include "mail/CamposEmail.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "mail/FilaEmail.h"
#include "common/Dialeto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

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
    const QString pasta = Mostrado(ObtemPastaEmail(tipo));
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

Mensagem MensagemDosCampos(const CamposMensagem& c, const QString& deNome) {
    Mensagem m;
    m.de = c.de->text();
    m.deNome = deNome;
    if (c.para) m.para = c.para->text();
    m.copia = c.copia->text();
    m.copiaOculta = c.copiaOculta->text();
    m.assunto = c.assunto->text();
    m.corpo = c.corpo->toPlainText();
    m.anexo1 = c.anexo1->text();
    m.anexo2 = c.anexo2->text();
    m.dobraBarras = ServidorDobraBarras();
    return m;
}

QWidget* CampoDaRecusa(const CamposMensagem& c, CampoEmail campo) {
    switch (campo) {
    case CampoEmail::Para: return c.para;
    case CampoEmail::Copia: return c.copia;
    case CampoEmail::CopiaOculta: return c.copiaOculta;
    case CampoEmail::Assunto: return c.assunto;
    case CampoEmail::Mensagem: return c.corpo;
    case CampoEmail::Anexo1: return c.anexo1;
    case CampoEmail::Anexo2: return c.anexo2;
    default: return nullptr;
    }
}

} // namespace zeko::mail
