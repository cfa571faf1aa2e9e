#pragma once
// Costs per cost centre: the debits, credits and running balance of each
// centre over a month range, for the user's companies, the current company or
// per unit of it, month by month or in one line.
#include "accounting/costs/CustosCentroJanela.h"

namespace zeko::accounting {

class frmConGecCC : public JanelaCustos {
    Q_OBJECT
public:
    explicit frmConGecCC(QWidget* parent = nullptr);

    // The opening balance of a centre over a unit range before a month
    // ("YYYYMM"), with the plan and position of the query shown.
    Money ObtemSaldoInicialCC(const QString& pCodigoUniI, const QString& pCodigoUniF, const QString& pCodigoCC,
                              const QString& pDataInicial);

protected:
    bool validaFaixas() override;
    void faixas(CriteriosCustos& c) const override;
    void limpaFaixas() override;
    QWidget* focoAposMeses() override;
    ui::ResultadoConsulta resultado(const CriteriosCustos& c) override;
    void duploClique(int linha, int coluna) override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;

private:
    QLineEdit* txtUnidadeInicial = nullptr;
    QLineEdit* txtUnidadeFinal = nullptr;
    QLineEdit* txtCContabilInicial = nullptr;
    QLineEdit* txtCContabilFinal = nullptr;
    QLineEdit* PChaveRel = nullptr;
    QLineEdit* SChaveRel = nullptr;
};

} // namespace zeko::accounting
