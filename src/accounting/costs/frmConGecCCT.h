#pragma once
// "Comparativo de Componentes de Custo": for one plan and one month, per cost
// component, the cost its rates (real or planned, in one of the company's
// three cost currencies) make of the sub-centres' measured and logged hours,
// converted into the plan's currency, against the month's movement of the
// ledger accounts linked to it ("Efetivo" or "Calculado"), with the grand
// totals in a second grid under the result. Printed; never writes.
#include "accounting/costs/ComparativoComponentes.h"
#include "accounting/costs/CamposComponentes.h"

#include <QRadioButton>

namespace zeko::accounting {

class frmConGecCCT : public ConsultaComponentes {
    Q_OBJECT
public:
    explicit frmConGecCCT(QWidget* parent = nullptr);

    // The code of the currency the rates are read in (5 characters).
    QString moedaTaxa() const { return MoedaTaxa; }

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposContas() override;
    ui::ResultadoConsulta executaConsulta() override;
    void aposConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    void leMoedas();
    void escolheMoeda(int i);

    QLineEdit *txtCompCustoInicial, *txtCompCustoFinal, *txtSubCentroInicial, *txtSubCentroFinal;
    QRadioButton* OptSaldo[2];
    QRadioButton* optMoeda[4] = {}; // 1 to 3
    QRadioButton* OptTaxa[2];
    QCheckBox* chkDetalhe;
    ui::FlexGrid* grdConsultaT;
    QString MoedaTaxa;
    bool aberta_ = false;

    // The criteria and totals of the result on screen, which its printout repeats.
    struct Impressao {
        CriteriosComparativo criterios;
        bool detalhado = true;
        QString moedaTaxa, plano, descricaoPlano, moedaPlano;
        std::vector<QStringList> totais;
    } impressao_;
};

} // namespace zeko::accounting
