#pragma once
// What the party's credit and collection window and its payment data window
// share: the party they work on, read from the party register that opened
// them (labels "lbltxtTipo", "lbltxtCódigo", "lbltxtRazaoSocial"), the frame of
// its advance-payment account, the warnings of a save about that account, and
// "&Fim", which gives the party register its focus back on the window's button.
#include "common/ui/FrmCadastro.h"
#include "registers/parties/CreditoCobranca.h"

#include <functional>

class QGroupBox;

namespace zeko::registers {

class SateliteCredito : public ui::FrmCadastro {
protected:
    // `botao`: the party register's button that opens this window.
    SateliteCredito(QWidget* parent, const char* botao);

    // Row 0 of `lay`, across `colunas` columns: "Empresa" and the party.
    void criaParte(QGridLayout* lay, int colunas);
    // The frame "Banco/Agência/Conta de Adiantamento" with "Usa" and its three fields.
    QGroupBox* criaAdiantamento();

    // F2 on the bank, agency and account fields: the company's banks, the bank's
    // agencies, the agency's accounts; `banco` gives the bank code as typed.
    void ligaPickersBanco(QLineEdit* txtBanco, QLineEdit* txtAgencia, QLineEdit* txtConta,
                          std::function<QString()> banco);

    QString tipo() const;
    QString codigo() const;

    // The party's advance account into the frame; without the company's "AD"
    // default it warns (`avisa`) and shows none.
    void mostraContaAdiantamento(bool avisa);
    void limpaAdiantamento();
    // The warnings of what a save did to the advance account; true when the
    // missing default was told (the display after it then stays quiet).
    bool avisaConta(ContaAdiantamentoFeita feita);

    void fim() override;
    // A delete the database refuses.
    QString msgExclusaoRecusada() const override;

    ui::Satelite* satelite_;
    QLabel *lbltxtTipo = nullptr, *lbltxtCodigo = nullptr, *lbltxtRazaoSocial = nullptr;
    QCheckBox* chkAdiantamento = nullptr;
    QLineEdit *txtBancoAdt = nullptr, *txtAgenciaAdt = nullptr, *txtContaAdt = nullptr;

private:
    const char* botao_;
};

} // namespace zeko::registers
