#pragma once
#include "common/ui/Controles.h"
// The batch's grid and the "Lançamentos " panel beneath it, as the windows that
// build a batch from other data show them: count, debit and credit with their
// differences from the declared figures.
class QColor;

namespace zeko::accounting {

struct TotaisLote;

struct PainelTotaisLote {
    ui::FlexGrid* grade;
    QLabel *linhas, *debito, *credito;                            // txtLinhasDigitadas, txtDébito, txtCrédito
    QLabel *diferencaLinhas, *diferencaDebito, *diferencaCredito; // txtDiferença...

    // The figures, a difference below the declared one painted in `realce`.
    void mostra(const TotaisLote& t, const QColor& realce) const;
    void limpa() const;
};

// From row `linha` of a six-column layout; `linha` ends on the row after them.
PainelTotaisLote MontaPainelTotaisLote(QWidget* janela, QGridLayout* lay, int& linha);

} // namespace zeko::accounting
