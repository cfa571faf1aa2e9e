#pragma once
// "Lançamentos por Histórico": the entry lines of a plan with a history line
// between two texts or like a pattern, each with all its history lines,
// grouped by batch with the batch totals.
#include "accounting/queries/FaixaLotes.h"
#include "accounting/queries/frmConCTBLanComum.h"

class QRadioButton;

namespace zeko::accounting {

class frmConCTBLah : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBLah(QWidget* parent = nullptr);

    CriteriosPorHistorico criterios() const;

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    void normalizaHistoricos();

    QRadioButton* OptEntre[2] = {nullptr, nullptr};
    FaixaLotes lotes_;
    QLineEdit* txtHistoricoInicial = nullptr;
    QLineEdit* txtHistoricoFinal = nullptr;
    CriteriosPorHistorico consultado_;
};

} // namespace zeko::accounting
