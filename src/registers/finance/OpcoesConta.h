#pragma once
// The frame of the windows that keep settings of one bank account (its boleto
// options, its EDI settings): opened by the bank window's account tab, which
// stays disabled meanwhile; the account's codes shown on top ("Banco",
// "Agência", "Conta", taken from the bank window's fields); the row of CONTA
// of those codes. They only change an existing row: "&Alterar",
// "&Limpar" and "&Fim"; "&Alterar" writes only while the row still holds what
// was shown.
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"

class QGridLayout;
class QLabel;

namespace zeko::db {
class Recordset;
}

namespace zeko::registers {

class OpcoesConta : public ui::FrmParametro {
public:
    OpcoesConta(QWidget* parent, const char* nome, const char* titulo);

protected:
    // The codes on row 0 of `lay`; returns the next row.
    int criaCabecalho(QGridLayout* lay);
    // The buttons and the comment line from row `linha` on, across `colunas`.
    void criaRodape(QGridLayout* lay, int linha, int colunas, const char* dicaAlterar);

    // The account's row (empty when there is none).
    db::Recordset leConta() const;
    // The key of the row written: company and the codes shown.
    db::Params chave() const override;
    // A row was read: kept to compare at "&Alterar".
    void guardaLida() { guardaCarregada(); }
    void mostraAtual() override { CarregaParametros(); }
    // "&Limpar": the row as stored again.
    void limpa() override;

    ui::Satelite satelite_;
    QLabel *txtBanco = nullptr, *txtAgencia = nullptr, *txtConta = nullptr;
};

} // namespace zeko::registers
