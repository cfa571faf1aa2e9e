/*
 * Carries the account templates of a plan's families into item records, for a range of families
 * and a range of items typed by the user. One window serves sales and materials: the hidden
 * lblTelaChamada holds the marker that recebe stores, and vendas and definicao read it on each
 * call to choose tables, messages and tips. recebe therefore has to run before the fields are
 * used, or the window works on materials. Enter walks through the fields to the update button, and
 * atualiza has validaFaixasAtualizacao check the plan and both ranges before AtualizaContasItens
 * receives them.
 */
#include "accounting/posting/frmTabCtbCCFamC.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/SateliteRegra.h"
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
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

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCCFamC> registerFrmTabCtbCCFamC("frmTabCtbCCFamC");

namespace {
const QColor Vermelho(Qt::red);
} // namespace

frmTabCtbCCFamC::frmTabCtbCCFamC(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCCFamC");
    satelite_ = new Satelite(this, parent);
    setWindowTitle(QString::fromUtf8("Atualizar Contas Contábeis em Produtos por Família"));
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. ", .nomeRotulo = "lblCódigo"},
            {.nome = "txtFamiliaInicial", .rotulo = "Família", .largura = 10, .dica = "Informe o Código da Família inicial. F2 - Consulta Famílias.", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblFamilia"},
            {.nome = "txtFamiliaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Família final. F2 - Consulta Famílias.", .tipo = TipoCampo::Codigo, .coluna = 2},
            {.nome = "txtProdutoInicial", .rotulo = "Produto", .largura = 16, .tipo = TipoCampo::Codigo, .nomeRotulo = "lblProduto"},
            {.nome = "txtProdutoFinal", .rotulo = nullptr, .largura = 16, .tipo = TipoCampo::Codigo, .coluna = 2},
        });
    // Members are matched to the created widgets by name, accents included. They hold no usable
    // pointer before this call, so whatever touches them has to come after it.
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtFamiliaInicial, "txtFamiliaInicial",
         &txtFamiliaFinal, "txtFamiliaFinal", &txtProdutoInicial, "txtProdutoInicial",
         &txtProdutoFinal, "txtProdutoFinal", &lblCodigo, "lblCódigo", &lblFamilia, "lblFamilia",
         &lblProduto, "lblProduto");
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lblTelaChamada = CriaRotulo(this, "lblTelaChamada", "TelaChamada");
    lblTelaChamada->setVisible(false);
    lay->addWidget(txtDescricao, 0, 2);
    lay->addWidget(txtMoeda, 0, 3);
    // Ten and sixteen Z fill the widths of the two final fields and serve as default upper ends,
    // paired with empty initial fields. limpa restores the same values, so both places have to
    // change together.
    txtFamiliaFinal->setText(QString(10, 'Z'));
    txtProdutoFinal->setText(QString(16, 'Z'));

    const BotoesSatelite b =
        CriaBotoesSatelite(
            this, lay, mc.linha, 4, "&Atualiza", "", [this] { atualiza(); }, [this] { limpa(); });
    cmdIncluir = b.cmdIncluir;
    cmdLimpar = b.cmdLimpar;
    cmdFim = b.cmdFim;

    aoEnter(txtCodigoPlano, [this] { return validaPlanoAtualizacao(false); });
    const QList<QLineEdit*> cadeia{txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal};
    // Four fields give three links: 0 to 1, 1 to 2 and 2 to 3. The last field has its own handler
    // below because it goes on to a button. proximo is captured by value, since the variable ends
    // with each pass.
    for (int i = 0; i + 1 < cadeia.size(); ++i) {
        QLineEdit* proximo = cadeia[i + 1];
        aoEnter(cadeia[i], [proximo] {
            proximo->setFocus();
            return true;
        });
    }
    aoEnter(txtProdutoFinal, [this] {
        FocaPrimeiroHabilitado({cmdIncluir, cmdFim});
        return true;
    });
    aoF2(txtCodigoPlano, [this] {
        // Looked up when F2 is pressed, not when the handler is installed: the constructor runs
        // before recebe, so a definition taken there would be the materials one. The table name is
        // joined into the SQL because a placeholder can stand for a value but not for an
        // identifier.
        const DefinicaoFamilia& d = definicao();
        AbrePicker(txtCodigoPlano, "frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO P WHERE CodigoEmp = ? AND EXISTS "
                   "(SELECT 1 FROM " +
                       d.tabela + " F WHERE F.CodigoEmp = P.CODIGOEMP AND F.CODIGOPLANO = P.CODIGOPLANO) "
                                  "ORDER BY 1",
                   {sessao().EmpresaCodigo});
    });
    for (QLineEdit* e : {txtFamiliaInicial, txtFamiliaFinal})
        aoF2(e, [this, e] {
            const DefinicaoFamilia& d = definicao();
            AbrePicker(e, "frmGridAll",
                       vendas() ? QString::fromUtf8("Selecione uma Família de Vendas")
                                : QString::fromUtf8("Selecione uma Família de Materiais"),
                       "SELECT " + d.codigoFamilia + " AS Codigo, " + d.descricaoFamilia + " AS Nome FROM " +
                           d.familias + " G WHERE EXISTS (SELECT 1 FROM " + d.tabela +
                           " F WHERE F.CodigoEmp = ? AND F.CODIGOPLANO = ? AND F.CodigoFam = G." + d.codigoFamilia +
                           ") ORDER BY 1",
                       {sessao().EmpresaCodigo, txtCodigoPlano->text()});
        });
    for (QLineEdit* e : {txtProdutoInicial, txtProdutoFinal})
        aoF2(e, [this, e] {
            // A sales item reaches its family through VNDADFIT, while a materials item carries it
            // in its own AITCD_COMMC_CODE, hence two query shapes. The rule tables are written out
            // here, so a change in definicao does not reach these lists.
            const QString sql =
                vendas() ? "SELECT AITCD_COD_ITEM AS Codigo, AITCD_DESCRICAO AS Nome FROM ENGAITCD WHERE EXISTS "
                           "(SELECT 1 FROM CCFamiliaV F, VNDADFIT V WHERE F.CodigoEmp = ? AND F.CODIGOPLANO = ? "
                           "AND F.CodigoFam = V.ADFIT_FAM_VENDA AND V.ADFIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "
                           "ORDER BY 1"
                         : "SELECT AITCD_COD_ITEM AS Codigo, AITCD_DESCRICAO AS Nome FROM ENGAITCD WHERE EXISTS "
                           "(SELECT 1 FROM CCFamiliaM F WHERE F.CodigoEmp = ? AND F.CODIGOPLANO = ? "
                           "AND F.CodigoFam = ENGAITCD.AITCD_COMMC_CODE) ORDER BY 1";
            AbrePicker(e, "frmGridAll", "Selecione um Produto", sql, {sessao().EmpresaCodigo, txtCodigoPlano->text()});
        });
    // The signal covers the whole application; passing this as context ends the connection with
    // the window. Going back to the plan takes away the red of a checked plan. Reaching the first
    // family field by mouse or Tab checks the plan as Enter does, but without moving the focus
    // from inside a focus handler.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoPlano) DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        else if (agora == txtFamiliaInicial) validaPlanoAtualizacao(true);
    });
    defineDicas();
}

