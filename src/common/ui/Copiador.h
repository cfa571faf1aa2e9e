#pragma once
// "&Copiar" of a register: the cross-company copier `frmTabTabCop` with the
// register's copy key and title in its `txtCódigo` and `txtNome`. The register
// stays disabled while the copier is open and is enabled again however it
// closes. There is one copier: while it is open, another register's "&Copiar"
// only brings it forward and leaves that register as it is. Nothing happens
// while the copier is not registered.
#include <QString>

class QWidget;

namespace zeko::ui {

class FormBase;

QWidget* AbreCopiador(FormBase* chamador, const QString& chave, const QString& titulo);

} // namespace zeko::ui
