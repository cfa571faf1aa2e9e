#pragma once
// "Conferência de Lotes": the plan, the batch range and the form of the
// printed journal-batch check, and its print run.
#include "accounting/chart/CampoPlano.h"
#include "accounting/reports/ConferenciaLote.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FormBase.h"

#include <memory>

class QButtonGroup;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBLot : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBLot(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosLote();
    CriteriosConferenciaLote criterios() const;
    void imprimir();
    void limpar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtLoteInicial, *txtLoteFinal;
    QRadioButton* OptTipo[2];
    QButtonGroup* tipo_;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
};

} // namespace zeko::accounting
