#pragma once
// "Consulta Balancete": the trial balance of one month straight from the
// stored monthly balances, accounts chosen by code range or by grade range,
// detailed or closing balance only; the divergence warning over the full
// account range and the entries behind an analytic line.
#include "accounting/queries/JanelaBalancete.h"

namespace zeko::accounting {

class frmConCTBBal : public JanelaBalancete {
    Q_OBJECT
public:
    explicit frmConCTBBal(QWidget* parent = nullptr);

    CriteriosBalancete criterios() const;

protected:
    QWidget* focoAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void aposConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    // One printed line per grid row: no page per group here.
    QStringList linhasImpressas(int linha) override { return {linhaImpressa(linha)}; }

private:
    void escolheConsultaPor(int opcao);

    QRadioButton* OptTipo2[2] = {nullptr, nullptr};
};

} // namespace zeko::accounting
