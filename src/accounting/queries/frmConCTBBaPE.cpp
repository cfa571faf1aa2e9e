/*
 * Limits the monthly trial balance to the accounts of one registered list. The list field sits
 * between the plan and the first account; verificaLista() checks its code against the plan, on its
 * own and again within the validation, and executaConsulta() adds the code to the inherited
 * criteria.
 */
#include "accounting/queries/frmConCTBBaPE.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/ListaContas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaPE> registro("frmConCTBBaPE");

} // namespace

frmConCTBBaPE::frmConCTBBaPE(QWidget* parent) : frmConCTBBaP(parent, DefinicaoBalancete("frmConCTBBaPE", "Balancete de Verificação", "mnuConCtbBaPE", "7.3.3.7- Balancete de Verificação (Cons. Específica)", "7337", ui::ConsultaBase::Definicao::Periodo::Mes)) {
    txtCodRelatorio = CriaCampoListaContas(this, painel(), [this] { verificaLista(); });
    // The base constructor has already chained the tab order, so these two calls splice the new
    // field into it.
    setTabOrder(txtCodigoPlano, txtCodRelatorio);
    setTabOrder(txtCodRelatorio, txtContaInicial);
}

QWidget* frmConCTBBaPE::focoAposPlano() { return txtCodRelatorio; }

QString frmConCTBBaPE::listaLancamentos() const { return CodigoListaContas(txtCodRelatorio->text()); }

bool frmConCTBBaPE::verificaLista() {
    bool falhou = false;
    const QString recusa = ConfereListaContas(this, txtCodRelatorio, plano(), falhou);
    // A failed check ends here without a warning from this method; a refusal text is shown on the
    // field below.
    if (falhou) return false;
    if (!recusa.isEmpty()) return aviso(recusa, txtCodRelatorio);
    if (!silencioso_) txtContaInicial->setFocus();
    return true;
}

bool frmConCTBBaPE::validaOpcoes() {
    // Keeps verificaLista() from moving the focus to the first account while the query is being
    // validated.
    silencioso_ = true;
    const bool aceita = verificaLista();
    silencioso_ = false;
    return aceita && frmConCTBBaP::validaOpcoes();
}

ui::ResultadoConsulta frmConCTBBaPE::executaConsulta() {
    // criterios() is not virtual and knows no list, so the list code and the user are added here.
    CriteriosBalancete c = criterios();
    c.listaContas = CodigoListaContas(txtCodRelatorio->text());
    c.matricula = sessao().UsuarioMatricula;
    // Print and export only with lines.
    return resultado(LeBalancete(banco(), c), c, OptTipo[0]->isChecked(), false, false);
}

void frmConCTBBaPE::limpaOpcoes() {
    frmConCTBBaP::limpaOpcoes();
    txtCodRelatorio->clear();
    setWindowTitle(LegendaConsulta(definicao().titulo));
}

QString frmConCTBBaPE::tituloImpressao() const {
    return Mostrado(ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text())).toUpper();
}

} // namespace zeko::accounting
