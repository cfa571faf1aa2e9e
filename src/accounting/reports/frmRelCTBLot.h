#pragma once
// "Conferência de Lotes": the plan, the batch range and the form of the
// printed journal-batch check, and its print run.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/reports/ConferenciaLote.h"

class QButtonGroup;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBLot : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBLot(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosLote();
    CriteriosConferenciaLote criterios() const;
    void imprimir();
    void limpar();

private:
    QLineEdit *txtLoteInicial, *txtLoteFinal;
    QRadioButton* OptTipo[2];
    QButtonGroup* tipo_;
};

} // namespace zeko::accounting
