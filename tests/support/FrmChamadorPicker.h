#pragma once
// A calling window for the pickers' scenarios: code, cost-centre, account and
// date fields with F2 pickers and Enter checks, and buttons that open the
// change-log and text viewers. Registered under several names, because the
// account picker chooses its target by the caller's name.
#include "support/FrmChamador.h"

namespace zeko::test {

class FrmChamadorPicker : public FrmChamador {
    Q_OBJECT
public:
    explicit FrmChamadorPicker(QWidget* parent = nullptr);

private:
    bool verificaPlano();
    void abrePlanos();
    void abreCentros();
    void abreCalendario();
    void abreLog();
    void abreTexto();

    QLineEdit* txtCodigo;
    QLineEdit* txtCentro;
    QLineEdit* mskData;
    QLineEdit* txtParamEmpresa;
    QLabel* lblNome;
};

} // namespace zeko::test
