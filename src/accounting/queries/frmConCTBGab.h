#pragma once
// "Balancete Mensal": each account's balance at the start of every month of
// the period with the month's debits and credits, and the period's opening,
// debits, credits and closing; of the current company or summed over the
// companies the user may open.
#include "accounting/queries/BalanceteMensal.h"
#include "accounting/queries/ResumoMensalJanela.h"

namespace zeko::accounting {

class frmConCTBGab : public JanelaResumoMensal {
    Q_OBJECT
public:
    explicit frmConCTBGab(QWidget* parent = nullptr);

    CriteriosBalanceteMensal criterios() const;
    const CriteriosBalanceteMensal& consultado() const { return consultado_; }

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPeriodo() override;
    QStringList cabecalhoConsulta() override;
    std::vector<Passagem> passagens() override;

private:
    QRadioButton* OptMovimento[3] = {nullptr, nullptr, nullptr};
    QRadioButton* OptSaldo[2] = {nullptr, nullptr};
    QRadioButton* OptContas[3] = {nullptr, nullptr, nullptr};
    QCheckBox* chkLoteEnc = nullptr;
    CriteriosBalanceteMensal consultado_;
    bool mostraDebito_ = true, mostraCredito_ = true;
    QString planoConsultado_;
};

} // namespace zeko::accounting
