#pragma once
// "Titulares da Empresa": the two holders of a company, each a person (CPF) or
// a legal entity (CNPJ), with the signer qualification code, e-mail and
// telephone, and whether the holder signs the digital bookkeeping, one of the
// signers marked the company's legal responsible. A satellite of the accounting
// parameters window.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::company {

class frmTabTitular : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabTitular(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    struct Slot {
        QLineEdit *nome, *cgc, *cpf, *qual, *email, *telefone;
        QLabel* descQual;
        QCheckBox* signatario;
        QCheckBox* respLegal; // the company's legal responsible in the digital book
    };
    bool verificaCNPJ(Slot& s);
    bool verificaCPF(Slot& s);
    bool verificaQualificacao(Slot& s, bool silenciosa);
    void carrega();
    void gravaSlot(const Slot& s, const QString& sequencia);

    ui::Satelite* satelite_;
    Slot slots_[2];
    QLineEdit *txtCodigo, *txtNome;
};

} // namespace zeko::company
