/*
 * Prints the ledger of a plan grouped by company, unit, accounting centre, application or
 * document, limited by ranges of group, account and entry date and laid out in one of three ways.
 * A single pair of fields serves every grouping: escolheAgrupamento() relabels and resizes it from
 * the data of the grouping chosen. ValidaParametrosRap() rewrites those two fields to the
 * grouping's width before comparing them, and criterios() then reads the rewritten texts.
 * imprimir() joins the two steps and builds one print object that supplies both heading and body.
 */
#include "accounting/reports/frmRelCTBRap.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/frmConCTBRap.h"
#include "accounting/reports/CriteriosImpressos.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/FaixaDatas.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBRap> registro("frmRelCTBRap");

namespace {

// Default upper end of the account range only; the group range takes its own from the grouping's
// finalPadrao.
const QString ContaFinalPadrao = QStringLiteral("ZZZZZZZZZZ");

} // namespace

frmRelCTBRap::frmRelCTBRap(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBRap", "7432", u("Razão (Param. Diversos)"));
    using ui::TipoCampo;
    // The list is empty because the range fields belong below the report-type box. They are
    // mounted by the second call, which starts from the row reached by then.
    const ui::CamposMontados campos = montaCampos(lay, {});
    int linha = campos;

    QGroupBox* caixaRel = ui::CaixaOpcoes(this, "fraTipoRel", "Tipo de Relatorio");
    // Shown in this order; the index is the grouping's.
    CriaOpcoes(this, caixaRel, tipoRel_, OptTipoRel, "OptTipoRel",
               {{4, "Empresa"}, {0, "Unidade"}, {1, "Centro Contábil"}, {2, "Aplicação"}, {3, "Documento"}},
               u("Escolha um tipo de Opção de Relatorio"), [this](int) {
                   escolheAgrupamento();
                   txtLoteInicial->setFocus();
               });
    lay->addWidget(caixaRel, linha++, 0, 1, 5);

    // The first two fields hold whatever the grouping selects. Their caption and width here are
    // only starting values, which escolheAgrupamento() replaces at the end of the constructor.
    const ui::CamposMontados faixas = ui::MontaCampos(
        this, lay, linha,
        {{.nome = "txtLoteInicial", .rotulo = "Aplicação", .largura = 15, .nomeRotulo = "lblTipoRel"},
         {.nome = "txtLoteFinal", .rotulo = nullptr, .largura = 15, .coluna = 2},
         {.nome = "txtContaInicial", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta Contábil inicial. F2 - Consulta Contas.", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblContaInicial"},
         {.nome = "txtContaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Conta Contábil final. F2 - Consulta Contas.", .tipo = ui::TipoCampo::Codigo, .coluna = 2},
         {.nome = "txtInicial", .rotulo = "Lançamento", .dica = "Informe a data de lançamento inicial, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblInicial"},
         {.nome = "txtFinal", .rotulo = nullptr, .dica = "Informe a data de lançamento final, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .coluna = 2}});
    ui::Liga(faixas, &txtLoteInicial, "txtLoteInicial", &txtLoteFinal, "txtLoteFinal", &txtContaInicial,
             "txtContaInicial", &txtContaFinal, "txtContaFinal", &txtInicial, "txtInicial", &txtFinal, "txtFinal");
    // The label is kept as a member because its text changes with the grouping.
    lblTipoRel = faixas.rotulo("lblTipoRel");
    linha = faixas;

    QGroupBox* caixaTipo = ui::CaixaOpcoes(this, "fraTipo", "Opção");
    CriaOpcoes(this, caixaTipo, tipo_, OptTipo, "OptTipo", {{0, "Analítico"}, {1, "Lote/Data"}, {2, "Sintético"}},
               u("Escolha um tipo de Opção"), [this](int) {
                   if (cmdImprimir->isEnabled()) cmdImprimir->setFocus();
               });
    lay->addWidget(caixaTipo, linha++, 0, 1, 5);

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    // Index 2 is "Aplicação", the grouping checked by default, though it stands fourth on screen.
    focoAposPlano_ = OptTipoRel[2];
    aoEnterFoca(txtLoteInicial, [this] { txtLoteFinal->setFocus(); });
    aoEnterFoca(txtLoteFinal, [this] { txtContaInicial->setFocus(); });
    aoEnterFoca(txtContaInicial, [this] { txtContaFinal->setFocus(); });
    aoEnterFoca(txtContaFinal, [this] { txtInicial->setFocus(); });
    // The validator also moves the focus: a good date leads on to the final date, while a refused
    // one does not.
    aoEnterFoca(txtInicial, [this] { validaDataInicial(false); });
    aoEnterFoca(txtFinal, [this] { validaDataFinal(false); });
    // The grouping is asked for at each key press, so the same two fields open the picker that
    // fits the current choice.
    for (QLineEdit* g : {txtLoteInicial, txtLoteFinal}) aoF2(g, [this, g] { AbrePickerGrupoRazao(g, agrupamento()); });
    for (QLineEdit* conta : {txtContaInicial, txtContaFinal}) aoF2(conta, [conta] { ui::AbrePicker(conta, "frmBuscaCC"); });
    ui::FaixaDatas(txtInicial, txtFinal).liga(this);

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    OptTipoRel[2]->setChecked(true);
    // Called outright after the default is checked, so label, widths and range end are right
    // whether or not checking a button from code runs the handler. It needs the label and both
    // fields to exist already.
    escolheAgrupamento();
    txtContaFinal->setText(ContaFinalPadrao);
}

AgrupamentoRazao frmRelCTBRap::agrupamento() const {
    // checkedId() is -1 when no button is checked. The grouping then falls back to Aplicacao, so
    // the label and the picker have something valid to work with; ValidaParametrosRap() still
    // refuses to print in that state.
    const int i = tipoRel_->checkedId();
    return i < 0 ? AgrupamentoRazao::Aplicacao : AgrupamentoRazao(i);
}

// The label, the widths and the range end of the grouping; the range start stays.
void frmRelCTBRap::escolheAgrupamento() {
    const DadosAgrupamento& a = Agrupamento(agrupamento());
    lblTipoRel->setText(a.legenda);
    setDica(txtLoteInicial, "Informe a/o " + a.legenda + " Inicial");
    setDica(txtLoteFinal, "Informe a/o " + a.legenda + " Final");
    // Qt cuts text that is longer than a new maximum, so a start value that stays in place can
    // still lose its tail when the new grouping is narrower.
    for (QLineEdit* e : {txtLoteInicial, txtLoteFinal}) e->setMaxLength(a.largura);
    // Must follow the width change. Under the old, narrower limit a longer default end would be
    // cut as it was set.
    txtLoteFinal->setText(a.finalPadrao);
}

// Returns whether the initial date is acceptable. The focus moves only when silencioso is false,
// so validation before printing does not pull the user from field to field.
bool frmRelCTBRap::validaDataInicial(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereInicial()) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

// Counterpart for the final date; from here Enter leads to the first layout option.
bool frmRelCTBRap::validaDataFinal(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereFinal()) return false;
    if (!silencioso) OptTipo[0]->setFocus();
    return true;
}

// Rewrites the group fields first, even if the plan is then refused. The checks follow the window
// from top to bottom and end at the first failure.
bool frmRelCTBRap::ValidaParametrosRap() {
    const DadosAgrupamento& a = Agrupamento(agrupamento());
    // Both ends are brought to the same width, the grouping's own, so that the order test compares
    // like with like and criterios() picks up the same form.
    for (QLineEdit* e : {txtLoteInicial, txtLoteFinal}) e->setText(PreencheChave(SemAspas(e->text()), a.largura));
    const codigo::Conta contaInicial = ui::CodigoDoCampo<codigo::Conta>(txtContaInicial);
    const codigo::Conta contaFinal = ui::CodigoDoCampo<codigo::Conta>(txtContaFinal);
    if (!validaPlano(true)) return false;
    if (!tipoRel_->checkedButton())
        return ui::Aviso(u("Não foi escolhida nenhuma opção de Relatorio"), OptTipoRel[0]);
    // The caption of the current grouping goes into the message, since the fields have no fixed
    // meaning.
    if (!FaixaEmOrdem(txtLoteInicial->text(), txtLoteFinal->text()))
        return ui::Aviso(a.legenda + " inicial não pode ser maior que o " + a.legenda + " final", txtLoteInicial);
    if (contaInicial > contaFinal)
        return ui::Aviso(u("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"),
                         txtContaInicial);
    // The || stops at the first bad date, so two wrong dates give one message and not two.
    if (!validaDataInicial(true) || !validaDataFinal(true)) return false;
    if (!tipo_->checkedButton()) return ui::Aviso(u("Não foi escolhida nenhuma opção de impressão"), OptTipo[0]);
    return true;
}

// Splits the result in two: r.leitura holds what selects the ledger's data, while the plan's
// description and currency stay outside it in r.
CriteriosRazaoImpressoParametros frmRelCTBRap::criterios() const {
    CriteriosRazaoImpressoParametros r;
    CriteriosRazaoParametros& c = r.leitura;
    c.empresa = sessao().EmpresaCodigo;
    c.matricula = sessao().UsuarioMatricula;
    c.plano = txtCodigoPlano->text();
    c.agrupamento = agrupamento();
    // With no layout checked the id is -1, and max() turns it into 0, "Analítico". After a
    // successful validation this never comes into play.
    c.layout = LayoutRazao(std::max(0, tipo_->checkedId()));
    c.grupoInicial = txtLoteInicial->text();
    c.grupoFinal = txtLoteFinal->text();
    c.contaInicial = txtContaInicial->text();
    c.contaFinal = txtContaFinal->text();
    c.inicio = ui::FaixaDatas::le(txtInicial);
    c.fim = ui::FaixaDatas::le(txtFinal);
    r.descricaoPlano = plano_.descricao ? plano_.descricao->text() : QString();
    r.moeda = plano_.moeda ? plano_.moeda->text() : QString();
    return r;
}

void frmRelCTBRap::imprimir() {
    execucao_->executa([this] { return ValidaParametrosRap(); },
                       [this] {
                           // Held by shared pointer because the body's lambda outlives this
                           // builder and must print from the object that gave the heading.
                           auto impressao = std::make_shared<ImpressaoRazaoParametros>(criterios());
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = ParametrosRazaoParametros();
                           r.legendaMenu = u(reports::RelatorioDaJanela("frmRelCTBRap").legendaMenu);
                           r.cabecalho = impressao->cabecalho();
                           r.corpo = [impressao](reports::QuadroRelatorio& q) { impressao->imprime(q, banco()); };
                           return r;
                       });
}

void frmRelCTBRap::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtLoteInicial->clear();
    txtContaInicial->clear();
    txtContaFinal->setText(ContaFinalPadrao);
    txtInicial->clear();
    txtFinal->clear();
    OptTipo[2]->setChecked(true);
    OptTipoRel[2]->setChecked(true);
    // Runs after the grouping is back to index 2, since it takes the range end from the checked
    // button. This is also what restores txtLoteFinal, which is not set above.
    escolheAgrupamento();
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
