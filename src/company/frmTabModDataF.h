#pragma once
// "Datas de Fechamento por Módulo": the closing date of the receivables,
// payables, bank movements and fixed-asset modules of one company, kept for the
// suite's financial modules. A satellite of the accounting parameters window.
// A module whose row another station removed is written again by "&Alterar",
// so the four rows are not held to what was loaded.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::company {

class frmTabModDataF : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabModDataF(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    struct Modulo {
        QString codigo;
        QLineEdit* campo;
        QLabel* rotulo;
        QString msgBranco, msgInvalida;
    };
    bool verificaData(int i);
    void carrega();

    ui::Satelite* satelite_;
    QList<Modulo> modulos_;
    QLineEdit *txtCodigo, *txtNome;
};

} // namespace zeko::company
