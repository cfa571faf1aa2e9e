#pragma once
// "Orçamento Contábil": the budget of the accounts beside their actual
// movement, for one plan, an account and a grade range and one month: the
// month's movement, the year's up to the month ("Efetivo" from the stored
// balances, "Calculado" from the entry lines) and the budgeted revenue and
// expense of the month and of the months before it. A double click on an
// analytic account opens its entries of the month in the field.
#include "accounting/queries/JanelaBalancete.h"
#include "accounting/queries/OrcamentoRealizado.h"

namespace zeko::accounting {

class frmConCTBOrc : public JanelaBalancete {
    Q_OBJECT
public:
    explicit frmConCTBOrc(QWidget* parent = nullptr);

    CriteriosOrcamento criterios() const;
    // Opens the entries behind grid row `linha` when it is an analytic account's.
    void abreLancamentosOrcamento(int linha);

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    QStringList linhasImpressas(int linha) override;
    QWidget* focoAposContas() override;

private:
    QRadioButton* OptSaldo[2] = {nullptr, nullptr};
    std::vector<LinhaOrcamento> linhas_;
    CriteriosOrcamento consultado_;
    QString grupoImpresso_;
};

} // namespace zeko::accounting
