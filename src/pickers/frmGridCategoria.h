#pragma once
// The category picker: the caller ticks the kinds that suit its field
// ("Despesa", "Receita") and may change the caption; the user narrows the list
// by kind, use (accounting, budget, results management, service invoices),
// code, names, ledger account, group, status and the advance and transfer
// marks, and a double-click hands the code to the caller's focused field.
#include "pickers/PickerConsulta.h"

namespace zeko::pickers {

class frmGridCategoria : public PickerConsulta {
    Q_OBJECT
public:
    explicit frmGridCategoria(QWidget* parent = nullptr);

protected:
    void pesquisa() override;
    void ordenaColuna(int coluna) override;

private:
    QCheckBox* CheckTipo[7] = {};
    QCheckBox* chkSituacao[4] = {};
    QLineEdit* txtCodigo;
    QLineEdit* txtCodigoAlt;
    QLineEdit* txtNome;
    QLineEdit* txtRazao;
    QLineEdit* txtContaContabil;
    QLineEdit* txtGrupo;
};

} // namespace zeko::pickers
