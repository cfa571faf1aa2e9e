#pragma once
// "Lançamentos Auxiliares": the pending entries of a plan, to import,
// imported or both, per entry with their history lines ("Analítico", with the
// unit and accounting centre when "Detalhada") or summed per account, date,
// application, party, origin and sign ("Sintético"); account and general
// totals; printed and exported.
#include "accounting/queries/ConsultaPendentes.h"

namespace zeko::accounting {

class frmConCTBLai : public ConsultaPendentes {
    Q_OBJECT
public:
    explicit frmConCTBLai(QWidget* parent = nullptr);

    CriteriosPendentes criterios() const;

protected:
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposContas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    QString grupoImpresso(int linha) const override;
    QString cabecalhoGrupo(int linha) const override;

private:
    void escolheTipo(int i);
    LeiautePendentes leiaute() const;

    QLineEdit* txtAplicacaoInicial = nullptr;
    QLineEdit* txtAplicacaoFinal = nullptr;
    QCheckBox* chkDetalhada = nullptr;
    LeiautePendentes leiauteUltimo_ = LeiautePendentes::Analitico;
    QString contaInicialUltima_, contaFinalUltima_, aplicacaoInicialUltima_, aplicacaoFinalUltima_;
};

} // namespace zeko::accounting
