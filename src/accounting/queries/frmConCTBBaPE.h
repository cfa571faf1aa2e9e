#pragma once
// "Balancete de Verificação" for an account list: the monthly trial balance
// with every figure summed over the accounts of one registered list; the
// divergence warning still covers the whole plan.
#include "accounting/queries/frmConCTBBaP.h"

namespace zeko::accounting {

class frmConCTBBaPE : public frmConCTBBaP {
    Q_OBJECT
public:
    explicit frmConCTBBaPE(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QString tituloImpressao() const override;
    QString listaLancamentos() const override;

private:
    bool verificaLista();

    QLineEdit* txtCodRelatorio = nullptr;
    bool silencioso_ = false; // the check inside the validation moves no focus
};

} // namespace zeko::accounting
