#pragma once
// The accounting-account picker: lists the accounts of the request's plan (the
// caller's field "txtCódigoPlano") filtered by code, reduced code and description as
// typed ("%" and "_" are wildcards), shows their attributes and answers the
// account or reduced code, for the caller's field that the names of its window
// and of the field it was opened from call for.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Picker.h"
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmBuscaCC : public ui::FormBase, public ui::Picker {
    Q_OBJECT
public:
    explicit frmBuscaCC(QWidget* parent = nullptr);

    // Where a choice goes: the caller's field of that name (empty: the field
    // the picker was opened from) and the grid column it takes (0 account, 5 reduced code).
    struct Alvo {
        QString campo;
        int coluna;
    };
    static Alvo AlvoDaEscolha(const QString& janela, const QString& campo);

    void processa();

protected:
    void ativada() override;
    void showEvent(QShowEvent* evento) override;

private:
    void pesquisa();
    void clique();
    void escolhe();
    void mostraGrade();
    void cabeDicas();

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
