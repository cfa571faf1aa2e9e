#pragma once
// "Razão Auxiliar (Importação)": the plan, the ranges (accounts, dates,
// applications, parties, documents, numbers, origins), the import state and
// the form of the printed auxiliary ledger of pending entries, and its print run.
#include "accounting/chart/CampoPlano.h"
#include "accounting/reports/RazaoAuxiliarImpresso.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FormBase.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBRau : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBRau(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosRau();
    CriteriosRazaoAuxiliarImpressao criterios() const;
    void imprimir();
    void limpar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);
    bool validaData(QLineEdit* campo, bool silencioso);
    void numeroInicial();

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtContaInicial, *txtContaFinal, *txtInicial, *txtFinal, *txtAplicacaoInicial,
        *txtAplicacaoFinal, *txtTipoEmpresaInicial, *txtTipoEmpresaFinal, *txtCodigoEmpresaInicial,
        *txtCodigoEmpresaFinal, *txtDocumentoInicial, *txtDocumentoFinal, *txtNumeroInicial, *txtNumeroFinal,
        *txtOrigemInicial, *txtOrigemFinal;
    QRadioButton* OptTipo[2];
    QRadioButton* OptEntre[2];
    QCheckBox *ChkAImp, *ChkImp;
    QButtonGroup *tipo_, *entre_;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
};

} // namespace zeko::accounting
