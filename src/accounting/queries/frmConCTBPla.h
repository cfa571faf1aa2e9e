#pragma once
// "Plano de Contas": the accounts of a plan with all their attributes, by code
// range, description range or pattern and the attribute boxes of the analytic
// accounts; sorts on a header click, prints and exports.
#include "accounting/queries/JanelaPlanoContas.h"
#include "accounting/queries/LeitorPlanoContas.h"

namespace zeko::accounting {

class frmConCTBPla : public JanelaPlanoContas {
    Q_OBJECT
public:
    explicit frmConCTBPla(QWidget* parent = nullptr);

    CriteriosPlanoContas criterios() const;

protected:
    QWidget* focoAposContas() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override { return linhasImpressas(linha).value(0); }
    QStringList linhasImpressas(int linha) override;

private:
    void escolheOpcao(int i);

    QRadioButton* OptEntre[2];
    QLineEdit* txtHistoricoInicial;
    QLineEdit* txtHistoricoFinal;
    QCheckBox* OptAtributo[9];
    CriteriosPlanoContas consultado_;
};

} // namespace zeko::accounting
