#pragma once
// The address fields the party register and the party's further addresses
// share, and what both do with them alike.
#include "common/ui/Cadastro.h"
#include "common/ui/FrmCadastro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QStringList>

#include <utility>

namespace zeko::registers {

// The windows with an address lay their fields out in two columns, side by side
// on row `linha` of `lay` and each kept at the top: the left one and the right one.
std::pair<QGridLayout*, QGridLayout*> ColunasDeCampos(QGridLayout* lay, int linha);

// A register window with the address fields "txtCEP", "txtEndereço", "txtNro",
// "txtComplemento", "txtBairro", "txtCidade" and the lists "txtEstado" and
// "txtPais". The window makes them (captions, hints and places are its own) and
// checks the postal code and the number its own way; the state and the country
// are checked by its `verificaEstado` and `verificaPais`.
class CadastroComEndereco : public ui::FrmCadastro {
public:
    using FrmCadastro::FrmCadastro;

protected:
    virtual bool verificaEstado() = 0;
    virtual bool verificaPais() = 0;

    // Enter: street to number, complement to district to city to state; the
    // state and the country checked on Enter and on a choice from their lists;
    // F2 in the postal code and in the city opens their lookups.
    void ligaEndereco();
    // The lists of states and countries; a failed read is thrown.
    void encheListasEndereco();
    // A known postal code's street, city, district and state (as the postal-code
    // check answers them).
    void preencheDoCep(const QStringList& endereco);
    // The register's buttons (both windows hold a party's rows) on row `linha`
    // of `lay`, across its two columns, and the comment line below them.
    void criaBotoesEmpresa(QGridLayout* lay, int linha);

    // The fields into an address (any record with these members).
    template <class Endereco>
    void leEndereco(Endereco& e) const {
        e.cep = ui::DigitosCampo(txtCEP);
        e.rua = txtEndereco->text();
        e.nro = txtNro->text();
        e.complemento = txtComplemento->text();
        e.bairro = txtBairro->text();
        e.cidade = txtCidade->text();
        e.estado = txtEstado->currentText();
        e.pais = txtPais->currentText();
    }
    template <class Endereco>
    void mostraEndereco(const Endereco& e) {
        txtCEP->setText(e.cep);
        txtEndereco->setText(e.rua);
        txtNro->setText(e.nro);
        txtComplemento->setText(e.complemento);
        txtBairro->setText(e.bairro);
        txtCidade->setText(e.cidade);
        txtEstado->setEditText(e.estado);
        txtPais->setEditText(e.pais);
    }

    QLineEdit *txtCEP = nullptr, *txtEndereco = nullptr, *txtNro = nullptr, *txtComplemento = nullptr,
              *txtBairro = nullptr, *txtCidade = nullptr;
    QComboBox *txtEstado = nullptr, *txtPais = nullptr;
};

} // namespace zeko::registers
