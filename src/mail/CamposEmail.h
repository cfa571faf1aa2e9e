#pragma once
// The fields of the windows that write an e-mail (frmMovEMLEn, frmTabCftEmail).
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace zeko::ui {
class FormBase;
}

namespace zeko::mail {

struct Mensagem;
enum class CampoEmail;

// The fields a message is read from; `para` is left out (nullptr) where the
// addressee comes from elsewhere.
struct CamposMensagem {
    QLineEdit* de;
    QLineEdit* para;
    QLineEdit *copia, *copiaOculta, *assunto;
    QPlainTextEdit* corpo;
    QLineEdit *anexo1, *anexo2;
};

// The message as the fields hold it, sent in the name `deNome`; paths doubled
// for a server that reads "\" as an escape. No copy to the sender is asked.
Mensagem MensagemDosCampos(const CamposMensagem& c, const QString& deNome);

// The field a refusal is about; nullptr for none of them.
QWidget* CampoDaRecusa(const CamposMensagem& c, CampoEmail campo);

// The body: a plain text with its scroll bar always on, Tab leaving it, Enter
// adding a line feed at its end wherever the caret stands, and typing stopping
// at the column's width.
QPlainTextEdit* CriaCorpoEmail(ui::FormBase* janela);

// A click on an attachment field: the file chosen from the attachment folder
// of `tipo` ("1" or "2"), in double quotes; a path that does not fit the
// column is refused, never cut.
void EscolheAnexo(ui::FormBase* janela, QLineEdit* campo, const QString& tipo);

} // namespace zeko::mail
