#pragma once
// "Razão Auxiliar (Importação)": the plan, the ranges (accounts, dates,
// applications, parties, documents, numbers, origins), the import state and
// the form of the printed auxiliary ledger of pending entries, and its print run.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/reports/RazaoAuxiliarImpresso.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBRau : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBRau(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosRau();
    CriteriosRazaoAuxiliarImpressao criterios() const;
    void imprimir();
    void limpar();

private:
    bool validaData(QLineEdit* campo, bool silencioso);
    void numeroInicial();

    QLineEdit *txtContaInicial, *txtContaFinal, *txtInicial, *txtFinal, *txtAplicacaoInicial,
        *txtAplicacaoFinal, *txtTipoEmpresaInicial, *txtTipoEmpresaFinal, *txtCodigoEmpresaInicial,
        *txtCodigoEmpresaFinal, *txtDocumentoInicial, *txtDocumentoFinal, *txtNumeroInicial, *txtNumeroFinal,
        *txtOrigemInicial, *txtOrigemFinal;
    QRadioButton* OptTipo[2];
    QRadioButton* OptEntre[2];
    QCheckBox *ChkAImp, *ChkImp;
    QButtonGroup *tipo_, *entre_;
};

} // namespace zeko::accounting
