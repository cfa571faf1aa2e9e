#pragma once
// The change-log viewer of a register row: the SELECT of the caller's request
// (Datalog, Operacao, Original, Novo, CodigoMatricula, with the company code
// "Param" first when the log spans companies, marked "S" in txtParamEmpresa)
// listed newest first; a header click sorts, the "Data" column by time.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Picker.h"
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmGridLog : public ui::FormBase, public ui::Picker {
    Q_OBJECT
public:
    explicit frmGridLog(QWidget* parent = nullptr);

    // Fills the grid now when it has not been filled (what the focus of
    // "&Cancelar" does).
    void carregaGrade();
    bool gradePendente() const { return pendente_; }
    // The caption, the SELECT and whether it spans companies.
    void definePedido(const ui::PedidoPicker& pedido) override;

protected:
    void showEvent(QShowEvent* evento) override;

    // A log of other columns (another register's log viewer) fills and sorts
    // the grid its own way; the first-focus fill and the closing stay.
    virtual void preenche();
    virtual void clique();
    void carregada() { pendente_ = false; }

    ui::FlexGrid* grdconsulta;
    QPushButton* cmdFim;
    QLabel* lblMensagem;
    ui::OrdemGrade ordem_{{}, true, true};

private:
    void finaliza(bool empresa);

    QLineEdit* txtParamEmpresa;
    bool pendente_ = true;
};

} // namespace zeko::pickers
