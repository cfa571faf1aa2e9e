#pragma once
// "Gera Arquivo da Receita Prev. de Lançamentos Contábeis (MANAD)": stages the
// period's ledger and writes the MANAD file with the company's CEI and NIT, the
// file's purpose, the centralisation indicator, the accountant and the
// technical firm of the party register.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

class QComboBox;
class QRadioButton;

namespace zeko::taxfiles {

class frmArqFisMANAD : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmArqFisMANAD(QWidget* parent = nullptr);

private:
    struct Parte {
        QComboBox* tipo;
        QLineEdit* codigo;
        QLabel* nome;
        QLineEdit* inicio;
        QLineEdit* fim;
    };
    bool confereNumero(QLineEdit* campo, int largura, const char* msg);
    bool confereTipo(const Parte& p);
    bool confereCodigo(const Parte& p);
    bool ValidaParametros();
    void cmdIncluir_Click();
    void cmdLimpar_Click();
    void gera();

    QLineEdit *txtInicial, *txtFinal, *txtArqLog, *txtCEI, *txtNIT;
    Parte contador_{}, tecnico_{};
    QRadioButton* OptTipoPlanoRef[3] = {};
    QRadioButton* OptTipoRel[3] = {};
    QPushButton *cmdbArqLog, *cmdIncluir, *cmdLimpar, *cmdFim;
    QLabel* lblComentarioProc;
};

} // namespace zeko::taxfiles
