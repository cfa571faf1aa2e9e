#pragma once
// "Lançamentos Auxiliares por Documento": the pending entries of a plan by
// document range and number range or pattern, optionally also those whose
// first history line names the initial document or number; per entry with
// its history lines or summed; subtotalled by account or by document and
// number; printed and exported.
#include "accounting/queries/ConsultaPendentes.h"

namespace zeko::accounting {

class frmConCTBDoi : public ConsultaPendentes {
    Q_OBJECT
public:
    explicit frmConCTBDoi(QWidget* parent = nullptr);

    CriteriosPendentesDocumento criterios() const;

protected:
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    QString grupoImpresso(int linha) const override;
    QString cabecalhoGrupo(int linha) const override;

private:
    void normalizaNumero();

    QLineEdit* txtDocumentoInicial = nullptr;
    QLineEdit* txtDocumentoFinal = nullptr;
    QRadioButton* OptEntreN[2] = {};
    QLineEdit* txtNumeroInicial = nullptr;
    QLineEdit* txtNumeroFinal = nullptr;
    QCheckBox* chkHistorico = nullptr;
    QRadioButton* OptOrdena[2] = {};
    CriteriosPendentesDocumento ultimaDoc_;
};

} // namespace zeko::accounting
