#pragma once
// "Razão (Param. Diversos)": the plan, the grouping and its range, the account
// and date ranges and the layout of the printed ledger by miscellaneous
// parameters, and its print run.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/reports/RazaoParametrosImpresso.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBRap : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBRap(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosRap();
    CriteriosRazaoImpressoParametros criterios() const;
    void imprimir();
    void limpar();

private:
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    AgrupamentoRazao agrupamento() const;
    void escolheAgrupamento();

    QLineEdit *txtLoteInicial, *txtLoteFinal, *txtContaInicial, *txtContaFinal, *txtInicial,
        *txtFinal;
    QLabel* lblTipoRel;
    QRadioButton* OptTipoRel[5];
    QRadioButton* OptTipo[3];
    QButtonGroup *tipoRel_, *tipo_;
};

} // namespace zeko::accounting
