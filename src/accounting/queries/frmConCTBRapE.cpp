/*
 * Narrows the ledger query to the accounts of a chosen list, reusing the base window for the
 * ranges, reading and printing. The list field sits between the plan and the groupings, and its
 * code reaches the base query through the virtual listaContas(). verificaLista() checks the code
 * both when the field is confirmed and again during validation, ahead of the base checks.
 */
#include "accounting/queries/frmConCTBRapE.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/ListaContas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include "common/ui/Formulario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBRapE> registro("frmConCTBRapE");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoConsulta("frmConCTBRapE", "Razão (Param. Diversos)", "mnuConCtbRapE", "7.3.3.3- Razão (Param. Diversos) (Cons. Específica)", "7333");
}

} // namespace

frmConCTBRapE::frmConCTBRapE(QWidget* parent) : frmConCTBRap(parent, definicaoJanela(), true) {
    txtCodRelatorio = CriaCampoListaContas(this, painel(), [this] { verificaLista(); });
    // Slots the new field into the chain built by the base constructor, where the plan was
    // followed directly by the first grouping.
    setTabOrder(txtCodigoPlano, txtCodRelatorio);
    setTabOrder(txtCodRelatorio, OptTipoRel[0]);
}

QWidget* frmConCTBRapE::focoAposPlano() { return txtCodRelatorio; }

QString frmConCTBRapE::listaContas() const { return CodigoListaContas(txtCodRelatorio->text()); }

bool frmConCTBRapE::verificaLista() {
    const QString recusa = ConfereListaContas(this, txtCodRelatorio, plano(), erroRelatorio_);
    if (erroRelatorio_) return false;
    if (!recusa.isEmpty()) {
        // The flag is raised before the message appears, so if the focus changes around it cause
        // another check, that check already sees the error.
        erroRelatorio_ = true;
        return aviso(recusa, txtCodRelatorio);
    }
    if (!silencioso_) OptTipoRel[2]->setFocus();
    return true;
}

bool frmConCTBRapE::validaAposPlano() {
    // Keeps a successful check from moving the focus in the middle of validation. It is cleared
    // before the result is tested, so the early return cannot leave it set.
    silencioso_ = true;
    const bool aceita = verificaLista();
    silencioso_ = false;
    if (!aceita) return false;
    return frmConCTBRap::validaAposPlano();
}

void frmConCTBRapE::limpaOpcoes() {
    frmConCTBRap::limpaOpcoes();
    txtCodRelatorio->clear();
    setWindowTitle(LegendaConsulta(definicao().titulo));
}

// Prints the title of the chosen list in capitals, in place of the grouping and layout.
QString frmConCTBRapE::tituloImpressao() const {
    return Mostrado(ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text())).toUpper();
}

} // namespace zeko::accounting
