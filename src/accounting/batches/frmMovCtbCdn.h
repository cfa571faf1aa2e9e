#pragma once
// "Consistência de Saldos por Documento/Número": the documents and numbers of
// one batch whose debits and credits differ, listed as soon as the window opens
// (the batch registers hand company, plan and batch over in the hidden fields
// xCodigoEmp, xCodigoPlano and xCodigoLote), printed and exported.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCtbCdn : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCtbCdn(QWidget* parent = nullptr);
    ~frmMovCtbCdn() override;

    void consultar();
    void imprimir();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ordena();

    ui::OrdemGrade ordem_{{}, true};
    bool encerrando_ = false; // being destroyed: the button's focus runs no query  // the query ran since the window was shown
    QLineEdit *xCodigoEmp, *xCodigoPlano, *xCodigoLote;
    QPushButton *cmdConsultar, *cmdImprimir, *cmdGeraArq, *cmdFim;
    ui::FlexGrid* grdconsulta;
};

} // namespace zeko::accounting
