#pragma once
// What the test windows that call pickers share: a column of labelled fields,
// each telling on Enter that its check ran (the label "lblConfirmado"), the
// hint line at the bottom, and the pickers opened as the programs' windows
// open them.
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace zeko::test {

class FrmChamador : public ui::FormBase {
    Q_OBJECT
protected:
    FrmChamador(QWidget* parent, const QString& titulo);

    // A field on the next row, labelled with its name; Enter writes its name
    // into "lblConfirmado".
    QLineEdit* campo(const char* nome);
    // The hint line below everything added so far.
    void criaComentario();
    QGridLayout* grade() const;

    // What ui::AbrePicker does, with `prepara` setting the picker up before it shows.
    void exibe(QWidget* campo, const QString& nome, ui::PedidoPicker pedido,
               const std::function<void(QWidget*)>& prepara);

    QLabel* lblConfirmado;
};

} // namespace zeko::test
