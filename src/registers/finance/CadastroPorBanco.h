#pragma once
// A register of one row per bank of the company (web-service data, the bank's
// party): the bank field is its key. Entering it disables the record buttons
// and turns its label back to normal; Enter makes the code three digits, looks
// the bank up, reads the row (shown outside a save), turns the label red and
// moves on. F2 lists the company's banks, F3 those that already have a row.
// Every save ends in "&Limpar".
#include "common/ui/FrmCadastro.h"

namespace zeko::registers {

class CadastroPorBanco : public ui::FrmCadastro {
public:
    CadastroPorBanco(QWidget* parent, const char* nome, const char* funcao, const QString& titulo,
                     const QString& tabela);

protected:
    // The bank field and its labels as built, and the field the focus goes to
    // after a confirmed bank.
    void ligaBanco(QLineEdit* banco, QLabel* rotulo, QLabel* nome, QWidget* proximo);
    bool verificaBanco();
    // Empties the bank and its name; the focus back to the bank.
    void limpaBanco();
    // Each time the bank field takes the focus (after the buttons are disabled).
    virtual void entrouBanco() {}
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

    QLineEdit* txtBanco = nullptr;
    QLabel *lblBanco = nullptr, *lblNomeBanco = nullptr;

private:
    QString tabela_;
    QWidget* proximo_ = nullptr;
};

} // namespace zeko::registers
