#pragma once
// "Gera Arquivo da Receita de Lançamentos Contábeis": stages the period's
// ledger and writes the IN86 accounting files (entries, balances, chart, cost
// centres), each with its listing.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

namespace zeko::taxfiles {

class frmArqFisCon : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmArqFisCon(QWidget* parent = nullptr);

private:
    bool confereInicial(bool silencioso);
    bool confereFinal(bool silencioso);
    bool ValidaParametros();
    void cmdIncluir_Click();
    void cmdLimpar_Click();
    void gera();

    QLineEdit *txtInicial, *txtFinal, *txtArqLog;
    QPushButton *cmdbArqLog, *cmdIncluir, *cmdLimpar, *cmdFim;
    QLabel* lblComentarioProc;
};

} // namespace zeko::taxfiles
