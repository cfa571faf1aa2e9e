#pragma once
// "Classificação de Contas Contábeis": the accounts of a plan, each analytic
// one followed by its classifications (unit, centre, application) within the
// ranges; two heading rows and the account column fixed; prints and exports.
#include "accounting/queries/JanelaPlanoContas.h"
#include "accounting/queries/LeitorPlanoContas.h"

namespace zeko::accounting {

class frmConCTBPlaCla : public JanelaPlanoContas {
    Q_OBJECT
public:
    explicit frmConCTBPlaCla(QWidget* parent = nullptr);

    CriteriosClassificacao criterios() const;

protected:
    QWidget* focoAposContas() override;
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    QRadioButton* OptConsulta[2];
    CriteriosClassificacao consultado_;
};

} // namespace zeko::accounting
