#pragma once
// "Consulta Tributação sobre Receitas": the estimate of PIS, COFINS, CSLL and
// IRPJ with its additional under presumed profit, on the movement of the
// accounts classed as gross and as financial revenue over a period that lies
// within one validity of the company's tax parameters.
#include "accounting/queries/EstimativaTributos.h"
#include "common/ui/ConsultaBase.h"

class QComboBox;

namespace zeko::accounting {

class frmConCTBETr : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBETr(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    void imprimeQuadro(reports::QuadroRelatorio& quadro) override;

private:
    bool verificaRegime();
    // The period against the validities; the refusal shown, the validity kept.
    bool verificaPeriodo();
    QString celula(int linha, int coluna) const;

    QComboBox* txtRegime = nullptr;
    QRadioButton* OptSaldo[2] = {nullptr, nullptr};
    QString regime_;
    QDate vigencia_;
    bool efetivoConsultado_ = true;
    QDate inicioConsultado_, fimConsultado_;
};

} // namespace zeko::accounting
