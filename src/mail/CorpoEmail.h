#pragma once
// The body of an e-mail in the windows that write one: a plain text with its
// scroll bar always on, Tab leaving it, Enter adding a line feed at its end
// wherever the caret stands, and typing stopping at the column's width.
class QPlainTextEdit;

namespace zeko::ui {
class FormBase;
}

namespace zeko::mail {

QPlainTextEdit* CriaCorpoEmail(ui::FormBase* janela);

} // namespace zeko::mail
