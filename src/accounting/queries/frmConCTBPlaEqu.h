#pragma once
// "Plano de Contas Equivalentes": the accounts of a plan, each analytic one
// followed by the accounts it is mapped to ("Com Equivalência") or that are
// mapped onto it ("Equivalente"); two heading rows; prints and exports.
#include "accounting/queries/JanelaPlanoContas.h"
#include "accounting/queries/LeitorPlanoContas.h"

namespace zeko::accounting {

class frmConCTBPlaEqu : public JanelaPlanoContas {
    Q_OBJECT
public:
    explicit frmConCTBPlaEqu(QWidget* parent = nullptr);

    CriteriosPlanoEquivalente criterios() const;

protected:
    void showEvent(QShowEvent* e) override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    QRadioButton* OptTipo[2];
    QRadioButton* OptConsulta[2];
    CriteriosPlanoEquivalente consultado_;
    bool mostrada_ = false;
};

} // namespace zeko::accounting
