#pragma once
// The ledger's option buttons as criteria: the query window and the printed
// ledger lay out the same opening, detail, accounts and attribute choices.
#include "accounting/queries/LeitorRazao.h"

class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

struct BotoesRazao {
    QRadioButton* const (&saldo)[2];     // "Efetivo", "Calculado"
    QRadioButton* const (&tipo)[2];      // "Analítico", "Sintético"
    QRadioButton* const (&movimento)[3]; // with movement, every account, movement or balance
    QCheckBox* const (&atributos)[5];
};

// Writes the opening, detail, accounts and attributes the buttons mark into c.
void LeOpcoesRazao(CriteriosRazao& c, const BotoesRazao& b);

} // namespace zeko::accounting
