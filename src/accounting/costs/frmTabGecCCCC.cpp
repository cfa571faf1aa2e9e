/*
 * Takes a plan and an account range from the user and has the accounts linked to the cost
 * component in the read-only first field. The plan is checked by verificaPlano, when it is left
 * with Enter and again in validaCopia just before the copy. The Incluir button calls copia, which
 * hands validaCopia and the work to ExecutaSatelite; the work passes the field texts to
 * CopiaContasComponente and shows the number of records it returns. The default end code is set
 * both when the window is built and by limpa, and the range comparison relies on it.
 */
#include "accounting/costs/frmTabGecCCCC.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/costs/ComponentesCusto.h"
#include "accounting/posting/SateliteRegra.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

// A static object, so the class is registered under this name at program start without any
// explicit call.
static const RegisterForm<frmTabGecCCCC> registerFrmTabGecCCCC("frmTabGecCCCC");

namespace {
// As long as the account field is wide, and in the text comparison of validaCopia it sorts after
// any code of digits and capitals, so leaving it untouched leaves the range open at the end.
const QString ContaFinalPadrao = QStringLiteral("ZZZZZZZZZZ");
} // namespace

frmTabGecCCCC::frmTabGecCCCC(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabGecCCCC");
    satelite_ = new Satelite(this, parent);
    setWindowTitle(u("Copiar Contas por faixa para Componente de Custo"));
    auto* lay = new QGridLayout(this);
    const char* dicaPlano = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de "
                            "Contas para o Componente de Custo. ";
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigo", .rotulo = "Componente de Custo", .largura = 3, .tipo = TipoCampo::Leitura, .nomeRotulo = "lblCódigo"},
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = dicaPlano, .nomeRotulo = "Label1"},
            {.nome = "txtContaInicial", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta Contábil inicial. F2 - Consulta Contas.", .nomeRotulo = "Label2"},
            {.nome = "txtContaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Conta Contábil final. F2 - Consulta Contas.", .coluna = 2},
        });
    // Each member is found by the name given to MontaCampos above, so a name changed there must
    // change here too. "Label1" is the caption of the plan, which verificaPlano recolours.
    Liga(mc, &txtCodigo, "txtCódigo", &txtCodigoPlano, "txtCódigoPlano", &txtContaInicial, "txtContaInicial",
         &txtContaFinal, "txtContaFinal", &lblPlano, "Label1");
    // The component is not typed here; copia and the F3 list read it from this field as it stands.
    txtCodigo->setEnabled(false);
    lblDescCompCusto = CriaRotulo(this, "lblDescCompCusto");
    lay->addWidget(lblDescCompCusto, 0, 2, 1, 3);
    txtDescricao = CriaRotulo(this, "txtDescrição");
    lay->addWidget(txtDescricao, 1, 2, 1, 2);
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lay->addWidget(txtMoeda, 1, 4);
    txtContaFinal->setText(ContaFinalPadrao);

    const BotoesSatelite b = CriaBotoesSatelite(
        this, lay, mc.linha, 5, "&Incluir", "Copiar Contas por faixa para Componente de Custo.", [this] { copia(); },
        [this] { limpa(); });
    cmdIncluir = b.cmdIncluir;
    cmdLimpar = b.cmdLimpar;
    cmdFim = b.cmdFim;
    setTabOrder(txtCodigoPlano, txtContaInicial);
    setTabOrder(txtContaInicial, txtContaFinal);
    setTabOrder(txtContaFinal, cmdIncluir);

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(false); });
    EncadeiaFaixa(this, txtContaInicial, txtContaFinal, b);
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    // The lambda captures the pointer by value, so each field keeps its own target after the loop
    // ends.
    for (QLineEdit* e : {txtContaInicial, txtContaFinal}) aoF2(e, [e] { AbrePicker(e, "frmBuscaCC"); });
    txtCodigoPlano->setFocus();
}

// F3 is consumed on every control but opens the list only on the plan field; keys other than F1
// and F3 go on to the base form.
bool frmTabGecCCCC::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F1) return true; // no help of its own
    if (evento->key() == Qt::Key_F3) {
        if (controle == txtCodigoPlano)
            AbrePicker(controle, "frmGridAll", u("Selecione um Plano relacionado ao Componente de Custo "),
                       SqlPlanosDoComponente, {sessao().EmpresaCodigo, txtCodigo->text()});
        return true;
    }
    return FormBase::teclaPrevia(evento, controle);
}

// The caption goes back to the normal colour first, so it turns red only for an accepted plan.
// With validacao true the focus stays where it is, because the copy is about to run; with false it
// moves on to the first account.
bool frmTabGecCCCC::verificaPlano(bool validacao) {
    DefineCorTexto(lblPlano, palette().color(QPalette::ButtonText));
    const PlanoConferido v = VerificaPlano({txtCodigoPlano, txtDescricao, txtMoeda, u("Plano de Contas não cadastrado")},
                                           [this](const QString& msg) { Aviso(msg, txtCodigoPlano); });
    if (v != PlanoConferido::Aceito) return false;
    DefineCorTexto(lblPlano, QColor(Qt::red));
    if (!validacao) txtContaInicial->setFocus();
    return true;
}

bool frmTabGecCCCC::validaCopia() {
    for (QLineEdit* campo : {txtContaInicial, txtContaFinal}) ui::CodigoDoCampo<codigo::Conta>(campo);
    if (!verificaPlano(true)) return false;
    // Compares text, not numbers: "2" to "10" is refused because "2" sorts after "1". Equal codes
    // pass and give a range of one account.
    if (txtContaInicial->text() > txtContaFinal->text())
        return Aviso(u("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"),
                     txtContaInicial);
    return true;
}

void frmTabGecCCCC::copia() {
    ExecutaSatelite(
        this, cmdIncluir, cmdFim, [this] { return validaCopia(); }, [this] {
        // Runs after validaCopia, so the fields are read as the validation left them. A count of
        // zero is reported like any other.
        const long n = CopiaContasComponente(banco(), sessao().EmpresaCodigo, txtCodigo->text(),
                                             txtCodigoPlano->text(), txtContaInicial->text(), txtContaFinal->text(),
                                             HojeServidor(), sessao().UsuarioMatricula);
        msgBox(u("Processamento Efetuado. Registros incluídos: ") + QString::number(n), MsgButtons::Ok,
               MsgIcon::Information);
        return true; });
}

// The component stays, since the window keeps working for it. The end code returns to its default
// instead of blank, because a blank end sorts before any filled start and validaCopia would refuse
// it.
void frmTabGecCCCC::limpa() {
    for (QLineEdit* e : {txtCodigoPlano, txtContaInicial}) e->clear();
    txtDescricao->clear();
    txtMoeda->clear();
    txtContaFinal->setText(ContaFinalPadrao);
    cmdIncluir->setEnabled(true);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
