#pragma once
// The document-type picker: the caller ticks the filter boxes that suit its
// field (signs, application kinds, types, posting and numbering flags, uses)
// and may name another company in "PParamEmp"; "&Processar" lists the
// company's document types and a double-click hands the code to the caller's
// focused field.
#include "pickers/PickerConsulta.h"
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmGridDocumento : public PickerConsulta {
    Q_OBJECT
public:
    explicit frmGridDocumento(QWidget* parent = nullptr);
    // Also the company whose documents it lists (blank: the current one).
    void definePedido(const ui::PedidoPicker& pedido) override;

protected:
    void pesquisa() override;
    void ordenaColuna(int coluna) override;

private:
    QCheckBox* CheckTipo[7] = {};
    QCheckBox* chkSituacao[14] = {};
    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLabel* PParamEmp;
};

} // namespace zeko::pickers
