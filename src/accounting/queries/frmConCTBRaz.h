#pragma once
// "Razão": the general ledger of an account range over a date range, per
// account the entry lines in month groups with openings, running balance and
// month subtotals, or one summary line per account; printed and exported.
#include "accounting/queries/LeitorRazao.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConCTBRaz : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBRaz(QWidget* parent = nullptr);

    CriteriosRazao criterios() const;

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    QRadioButton* OptSaldo[2];
    QRadioButton* OptTipo[2];
    QRadioButton* OptMovimento[3];
    QCheckBox* OptAtributo[5];
};

} // namespace zeko::accounting
