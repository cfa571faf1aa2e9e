/*
 * Builds the monthly balance sheet on the shared window, which is created without opening balance
 * and attribute boxes. relatorio() prepares a body that reads the stored balances, and the
 * override of verificaDivergencia() narrows the closing check to two account groups.
 */
#include "accounting/reports/frmRelCTBBalPa.h"

#include "accounting/common/ModCTB.h"
#include "common/Sessao.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "common/MostraErro.h"

#include <QDateTime>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBBalPa> registro("frmRelCTBBalPa");

frmRelCTBBalPa::frmRelCTBBalPa(QWidget* parent)
    : frmRelCTBBalComum(parent, {"frmRelCTBBalPa", "745", "Balanço Patrimonial", "Opção", {"Verificação", "Mensal"}, false, false, true}) {}

reports::ExecucaoRelatorio::Relatorio frmRelCTBBalPa::relatorio() {
    const CriteriosBalancete c = criterios();
    const OpcoesBalancete o = opcoes();
    reports::ExecucaoRelatorio::Relatorio r;
    r.parametros = reports::ParametrosDaJanela(def_.nome, paginaInicial());
    r.legendaMenu = legendaMenu();
    r.cabecalho = CabecalhoBalancoMensal(o.resumido, c.inicio);
    // Legend and heading are copied into the body as well, since the printing routine takes them
    // as arguments and r is gone by then.
    r.corpo = [c, o, legenda = r.legendaMenu, cab = r.cabecalho](reports::QuadroRelatorio& q) {
        ImprimeBalancoMensal(q, MontaBalancoMensal(LeBalanceteSaldos(banco(), c), o), legenda,
                             sessao().EmpresaNome, QDateTime::currentDateTime(), cab);
    };
    return r;
}

// No attribute test is needed, as this window has no such boxes.
void frmRelCTBBalPa::verificaDivergencia() {
    const CriteriosBalancete c = criterios();
    avisaDivergencia(Mostrado(ObtemResultadoPeriodo("P", c.plano, c.inicio.toString("MMyyyy"), "1", "2")),
                     QString::fromUtf8("nos grupos de contas 1 e 2") + QChar(13));
}

} // namespace zeko::accounting
