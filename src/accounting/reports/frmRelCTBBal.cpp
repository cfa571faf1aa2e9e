/*
 * Builds the report of the stored-balance window, relying on the shared base class to have checked
 * the fields before relatorio() reads them.
 */
#include "accounting/reports/frmRelCTBBal.h"

#include "common/Sessao.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBBal> registro("frmRelCTBBal");

frmRelCTBBal::frmRelCTBBal(QWidget* parent)
    : frmRelCTBBalComum(parent,
                        {"frmRelCTBBal", "7435", "Balancete", "Tipo ", {"Detalhado", "Resumido"}, false, true}) {}

reports::ExecucaoRelatorio::Relatorio frmRelCTBBal::relatorio() {
    const CriteriosBalancete c = criterios();
    const OpcoesBalancete o = opcoes();
    reports::ExecucaoRelatorio::Relatorio r;
    r.parametros = reports::ParametrosDaJanela(def_.nome, paginaInicial());
    r.legendaMenu = legendaMenu();
    r.cabecalho = CabecalhoBalanceteSaldos(o.resumido, c.inicio);
    // The body outlives this call, so it carries copies of criteria and options; the balances are
    // read from the database when it runs, not here.
    r.corpo = [c, o](reports::QuadroRelatorio& q) {
        ImprimeLinhas(q, MontaBalanceteSaldos(LeBalanceteSaldos(banco(), c), o));
    };
    return r;
}

} // namespace zeko::accounting
