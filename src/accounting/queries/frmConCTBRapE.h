#pragma once
// "Razão (Param. Diversos)" for an account list: the summary per account of
// the accounts of one registered list, grouped by unit, cost centre or
// application, with the list's title in the caption and on paper.
#include "accounting/queries/frmConCTBRap.h"

namespace zeko::accounting {

class frmConCTBRapE : public frmConCTBRap {
    Q_OBJECT
public:
    explicit frmConCTBRapE(QWidget* parent = nullptr);

protected:
    bool validaAposPlano() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QString listaContas() const override;
    QString tituloImpressao() const override;

private:
    bool verificaLista();

    QLineEdit* txtCodRelatorio = nullptr;
    bool erroRelatorio_ = false;
    bool silencioso_ = false; // the check inside the validation moves no focus
};

} // namespace zeko::accounting
