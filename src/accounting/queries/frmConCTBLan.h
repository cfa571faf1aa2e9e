#pragma once
// "Lançamentos por Lote": the entry lines of a plan by batch, account, entry
// date, amount (between or equal) and sign; analytic (every history line,
// batch totals) or synthetic (grouped sums and counts, batch totals).
#include "accounting/queries/FaixaLotes.h"
#include "accounting/queries/frmConCTBLanComum.h"

#include <utility>

class QRadioButton;

namespace zeko::accounting {

class frmConCTBLan : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBLan(QWidget* parent = nullptr);

    CriteriosPorLote criterios() const;

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    bool verificaValorInicial();
    bool verificaValorFinal();
    void dicasValores();

    QRadioButton* OptTipo[2] = {nullptr, nullptr};
    QRadioButton* OptEntre[2] = {nullptr, nullptr};
    FaixaLotes lotes_;
    QLineEdit* txtValorInicial = nullptr;
    QLineEdit* txtValorFinal = nullptr;
    QCheckBox* ChkDebito = nullptr;
    QCheckBox* ChkCredito = nullptr;
    CriteriosPorLote consultado_;
    std::pair<QString, QString> valoresConsultados_; // the amounts as typed for the query printed
};

} // namespace zeko::accounting
