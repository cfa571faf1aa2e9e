#include "accounting/queries/frmConCTBBaA.h"

#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaA> registro("frmConCTBBaA");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoBalancete("frmConCTBBaA", "Balancete de Verificação - Anual", "mnuConCtbBaA", "7.3.3.6- Balancete de Verificação - Anual", "7336", ui::ConsultaBase::Definicao::Periodo::Ano);
}

} // namespace

frmConCTBBaA::frmConCTBBaA(QWidget* parent) : frmConCTBBaP(parent, definicaoJanela()) {
    setDica(txtInicial, "Informe o ano");
}

} // namespace zeko::accounting
