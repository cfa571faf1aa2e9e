#pragma once
// The postal-code windows: the register "Cadastro de CEP" (frmTabCep) and the
// lookup window "Verificação de CEP" (frmTabCepHt) that the party register
// opens. Both check the code, the state and the city the same way, list the
// codes that share the first five digits, and fill their fields from the
// postal-code web service; only the register deletes, walks the codes and
// imports CEP.TXT.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::registers {

// A new party's postal code the table lacks: `janela` (frmTabCep from
// frmOutEnd, frmTabCepHt from frmTabCFT) opens for it, and the caller waits
// disabled until it closes and hands the code back into the caller's "txtCEP".
void AbreCepParaCadastro(ui::FormBase* chamador, const char* janela);

class JanelaCep : public ui::FrmCadastro {
    Q_OBJECT
public:
    JanelaCep(bool registro, QWidget* parent);

    bool verificaCep();
    bool verificaEstadoCidade();
    // "&Verificar": asks the web service and fills the fields (writes nothing).
    void verificaWeb();
    // "&Importar CEP": replaces the table with CEP.TXT of the print folder.
    void importa();

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    QString chaveNavegacao() override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void desabilitaBotoes();
    void entraCep();
    void carregaGrade();
    void escolheLinhaGrade(int r);

    bool registro_;
    QLineEdit *txtCEP, *txtEndereco, *txtTipoLogr, *txtComplemento, *txtBairro, *txtCidade, *xChamada;
    QComboBox* txtEstado;
    QLabel* lblCEP;
    QPushButton* cmdBusca; // "&Verificar": cmdVerificar in the register, cmdImportar in the lookup
    QPushButton* cmdImportar = nullptr;
    ui::FlexGrid* grdconsulta;
    bool cepInvalido_ = false;
    bool enterNoEstado_ = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(7)};
};

} // namespace zeko::registers
