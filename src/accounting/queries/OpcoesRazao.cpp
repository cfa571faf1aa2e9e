/*
 * Turns the checked buttons of the ledger's options into criteria, the first choice of a radio
 * group being the fallback when no other is checked.
 */
#include "accounting/queries/OpcoesRazao.h"

#include <QCheckBox>
#include <QRadioButton>

namespace zeko::accounting {

// Writes saldo, detalhe, contas and atributos; whatever else the caller set in c is kept.
void LeOpcoesRazao(CriteriosRazao& c, const BotoesRazao& b) {
    c.saldo = b.saldo[1]->isChecked() ? SaldoInicial::Calculado : SaldoInicial::Efetivo;
    c.detalhe = b.tipo[1]->isChecked() ? DetalheRazao::Sintetico : DetalheRazao::Analitico;
    c.contas = b.movimento[1]->isChecked()   ? ContasRazao::Todas
               : b.movimento[2]->isChecked() ? ContasRazao::MovimentoOuSaldo
                                             : ContasRazao::MovimentoNoPeriodo;
    for (int i = 0; i < 5; ++i) c.atributos[i] = b.atributos[i]->isChecked();
}

} // namespace zeko::accounting
