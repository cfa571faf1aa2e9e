#pragma once
// "Razão Auxiliar (Importação)": the ledger of the pending entries of an
// account range over a date range, to import, imported or both, per account in
// month groups ("Analítico") or one line per account ("Sintético"), with the
// opening from the monthly balances, the batches' entry lines or the pending
// entries themselves; printed and exported.
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/ui/ConsultaBase.h"

class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmConCTBRau : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBRau(QWidget* parent = nullptr);

    CriteriosRazaoAuxiliar criterios() const;

protected:
    bool validaAposPlano() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    // A choice changed while a result is shown: the query runs again.
    void consultaDeNovo();
    void escolheSaldo(int opcao);

    QRadioButton* OptTipo[2];
    QRadioButton* OptSaldo[3];
    QCheckBox* ChkAImp;
    QCheckBox* ChkImp;
    QCheckBox* chkAImpSaldo;
    QCheckBox* chkImpSaldo;
};

} // namespace zeko::accounting
