#pragma once
// "Diário": prints the journal of a plan over a range of entry dates, plain or
// as the company's next official book (LivroDiario.h).
#include "accounting/chart/CampoPlano.h"
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

class QCheckBox;

namespace zeko::accounting {

class frmRelCTBDia : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBDia(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    bool ValidaParametrosDiario();
    void cmdImprimir_Click();
    void executa();
    void imprime();
    void cmdLimpar_Click();
    void fimDaExecucao();

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtInicial, *txtFinal;
    QCheckBox* ChkTermo;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    bool executando_ = false; // a print run is on the stack
    bool fechar_ = false;     // closed during it
};

} // namespace zeko::accounting
