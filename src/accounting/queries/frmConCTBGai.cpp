#include "accounting/queries/frmConCTBGai.h"

#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBGai> registro("frmConCTBGai");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConCTBGai";
    d.titulo = QString::fromUtf8("Resumo Mensal de Lançamentos (Importação)");
    d.itemMenu = "mnuConCtbGai";
    d.legendaMenu = "7.3.4.1- Resumo Mensal (Imp.)";
    d.codigoAjuda = "7341";
    return DefinicaoResumoMensal(d);
}

} // namespace

frmConCTBGai::frmConCTBGai(QWidget* parent) : JanelaResumoLancamentos(parent, definicaoJanela(), true) {}

} // namespace zeko::accounting
