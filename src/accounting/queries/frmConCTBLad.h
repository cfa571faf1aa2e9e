#pragma once
// "Lançamentos por Data/Matrícula": the entry lines of a plan by one of four
// dates (entry, reference, creation, last change) and the user of that date,
// with origins and batch status; every row shows the four dates with their
// users. Sorts on a header click; a double-click shows the entry's history.
#include "accounting/queries/frmConCTBLanComum.h"

class QLabel;
class QRadioButton;

namespace zeko::accounting {

class frmConCTBLad : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBLad(QWidget* parent = nullptr);

    CriteriosPorDataUsuario criterios() const;
    TipoDataLancamento tipoData() const;
    // The history pop-up of a grid row (row 1 on).
    void mostraHistoricos(int linha);

protected:
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposContas() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    QStringList linhasImpressas(int linha) override;

private:
    void escolheTipo();
    bool verificaOrigens();
    bool verificaStatus();
    void refazConsulta();

    QRadioButton* OptTipoRel[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* lblParametro = nullptr;
    QLineEdit* txtMatriculaInicial = nullptr;
    QLineEdit* txtMatriculaFinal = nullptr;
    OrigensMarcadas origens_;
    QCheckBox* ChkEfetivar[2] = {nullptr, nullptr};
    CriteriosPorDataUsuario consultado_;
    QString origensConsultadas_;
    QStringList titulos_;
    bool limpando_ = false;
};

} // namespace zeko::accounting