// An exact, case-sensitive match: any text other than CCFav, the initial one included, means
// materials.
bool frmTabCtbCCFamC::vendas() const { return lblTelaChamada->text() == "CCFav"; }

const DefinicaoFamilia& frmTabCtbCCFamC::definicao() const { return vendas() ? FamiliaVendas() : FamiliaMateriais(); }

void frmTabCtbCCFamC::recebe(const QString& plano, const QString& rotuloFamilia, const QString& rotuloProduto,
                             const QString& marcador) {
    // Setting the text does not check the plan; that happens when the focus reaches the first
    // family field or when the update starts.
    txtCodigoPlano->setText(plano);
    lblFamilia->setText(rotuloFamilia);
    lblProduto->setText(rotuloProduto);
    lblTelaChamada->setText(marcador);
    defineDicas();
}

void frmTabCtbCCFamC::defineDicas() {
    const bool v = vendas();
    setDica(cmdIncluir, v ? QString::fromUtf8("Atualizar Contas Contábeis em Produtos por Família de Vendas.")
                          : QString::fromUtf8("Atualizar Contas Contábeis em Itens por Família de Materiais."));
    setDica(txtProdutoInicial, v ? QString::fromUtf8("Informe o Código do Produto inicial. F2 - Consulta Produtos.")
                                 : QString::fromUtf8("Informe o Código do Item inicial. F2 - Consulta Códigos de "
                                                     "Itens."));
    setDica(txtProdutoFinal, v ? QString::fromUtf8("Informe o Código do Produto final. F2 - Consulta Produtos.")
                               : QString::fromUtf8("Informe o Código do Item final. F2 - Consulta Códigos de Itens."));
}

