/*
 * Registers the monthly summary window for posted entries and supplies its titles and menu entry;
 * the behaviour is inherited, with the constructor's false selecting this variant.
 */
#include "accounting/queries/frmConCTBGal.h"

#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBGal> registro("frmConCTBGal");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoResumoMensal("frmConCTBGal", "Resumo Mensal de Lançamentos", "mnuConCtbGal", "7.3.4.2- Resumo Mensal", "7342");
}

} // namespace

frmConCTBGal::frmConCTBGal(QWidget* parent) : JanelaResumoLancamentos(parent, definicaoJanela(), false) {}

} // namespace zeko::accounting
