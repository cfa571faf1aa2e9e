#pragma once
// The fields of the windows that write an e-mail (frmMovEMLEn, frmTabCftEmail).
class QLineEdit;
class QPlainTextEdit;
class QString;

namespace zeko::ui {
class FormBase;
}

namespace zeko::mail {

// The body: a plain text with its scroll bar always on, Tab leaving it, Enter
// adding a line feed at its end wherever the caret stands, and typing stopping
// at the column's width.
QPlainTextEdit* CriaCorpoEmail(ui::FormBase* janela);

// A click on an attachment field: the file chosen from the attachment folder
// of `tipo` ("1" or "2"), in double quotes; a path that does not fit the
// column is refused, never cut.
void EscolheAnexo(ui::FormBase* janela, QLineEdit* campo, const QString& tipo);

} // namespace zeko::mail
