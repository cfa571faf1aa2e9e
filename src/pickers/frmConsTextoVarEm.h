#pragma once
// The text viewer: shows one long stored text (the first column of the first
// row of the caller's SELECT), e.g. the body of an e-mail message, on one line
// with every control character as a blank.
#include "common/ui/FormBase.h"

class QPlainTextEdit;

namespace zeko::pickers {

class frmConsTextoVarEm : public ui::FormBase {
    Q_OBJECT
public:
    // Runs the SELECT at once; an error of it goes to whoever opens the viewer.
    explicit frmConsTextoVarEm(QWidget* parent = nullptr);

private:
    QPlainTextEdit* txtObservacoes;
};

} // namespace zeko::pickers
