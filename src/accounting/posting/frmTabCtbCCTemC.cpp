/*
 * Writes the account stored in CCTipoEmp for a plan and party type into the parties of that type
 * within a code range. Plan and type are confirmed one after the other, with a red label as the
 * sign, and the update button comes on when the type is found under the plan. Going back to either
 * field switches the button off again. The button runs atualiza(), which validates everything once
 * more, calls AtualizaContasEmpresas and reports when no party was changed.
 */
#include "accounting/posting/frmTabCtbCCTemC.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/SateliteRegra.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

// frmTabCtbCCTem opens the window by this string, so both places have to change together.
static const RegisterForm<frmTabCtbCCTemC> registerFrmTabCtbCCTemC("frmTabCtbCCTemC");

namespace {
const QColor Vermelho(Qt::red);
} // namespace

frmTabCtbCCTemC::frmTabCtbCCTemC(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCCTemC");
    satelite_ = new Satelite(this, parent);
    setWindowTitle(QString::fromUtf8("Atualizar Conta Contábil em Empresas por Tipo de Empresa"));
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. ", .nomeRotulo = "lblCódigo"},
            {.nome = "txtTipoEmpresa", .rotulo = "Tipo Empresa", .largura = 1, .dica = "Informe um Tipo de Empresa. F2 - Consulta Tipos de Empresa ", .nomeRotulo = "lblTipoEmpresa"},
            {.nome = "txtCódigoEmpresaInicial", .rotulo = "Código", .largura = 5, .dica = "Informe o Código de Empresa inicial. F2 - Consulta Empresas"},
            {.nome = "txtCódigoEmpresaFinal", .rotulo = nullptr, .largura = 5, .dica = "Informe o Código de Empresa final. F2 - Consulta Empresas", .coluna = 2},
        });
    // The object names with accents also serve callers: frmTabCtbCCTem finds the plan field as
    // "txtCódigoPlano" to fill it in.
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtTipoEmpresa, "txtTipoEmpresa",
         &txtCodigoEmpresaInicial, "txtCódigoEmpresaInicial", &txtCodigoEmpresaFinal, "txtCódigoEmpresaFinal",
         &lblCodigo, "lblCódigo", &lblTipoEmpresa, "lblTipoEmpresa");
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lay->addWidget(txtDescricao, 0, 2);
    lay->addWidget(txtMoeda, 0, 3);
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");

    const BotoesSatelite b =
        CriaBotoesSatelite(
            this, lay, mc.linha, 4, "&Atualiza",
            "Atualizar Conta Contábil em Empresas por Tipo de Empresa.", [this] { atualiza(); },
            [this] { limpa(); });
    cmdIncluir = b.cmdIncluir;
    cmdLimpar = b.cmdLimpar;
    cmdFim = b.cmdFim;

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(false); });
    aoEnter(txtTipoEmpresa, [this] { return verificaTipo(false); });
    EncadeiaFaixa(this, txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, b);
    // Offers just the plans that have at least one type rule in this company, in line with
    // verificaPlano(), which checks the plan against the same table.
    aoF2(txtCodigoPlano, [this] {
        AbrePicker(txtCodigoPlano, "frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO P WHERE CODIGOEMP = ? "
                   "AND EXISTS (SELECT 1 FROM CCTipoEmp T WHERE T.CodigoEmp = P.CODIGOEMP "
                   "AND T.CODIGOPLANO = P.CODIGOPLANO) ORDER BY 1",
                   {sessao().EmpresaCodigo});
    });
    aoF2(txtTipoEmpresa, [this] {
        AbrePicker(txtTipoEmpresa, "frmGridAll", "Selecione um Tipo de Empresa",
                   "SELECT DISTINCT AEMPR_TIPO AS Codigo, ' ' AS Nome FROM SUPAEMPR ORDER BY 1");
    });
    for (QLineEdit* e : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) aoF2(e, [e] { AbrePicker(e, "frmBuscaCFT"); });
    // The signal reports focus changes in the whole application, so the handler reacts only to
    // these two fields. Passing this as the context ends the connection when the window is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        const QColor normal = palette().color(QPalette::ButtonText);
        if (agora == txtCodigoPlano) {
            cmdIncluir->setEnabled(false);
            DefineCorTexto(lblCodigo, normal);
        } else if (agora == txtTipoEmpresa) {
            cmdIncluir->setEnabled(false);
            DefineCorTexto(lblTipoEmpresa, normal);
            // Covers the user who reaches the type by mouse or Tab without pressing Enter on the
            // plan. The argument is true so that the check does not set the focus from within a
            // focus change.
            verificaPlano(true);
        }
    });
    // The button starts off and is switched on by verificaTipo() alone.
    cmdIncluir->setEnabled(false);
}

