/*
 * Builds the report of this trial balance window: parameters and heading are settled at once from
 * the fields, while the database is read later, when the print run of the base class calls the
 * body.
 */
#include "accounting/reports/frmRelCTBBaP.h"

#include "common/Sessao.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBBaP> registro("frmRelCTBBaP");

frmRelCTBBaP::frmRelCTBBaP(QWidget* parent)
    : frmRelCTBBalComum(parent, {"frmRelCTBBaP", "7434", "Balancete de Verificação", "Tipo ", {"Detalhado", "Resumido"}, true, true}) {}

reports::ExecucaoRelatorio::Relatorio frmRelCTBBaP::relatorio() {
    const CriteriosBalancete c = criterios();
    const OpcoesBalancete o = opcoes();
    reports::ExecucaoRelatorio::Relatorio r;
    r.parametros = reports::ParametrosDaJanela(def_.nome, paginaInicial());
    r.legendaMenu = legendaMenu();
    r.cabecalho = CabecalhoBalanceteVerificacao(o.resumido, c.inicio);
    // Criteria and options are captured by value because the locals are gone by the time the body
    // runs.
    r.corpo = [c, o](reports::QuadroRelatorio& q) {
        const auto linhas = LeBalancete(banco(), c);
        ImprimeLinhas(q, MontaBalanceteVerificacao(linhas, o, GruposComMovimento(banco(), c)));
    };
    return r;
}

} // namespace zeko::accounting
