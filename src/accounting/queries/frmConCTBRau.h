#pragma once
// "Razão Auxiliar (Importação)": the ledger of the pending entries of an
// account range over a date range, to import, imported or both, per account in
// month groups ("Analítico") or one line per account ("Sintético"), with the
// opening from the monthly balances, the batches' entry lines or the pending
// entries themselves; printed and exported.
#include "accounting/queries/ConsultaRazaoAuxiliar.h"
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConCTBRau : public ConsultaRazaoAuxiliar {
    Q_OBJECT
public:
    explicit frmConCTBRau(QWidget* parent = nullptr);

    CriteriosRazaoAuxiliar criterios() const;

protected:
    bool validaAposPlano() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    void escolheSaldo(int opcao);

    QRadioButton* OptSaldo[3];
};

} // namespace zeko::accounting