// Accepts a plan that has rows in CCTipoEmp and then turns the label red. With validacao false it
// also moves on to the type, as after Enter.
bool frmTabCtbCCTemC::verificaPlano(bool validacao) {
    if (!VerificaPlanoComRegras(
            txtCodigoPlano, txtDescricao, txtMoeda, "CCTipoEmp",
            QString::fromUtf8("Plano de Contas não cadastrado ou não possui informações para Tipos de Empresa"),
            txtCodigoPlano))
        return false;
    DefineCorTexto(lblCodigo, Vermelho);
    if (!validacao) txtTipoEmpresa->setFocus();
    return true;
}

// The type is valid when the company has an account for it under this plan, so a type without a
// rule is refused even if parties of that type exist. The plan field must hold its final value
// before this is called.
bool frmTabCtbCCTemC::verificaTipo(bool validacao) {
    if (txtTipoEmpresa->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido. Não pode estar em branco."), txtTipoEmpresa);
    // The shortened type goes back into the field, because the lookup here and the update later
    // both read it from there.
    txtTipoEmpresa->setText(SemAspas(txtTipoEmpresa->text()).left(1));
    try {
        if (!LeContaTipoEmpresa(sessao().EmpresaCodigo, txtCodigoPlano->text(), txtTipoEmpresa->text())) {
            // The button may still be on from a type confirmed earlier and must not remain usable
            // for one without an account.
            cmdIncluir->setEnabled(false);
            return Aviso(QString::fromUtf8("Tipo de Empresa não possui conta contábil associada ao plano informado."),
                         txtTipoEmpresa);
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    DefineCorTexto(lblTipoEmpresa, Vermelho);
    cmdIncluir->setEnabled(true);
    if (!validacao) txtCodigoEmpresaInicial->setFocus();
    return true;
}

// Normalizes the range first, then checks the plan before the type, since the type is looked up
// under the plan. The right to the type is asked last of the lookups, once the type is in its
// final one-character form.
bool frmTabCtbCCTemC::validaCamposAtualizacao() {
    for (QLineEdit* e : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) e->setText(CodigoEmpresaDigitado(e->text()));
    if (!verificaPlano(true) || !verificaTipo(true)) return false;
    // Every party of the type in the range gets the account, whoever set it.
    if (!Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, txtTipoEmpresa->text())))
        return Aviso(QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa"),
                     txtTipoEmpresa);
    // A text comparison, which relies on both codes having been brought to the same form above:
    // "00100" to "00020" is refused. Equal codes pass, despite the wording of the message, and
    // "00042" to "00042" covers one party.
    if (txtCodigoEmpresaInicial->text() > txtCodigoEmpresaFinal->text())
        return Aviso(QString::fromUtf8("Empresa inicial deve ser menor que final"), txtCodigoEmpresaInicial);
    return true;
}

void frmTabCtbCCTemC::atualiza() {
    // Carries the count from the write step to the closing step. Both lambdas hold a reference to
    // this local variable, so they must not outlive the call to ExecutaSatelite.
    int atualizadas = 0;
    ExecutaSatelite(
        this, cmdIncluir, cmdFim, [this] { return validaCamposAtualizacao(); },
        [this, &atualizadas] {
            atualizadas = AtualizaContasEmpresas(sessao().EmpresaCodigo, txtCodigoPlano->text(),
                                                 txtTipoEmpresa->text(), txtCodigoEmpresaInicial->text(),
                                                 txtCodigoEmpresaFinal->text());
            // Zero parties is still a completed run and not a failure; the next function tells the
            // user about it.
            return true;
        },
        [&atualizadas] {
            if (atualizadas == 0)
                Aviso(QString::fromUtf8("Não existem informações para os parâmetros informados."), nullptr);
        });
}

// Puts the window back to its opening state. The red labels must be reset here as well, because
// they stand for a plan and type that have just been cleared.
void frmTabCtbCCTemC::limpa() {
    cmdIncluir->setEnabled(false);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCodigo, normal);
    DefineCorTexto(lblTipoEmpresa, normal);
    txtCodigoPlano->clear();
    txtTipoEmpresa->clear();
    txtDescricao->clear();
    txtMoeda->clear();
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
