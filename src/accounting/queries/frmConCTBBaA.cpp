#include "accounting/queries/frmConCTBBaA.h"

#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaA> registro("frmConCTBBaA");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConCTBBaA";
    d.titulo = QString::fromUtf8("Balancete de Verificação - Anual");
    d.itemMenu = "mnuConCtbBaA";
    d.legendaMenu = QString::fromUtf8("7.3.3.6- Balancete de Verificação - Anual");
    d.codigoAjuda = "7336";
    d.periodo = ui::ConsultaBase::Definicao::Periodo::Ano;
    d.rotuloDatas = "Ano";
    d.legendaConsultar = "&Consulta";
    d.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
    return d;
}

} // namespace

frmConCTBBaA::frmConCTBBaA(QWidget* parent) : frmConCTBBaP(parent, definicaoJanela()) {
    setDica(txtInicial, "Informe o ano");
}

} // namespace zeko::accounting
