#pragma once
// Costs per application: the debits, credits and running balance of each
// application over a month range, for the current company or the user's
// companies together, month by month or in one line.
#include "accounting/costs/CustosCentroJanela.h"

namespace zeko::accounting {

class frmConGecApl : public JanelaCustos {
    Q_OBJECT
public:
    explicit frmConGecApl(QWidget* parent = nullptr);

    // The opening balance of an application before a month ("YYYYMM"), with
    // the plan and position of the query shown.
    Money ObtemSaldoInicialApl(const QString& pCodigo1, const QString& pDataInicial);

protected:
    bool validaFaixas() override;
    void faixas(CriteriosCustos& c) const override;
    void limpaFaixas() override;
    QWidget* focoAposMeses() override;
    ui::ResultadoConsulta resultado(const CriteriosCustos& c) override;
    void duploClique(int linha, int coluna) override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    QLineEdit* txtAplicacaoInicial = nullptr;
    QLineEdit* txtAplicacaoFinal = nullptr;
};

} // namespace zeko::accounting
