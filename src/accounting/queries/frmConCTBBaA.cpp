/*
 * Turns the monthly trial balance into a yearly one by passing a definition with Periodo::Ano,
 * which the inherited criterios() and aposConsulta() act on.
 */
#include "accounting/queries/frmConCTBBaA.h"

#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaA> registro("frmConCTBBaA");

} // namespace

frmConCTBBaA::frmConCTBBaA(QWidget* parent) : frmConCTBBaP(parent, DefinicaoBalancete("frmConCTBBaA", "Balancete de Verificação - Anual", "mnuConCtbBaA", "7.3.3.6- Balancete de Verificação - Anual", "7336", ui::ConsultaBase::Definicao::Periodo::Ano)) {
    // Replaces the hint set by the base constructor.
    setDica(txtInicial, "Informe o ano");
}

} // namespace zeko::accounting
