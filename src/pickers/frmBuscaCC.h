#pragma once
// The accounting-account picker: lists the accounts of the caller's plan (its
// field "txtCódigoPlano") filtered by code, reduced code and description as
// typed ("%" and "_" are wildcards), shows their attributes and hands the
// account or reduced code back into the caller's field that its window and
// focused field call for, followed by an Enter.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmBuscaCC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmBuscaCC(QWidget* parent = nullptr);

    // Where a choice goes: the caller's field of that name (empty: the focused
    // field itself) and the grid column it takes (0 account, 5 reduced code).
    struct Alvo {
        QString campo;
        int coluna;
    };
    static Alvo AlvoDaEscolha(const QString& janela, const QString& campoFocado);

    void processa();

protected:
    void ativada() override;
    void showEvent(QShowEvent* evento) override;

private:
    void pesquisa();
    void clique();
    void escolhe();
    void mostraGrade();

    QLineEdit* txtCodigo;
    QLineEdit* txtCodigoReduzido;
    QLineEdit* txtRazao;
    QRadioButton* OptionOrdenar[3];
    QPushButton* cmdConsultar;
    QPushButton* cmdFim;
    ui::FlexGrid* grdconsulta;
    ui::OrdemGrade ordem_{{}, true, true};
};

} // namespace zeko::pickers
