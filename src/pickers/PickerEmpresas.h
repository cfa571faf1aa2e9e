#pragma once
// The party searches (frmBuscaCFT, frmTabCli): the type boxes ("CheckTipo(1)"
// to "(5)"), the code, name, legal name, CNPJ and CPF patterns and the status
// boxes above the grid, the window's buttons beside them, Enter moving from
// pattern to pattern and on to "&Consultar".
#include "pickers/PickerConsulta.h"

namespace zeko::pickers {

class PickerEmpresas : public PickerConsulta {
public:
    using PickerConsulta::PickerConsulta;

protected:
    // The filters, `botoes` and the grid with its hint `dica`, in tab order.
    void montaFiltros(const QList<QPushButton*>& botoes, const QString& dica);

    QCheckBox* CheckTipo[6] = {};
    QCheckBox* chkStatus[2] = {};
    QLineEdit *txtCodigo = nullptr, *txtNome = nullptr, *txtRazao = nullptr, *txtCGC = nullptr, *txtCPF = nullptr;
};

} // namespace zeko::pickers
