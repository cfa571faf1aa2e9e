#pragma once
// The text viewer: shows one long stored text (the first column of the first
// row of the SELECT of the caller's request), e.g. the body of an e-mail
// message, on one line with every control character as a blank.
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"

class QPlainTextEdit;

namespace zeko::pickers {

class frmConsTextoVarEm : public ui::FormBase, public ui::Picker {
    Q_OBJECT
public:
    explicit frmConsTextoVarEm(QWidget* parent = nullptr);
    // The caption; runs the SELECT at once, an error of it going to whoever
    // opens the viewer.
    void definePedido(const ui::PedidoPicker& pedido) override;

private:
    QPlainTextEdit* txtObservacoes;
};

} // namespace zeko::pickers
