#pragma once
// "Titulares da Empresa": the two holders of a company, each a person (CPF) or
// a legal entity (CNPJ), with the signer qualification code and whether the
// holder signs the digital bookkeeping. A satellite of the accounting
// parameters window.
#include "common/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::company {

class Satelite;

class frmTabTitular : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabTitular(QWidget* parent = nullptr);

private:
    struct Slot {
        QLineEdit *nome, *cgc, *cpf, *qual, *email;
        QLabel* descQual;
        QCheckBox* signatario;
    };
    bool verificaCNPJ(Slot& s);
    bool verificaCPF(Slot& s);
    bool verificaQualificacao(Slot& s, bool silenciosa);
    bool valida();
    void carrega();
    void inclui();
    void altera();
    void exclui();
    void limpar();
    void gravaSlot(const Slot& s, const QString& sequencia);

    Satelite* satelite_;
    bool validando_ = false;
    Slot slots_[2];
    QLineEdit *txtCodigo, *txtNome;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::company
