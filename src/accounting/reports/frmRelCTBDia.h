#pragma once
// "Diário": prints the journal of a plan over a range of entry dates, plain or
// as the company's next official book (LivroDiario.h).
#include "accounting/reports/JanelaRelatorioContabil.h"

#include "common/ui/Controles.h"

class QCheckBox;

namespace zeko::accounting {

class frmRelCTBDia : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBDia(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    bool ValidaParametrosDiario();
    void cmdImprimir_Click();
    void executa();
    void imprime();
    void cmdLimpar_Click();
    void fimDaExecucao();

    QLineEdit *txtInicial, *txtFinal;
    QCheckBox* ChkTermo;
    bool executando_ = false; // a print run is on the stack
    bool fechar_ = false;     // closed during it
};

} // namespace zeko::accounting
