#pragma once
// The about window: product, program and version, and the window that was
// active before it. "Incluir/Atualizar &Funções" writes the suite's function
// list ZekoMenuSel from the main window's menu: one row per item with a help
// code (its function in the list), found by code alone, so that the register
// program's authorisation windows can offer every function of every program.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::shell {

class frmSobre : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* parent = nullptr);

    // Fills ZekoMenuSel from the main window's items.
    void cargaFuncoes();

private:
    QLabel* lblProduto;
    QLabel* lblVersao;
    QLabel* lblModulo;
    QLineEdit* txtPrograma;
    QLineEdit* txtDescricao;
    QPushButton* cmdok;
    QPushButton* cmdCarga;
};

} // namespace zeko::shell
