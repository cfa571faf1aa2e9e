#pragma once
// "Lançamentos por Documento": the entry lines of a plan by document type and
// number (a range or a pattern), with subtotals per document and per type;
// analytic (every history line) or synthetic (sums per account and sign).
#include "accounting/queries/frmConCTBLanComum.h"

class QRadioButton;

namespace zeko::accounting {

class frmConCTBDoc : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBDoc(QWidget* parent = nullptr);

    CriteriosPorDocumento criterios() const;

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposContas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;

private:
    QRadioButton* OptTipo[2] = {nullptr, nullptr};
    QRadioButton* OptEntre[2] = {nullptr, nullptr};
    QLineEdit* txtDocumentoInicial = nullptr;
    QLineEdit* txtDocumentoFinal = nullptr;
    QLineEdit* txtNumeroInicial = nullptr;
    QLineEdit* txtNumeroFinal = nullptr;
    CriteriosPorDocumento consultado_;
};

} // namespace zeko::accounting
