#pragma once
// "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber": stages
// the period's payables and receivables operations, their parties and the
// chart, and writes the IN86 files Forn, Clie, PJPF and PlaF, each with its
// listing.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

namespace zeko::taxfiles {

class frmArqFisFin : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmArqFisFin(QWidget* parent = nullptr);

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
