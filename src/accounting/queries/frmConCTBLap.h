#pragma once
// "Lançamentos (Param. Diversos)": the entry lines of a plan grouped by unit,
// cost centre, application or document type, of the origins ticked; after
// each code its totals and those of the five account groups.
#include "accounting/queries/frmConCTBLanComum.h"

class QLabel;
class QRadioButton;

namespace zeko::accounting {

class frmConCTBLap : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBLap(QWidget* parent = nullptr);

    CriteriosPorParametro criterios() const;
    ParametroLancamento parametro() const;

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;

private:
    void aplicaParametro(bool foca);
    void abrePicker(QWidget* campo);
    QString descricaoCodigo(const QString& codigo) const;

    QRadioButton* OptTipo[2] = {nullptr, nullptr};
    QRadioButton* OptTipoRel[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* lblParametro = nullptr;
    QLineEdit* txtAplicacaoInicial = nullptr;
    QLineEdit* txtAplicacaoFinal = nullptr;
    OrigensMarcadas origens_;
    CriteriosPorParametro consultado_;
    QString origensConsultadas_;
};

} // namespace zeko::accounting
