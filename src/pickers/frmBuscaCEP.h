#pragma once
// The postal-code picker: filters the postal codes by code, street, district,
// city and state (an exact value, or a pattern with "%" or "_"), and hands the
// chosen code to the caller's postal-code field ("txtCEPInicial",
// "txtCEPFinal" or "txtCEP", by the caller's focused field), followed by an Enter.
#include "pickers/PickerConsulta.h"

namespace zeko::pickers {

class frmBuscaCEP : public PickerConsulta {
    Q_OBJECT
public:
    explicit frmBuscaCEP(QWidget* parent = nullptr);

    // The caller's field that takes the choice, by the caller's focused field.
    static QString CampoDestino(const QString& campo);

protected:
    void pesquisa() override;
    void ordenaColuna(int coluna) override;
    void escolheLinha(int linha) override;

private:
    void ajustaLarguras();

    QLineEdit* txtCEP;
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtUF;
};

} // namespace zeko::pickers
