#pragma once
// "Cadastro de Plano de Contas" of the plan copy's destination company: the
// PLANO rows of the company typed in the copy window, opened by it when the
// destination plan does not exist. Closing writes the code back there.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabPlaPla : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabPlaPla(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QString empresa() const;
    QString plano() const;
    bool verificaCodigo();
    bool verificaMoeda();

    QLineEdit *txtCodigo, *txtDescricao, *txtMoeda;
    QLabel* lblCodigo;
    ui::Satelite* satelite_;
    bool exclusaoRecusada_ = false;
};

} // namespace zeko::accounting
