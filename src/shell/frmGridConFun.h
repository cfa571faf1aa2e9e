#pragma once
// "Consulta Funções": finds the suite's functions whose description holds a typed
// text, among those the user may use in the company, as a tree of menus and
// options; marks the running program's entries, prints the list and opens the
// chosen menu of the running program as a pop-up menu.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::shell {

class frmGridConFun : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmGridConFun(QWidget* parent = nullptr);

    // The LIKE pattern of a typed text: the user's own wildcards, else "contains".
    static QString Padrao(const QString& texto);

protected:
    void ativada() override;

private:
    void consultar();
    bool executaConsulta();
    void marcaModuloAtual();
    void abreMenu();
    void imprimir();
    void imprimeCabecalho(int pagina);
    void limpar();
    void reconsulta();

    QLineEdit* txtFuncaoInicial;
    QCheckBox* chkModuloAtual;
    QCheckBox* chkTodos;
    QLabel* lblCorAtual;
    QLabel* lblAtual;
    ui::FlexGrid* grdconsulta;
    QPushButton* cmdConsultar;
    QPushButton* cmdImprimir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* txtArqMatr;
    QLineEdit* txtArqMenu;
    bool limpando_ = false;
    double margem_ = 0;
};

} // namespace zeko::shell
