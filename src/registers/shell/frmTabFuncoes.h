#pragma once
// "Códigos de Funções do Sistema": the suite's menu functions (ZekoMenuSel), one
// row per function code of every program, as the authorisation windows offer
// them. The rows normally come from "Incluir/Atualizar Funções" of the about
// window; here an administrator adds, corrects and deletes them by hand.
// Deleting a function deletes its authorisations with it.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::registers {

class frmTabFuncoes : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabFuncoes(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    bool verificaCodigo();
    void entraCodigo();
    void voltaAoCodigo();
    void excluiFuncao();
    void navegaFuncao(bool anterior);
    void preencheGrade();
    void escolheLinhaGrade(int r);

    QLineEdit *txtCodigo, *txtDescricao, *txtNome, *txtModulo;
    QLabel *lblCodigo, *lblNota;
    ui::FlexGrid* grdconsulta;
    bool codigoRecusado_ = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(4)};
};

} // namespace zeko::registers
