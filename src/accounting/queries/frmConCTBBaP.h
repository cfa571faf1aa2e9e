#pragma once
// "Balancete de Verificação - Mensal": the trial balance of one month of a plan
// from the entry lines, per account of a code and a grade range, detailed or in
// summary, with the divergence warning over the full account range and the
// entries behind an analytic line one double click away.
#include "accounting/queries/JanelaBalancete.h"

namespace zeko::accounting {

class frmConCTBBaP : public JanelaBalancete {
    Q_OBJECT
public:
    explicit frmConCTBBaP(QWidget* parent = nullptr);

    CriteriosBalancete criterios() const;

protected:
    frmConCTBBaP(QWidget* parent, Definicao definicao);

    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void aposConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    // The start of line 2 of each printed page.
    virtual QString tituloImpressao() const;

    QRadioButton* OptSaldo[2] = {nullptr, nullptr};
};

} // namespace zeko::accounting
