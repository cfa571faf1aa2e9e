/*
 * Registers the monthly summary window for entries to import and supplies its titles and menu
 * entry; the querying and printing are inherited, with the constructor's true selecting this
 * variant.
 */
#include "accounting/queries/frmConCTBGai.h"

#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBGai> registro("frmConCTBGai");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoResumoMensal("frmConCTBGai", "Resumo Mensal de Lançamentos (Importação)", "mnuConCtbGai", "7.3.4.1- Resumo Mensal (Imp.)", "7341");
}

} // namespace

frmConCTBGai::frmConCTBGai(QWidget* parent) : JanelaResumoLancamentos(parent, definicaoJanela(), true) {}

} // namespace zeko::accounting