// Checks the plan against the rule table of the current mode and paints its caption red once it
// passes. silencioso leaves out just the focus move; the check and the message given to it are the
// same either way.
bool frmTabCtbCCFamC::validaPlanoAtualizacao(bool silencioso) {
    if (!VerificaPlanoComRegras(txtCodigoPlano, txtDescricao, txtMoeda, definicao().tabela,
                                vendas() ? QString::fromUtf8("Plano de Contas não cadastrado ou não possui "
                                                             "informações para Família de Vendas")
                                         : QString::fromUtf8("Plano de Contas não cadastrado ou não possui "
                                                             "informações para Família de Materiais"),
                                nullptr))
        return false;
    DefineCorTexto(lblCodigo, Vermelho);
    if (!silencioso) txtFamiliaInicial->setFocus();
    return true;
}

bool frmTabCtbCCFamC::validaFaixasAtualizacao() {
    // The codes pass through TextoDoCodigo before the ranges are compared. The plan, the families
    // and the products follow in that order, and the first failure ends the check.
    for (QLineEdit* e : {txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal}) TextoDoCodigo(e);
    if (!validaPlanoAtualizacao(true)) return false;
    if (!FaixaEmOrdem(txtFamiliaInicial->text(), txtFamiliaFinal->text()))
        return Aviso(QString::fromUtf8("O Código da Família inicial deverá ser menor ou igual a final. Verifique e "
                                       "corrija"),
                     txtFamiliaFinal);
    if (!FaixaEmOrdem(txtProdutoInicial->text(), txtProdutoFinal->text()))
        return Aviso(vendas() ? QString::fromUtf8("O Código do produto inicial deverá ser menor ou igual a final. "
                                                  "Verifique e corrija")
                              : QString::fromUtf8("O Código do item inicial deverá ser menor ou igual a final. "
                                                  "Verifique e corrija"),
                     txtProdutoFinal);
    return true;
}

void frmTabCtbCCFamC::atualiza() {
    // The work and the closing step share this through a reference, so ExecutaSatelite has to
    // finish both before it returns and r goes away.
    ResultadoAtualizacaoItens r;
    ExecutaSatelite(
        this, cmdIncluir, cmdFim, [this] { return validaFaixasAtualizacao(); },
        [this, &r] {
            // The values are matched by position: company, plan, family from and to, product from
            // and to, user. Swapping two texts would still compile. The clock goes in as a
            // function, so the callee chooses when to ask for the server time.
            AtualizaContasItens(
                definicao(),
                {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtFamiliaInicial->text(),
                 txtFamiliaFinal->text(), txtProdutoInicial->text(), txtProdutoFinal->text(),
                 sessao().UsuarioMatricula},
                [] { return ObtemDataHoraServidor(); }, r);
            return true;
        },
        [&r] {
            if (r.itens == 0) Aviso(QString::fromUtf8("Não existem informações para os parâmetros informados."), nullptr);
        });
}

// Puts back the constructor's ranges, empty to Z. The plan, the captions and the marker stay, so
// the next update still runs in the mode the caller chose.
void frmTabCtbCCFamC::limpa() {
    cmdIncluir->setEnabled(false);
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(QString(10, 'Z'));
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(QString(16, 'Z'));
    cmdIncluir->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

} // namespace zeko::accounting
