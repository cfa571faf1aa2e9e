#pragma once
// "Copia por Faixa de Empresas": gives the four exchange-variation accounts of
// the party on the opener's screen (frmTabCtbCCTcE) to every party of a type in
// a code range that has no row yet for the current company, in the current
// plan. One transaction; the opener waits disabled until this window goes.
#include "common/ui/FormBase.h"

#include <array>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCtbCCTcEC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbCCTcEC(QWidget* parent = nullptr);

    bool validaCamposCopiaVariacao();
    void copia();
    void limpa();

private:
    bool verificaTipo(bool validacao);

    ui::Satelite* satelite_;
    QComboBox* txtNTipoEmpresa;
    QLineEdit *txtCodigoEmpresaInicial, *txtCodigoEmpresaFinal;
    std::array<QLineEdit*, 4> txtContas;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
