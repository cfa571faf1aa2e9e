#pragma once
// "Rateio de Contas Contábeis": the apportionment rules of a plan by account,
// application, unit, centre and history ranges, every code beside its
// description; sorts on a header click; prints two lines per rule.
#include "accounting/queries/JanelaPlanoContas.h"
#include "accounting/queries/LeitorPlanoContas.h"

namespace zeko::accounting {

class frmConCTBPlaRat : public JanelaPlanoContas {
    Q_OBJECT
public:
    explicit frmConCTBPlaRat(QWidget* parent = nullptr);

    CriteriosRateio criterios() const;

protected:
    QWidget* focoAposContas() override;
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override { return linhasImpressas(linha).value(0); }
    QStringList linhasImpressas(int linha) override;

private:
    QRadioButton* OptTipo[2];
    QRadioButton* OptTipoApl[2];
    Faixa historico_;
    CriteriosRateio consultado_;
};

} // namespace zeko::accounting
