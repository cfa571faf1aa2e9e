#pragma once
// "Atualizar Conta Contábil em Empresas por Tipo de Empresa": writes the
// account the company keeps for a party type in a plan into every party of
// that type in a code range (the party register is shared by all companies,
// so this needs the user's right to the type). One transaction; opened by
// frmTabCtbCCTem, which waits disabled until this window goes.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCtbCCTemC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbCCTemC(QWidget* parent = nullptr);

    bool validaCamposAtualizacao();
    void atualiza();
    void limpa();

private:
    bool verificaPlano(bool validacao);
    bool verificaTipo(bool validacao);

    ui::Satelite* satelite_;
    QLineEdit *txtCodigoPlano, *txtTipoEmpresa, *txtCodigoEmpresaInicial, *txtCodigoEmpresaFinal;
    QLabel *txtDescricao, *txtMoeda, *lblCodigo, *lblTipoEmpresa;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
