#include "accounting/queries/frmConCTBGal.h"

#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBGal> registro("frmConCTBGal");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConCTBGal";
    d.titulo = QString::fromUtf8("Resumo Mensal de Lançamentos");
    d.itemMenu = "mnuConCtbGal";
    d.legendaMenu = "7.3.4.2- Resumo Mensal";
    d.codigoAjuda = "7342";
    return DefinicaoResumoMensal(d);
}

} // namespace

frmConCTBGal::frmConCTBGal(QWidget* parent) : JanelaResumoLancamentos(parent, definicaoJanela(), false) {}

} // namespace zeko::accounting
