#pragma once
// "Datas de Fechamento por Módulo": the closing date of the receivables,
// payables, bank movements and fixed-asset modules of one company, kept for the
// suite's financial modules. A satellite of the accounting parameters window.
#include "common/ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::company {

class Satelite;

class frmTabModDataF : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabModDataF(QWidget* parent = nullptr);

private:
    struct Modulo {
        QString codigo;
        QLineEdit* campo;
        QLabel* rotulo;
        QString msgBranco, msgInvalida;
    };
    bool verificaData(int i);
    void carrega();
    bool valida();
    void grava();
    void exclui();
    void limpar();

    Satelite* satelite_;
    bool validando_ = false;
    QList<Modulo> modulos_;
    QLineEdit *txtCodigo, *txtNome;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::company
