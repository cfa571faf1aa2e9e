#pragma once
// "Plano de Contas": the plan, the account range, the form, the attribute
// filters and the first page of the printed chart-of-accounts check, and its
// print run.
#include "accounting/chart/CampoPlano.h"
#include "accounting/reports/ConferenciaPlano.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FormBase.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBPla : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBPla(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosPlano();
    CriteriosConferenciaPlano criterios() const;
    int paginaInicial() const;
    void imprimir();
    void limpar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);
    bool validaPagina(bool silencioso);

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtContaInicial, *txtContaFinal, *TxtNumeroPagina;
    QRadioButton* OptTipo[2];
    QCheckBox* OptAtributo[9];
    QButtonGroup* tipo_;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
};

} // namespace zeko::accounting
