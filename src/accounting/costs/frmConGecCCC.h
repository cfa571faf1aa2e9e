#pragma once
// "Consulta Componentes de Custo": for one plan and one month, the cost
// components with the ledger accounts linked to them: each component's balance
// at the month's end from the monthly balances ("Efetivo") or from the entry
// lines ("Calculado"), the components with or without links, the accounts
// with or without movement; "Detalhado" lists the accounts under each
// component. Printed with the criteria of the query on screen; never writes.
#include "accounting/costs/ComponentesCusto.h"
#include "accounting/costs/CamposComponentes.h"

#include <QRadioButton>

namespace zeko::accounting {

class frmConGecCCC : public ConsultaComponentes {
    Q_OBJECT
public:
    explicit frmConGecCCC(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposContas() override;
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;
    void imprimeQuadro(reports::QuadroRelatorio& quadro) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool comDetalhe() const;

    QLineEdit *txtCompCustoInicial, *txtCompCustoFinal;
    QRadioButton* OptConsulta[5];
    QRadioButton* OptSaldo[2];
    QCheckBox* chkDetalhe;

    // The criteria of the result on screen, which its printout repeats.
    struct Impressao {
        CriteriosComponentes criterios;
        QString periodo, plano;
    } impressao_;
};

} // namespace zeko::accounting
