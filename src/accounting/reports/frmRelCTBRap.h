#pragma once
// "Razão (Param. Diversos)": the plan, the grouping and its range, the account
// and date ranges and the layout of the printed ledger by miscellaneous
// parameters, and its print run.
#include "accounting/chart/CampoPlano.h"
#include "accounting/reports/RazaoParametrosImpresso.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FormBase.h"

#include <memory>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBRap : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBRap(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosRap();
    CriteriosRazaoImpressoParametros criterios() const;
    void imprimir();
    void limpar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    AgrupamentoRazao agrupamento() const;
    void escolheAgrupamento();

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtLoteInicial, *txtLoteFinal, *txtContaInicial, *txtContaFinal, *txtInicial,
        *txtFinal;
    QLabel* lblTipoRel;
    QRadioButton* OptTipoRel[5];
    QRadioButton* OptTipo[3];
    QButtonGroup *tipoRel_, *tipo_;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
};

} // namespace zeko::accounting
