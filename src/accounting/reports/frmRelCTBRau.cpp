/*
 * Prints the auxiliary ledger of entries to be imported, already imported or both, narrowed by
 * ranges of account, date, application, company, document, number and origin. Enter walks through
 * the fields, and several of them are rewritten to a fixed length on the way;
 * ValidaParametrosRau() repeats this for every such field, because the user may print without
 * passing through them. criterios() depends on that, as it copies the texts as they stand. The
 * number range has a second mode, "Como", in which the first field is a pattern and the range test
 * is skipped. limpar() holds the defaults and also serves the constructor.
 */
#include "accounting/reports/frmRelCTBRau.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/ConsultaPendentes.h"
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
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBRau> registro("frmRelCTBRau");

namespace {

// The n-character form of a field, written back.
QString forma(QLineEdit* e, int n) {
    // Writing the result back keeps the window, the comparisons and criterios() on the same text.
    e->setText(PreencheChave(SemAspas(e->text()), n));
    return e->text();
}

// One row of the defaults table in limpar(): the address of a field member and the text it goes
// back to.
struct Padrao {
    QLineEdit** campo;
    const char* valor;
};

} // namespace

frmRelCTBRau::frmRelCTBRau(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBRau", "7431", u("Razão Auxiliar (Importação)"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {CampoContaInicialRelatorio,
                                                        CampoContaFinalRelatorio,
                                                        CampoDataInicialRelatorio,
                                                        CampoDataFinalRelatorio,
                                                        {.nome = "txtAplicacaoInicial", .rotulo = "Aplicação", .largura = 15, .dica = "Informe a Aplicação inicial. F2 - Consulta Aplicação", .nomeRotulo = "lblAplicacao"},
                                                        {.nome = "txtAplicacaoFinal", .rotulo = nullptr, .largura = 15, .dica = "Informe a Aplicação final. F2 - Consulta Aplicação", .coluna = 2},
                                                        {.nome = "txtTipoEmpresaInicial", .rotulo = "Tipo Empresa", .largura = 1, .dica = "Informe o tipo de Empresa Inicial", .nomeRotulo = "lblTipoEmpresa"},
                                                        {.nome = "txtTipoEmpresaFinal", .rotulo = nullptr, .largura = 1, .dica = "Informe o tipo de Empresa Final", .coluna = 2},
                                                        {.nome = "txtCódigoEmpresaInicial", .rotulo = "Empresa", .largura = 5, .dica = "Informe o Código de Empresa inicial. F2 - Consulta Empresas", .nomeRotulo = "lblEmpresa"},
                                                        {.nome = "txtCódigoEmpresaFinal", .rotulo = nullptr, .largura = 5, .dica = "Informe a Empresa Final. F2 - Consulta Empresas", .coluna = 2},
                                                        {.nome = "txtDocumentoInicial", .rotulo = "Documento", .largura = 10, .dica = "Informe o Código do Documento inicial. F2 - Consulta Documentos.", .nomeRotulo = "lblDocumento"},
                                                        {.nome = "txtDocumentoFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código do Documento final. F2 - Consulta Documentos.", .coluna = 2},
                                                        {.nome = "txtNumeroInicial", .rotulo = "Número", .largura = 10, .dica = "Informe o Número inicial, se selecionado com a opção 'Como' informar % para determinar a seleção.", .nomeRotulo = "lblNumero"},
                                                        {.nome = "txtNumeroFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Número final", .coluna = 2},
                                                        {.nome = "txtOrigemInicial", .rotulo = "Origem", .largura = 2, .dica = "Informe o Origem inicial", .nomeRotulo = "lblOrigem"},
                                                        {.nome = "txtOrigemFinal", .rotulo = nullptr, .largura = 2, .dica = "Informe o Origem final", .coluna = 2}});
    // Members are bound by object name, so each string must match a .nome above to the letter. The
    // two company code names carry an accent that the member names do not.
    ui::Liga(campos, &txtContaInicial, "txtContaInicial", &txtContaFinal, "txtContaFinal", &txtInicial, "txtInicial",
             &txtFinal, "txtFinal", &txtAplicacaoInicial, "txtAplicacaoInicial", &txtAplicacaoFinal,
             "txtAplicacaoFinal", &txtTipoEmpresaInicial, "txtTipoEmpresaInicial", &txtTipoEmpresaFinal,
             "txtTipoEmpresaFinal", &txtCodigoEmpresaInicial, "txtCódigoEmpresaInicial", &txtCodigoEmpresaFinal,
             "txtCódigoEmpresaFinal", &txtDocumentoInicial, "txtDocumentoInicial", &txtDocumentoFinal,
             "txtDocumentoFinal", &txtNumeroInicial, "txtNumeroInicial", &txtNumeroFinal, "txtNumeroFinal",
             &txtOrigemInicial, "txtOrigemInicial", &txtOrigemFinal, "txtOrigemFinal");
    int linha = campos;

    QGroupBox* caixaTipo = ui::CaixaOpcoes(this, "frmOpcao", "Opção");
    // Choosing a form sends the user back to the top of the ranges, to the first account.
    CriaOpcoes(this, caixaTipo, tipo_, OptTipo, "OptTipo", {{0, "Analítico"}, {1, "Sintético"}},
               u("Escolha um tipo de Opção"), [this](int) { txtContaInicial->setFocus(); });
    QGroupBox* caixaEntre = ui::CaixaOpcoes(this, "Frame1", "Opção");
    CriaOpcoes(this, caixaEntre, entre_, OptEntre, "OptEntre", {{0, "Entre"}, {1, "Como"}},
               u("Escolha um tipo de Opção"), [this](int) { txtNumeroInicial->setFocus(); });
    QGroupBox* caixaLanc = ui::CaixaOpcoes(this, "FrmTipoLanc", "Tipo de Lançamento");
    // Two independent boxes, so they can be checked together or not at all; criterios() gives a
    // meaning to each combination.
    ChkAImp = ui::MarcaOpcao(caixaLanc, "ChkAImp", "A Importar");
    ChkImp = ui::MarcaOpcao(caixaLanc, "ChkImp", "Importados");
    // The row is not advanced here, because the next box shares it: this one takes columns 0 and
    // 1, the other columns 2 to 4.
    lay->addWidget(caixaTipo, linha, 0, 1, 2);
    lay->addWidget(caixaEntre, linha++, 2, 1, 3);
    lay->addWidget(caixaLanc, linha++, 0, 1, 5);

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = OptTipo[0];
    // Only the fields whose Enter key does nothing but move on. The company fields go type, code,
    // type, code, so each end of the range is typed as a whole. Dates, documents, numbers and
    // origins have handlers of their own below, since they are checked or rewritten first.
    const std::pair<QLineEdit*, QWidget*> cadeia[] = {
        {txtContaInicial, txtContaFinal}, {txtContaFinal, txtInicial}, {txtAplicacaoInicial, txtAplicacaoFinal}, {txtAplicacaoFinal, txtTipoEmpresaInicial}, {txtTipoEmpresaInicial, txtCodigoEmpresaInicial}, {txtCodigoEmpresaInicial, txtTipoEmpresaFinal}, {txtTipoEmpresaFinal, txtCodigoEmpresaFinal}, {txtCodigoEmpresaFinal, txtDocumentoInicial}};
    // The lambda copies the target pointer, so the local array may go out of scope when the
    // constructor ends.
    for (const auto& [de, para] : cadeia) aoEnterFoca(de, [para] { para->setFocus(); });
    // No setFocus() here: validaData() moves on by itself when the date is accepted.
    aoEnterFoca(txtInicial, [this] { validaData(txtInicial, false); });
    aoEnterFoca(txtFinal, [this] { validaData(txtFinal, false); });
    aoEnterFoca(txtDocumentoInicial, [this] {
        forma(txtDocumentoInicial, 10);
        txtDocumentoFinal->setFocus();
    });
    aoEnterFoca(txtDocumentoFinal, [this] {
        forma(txtDocumentoFinal, 10);
        OptEntre[0]->setFocus();
    });
    // Where the focus goes next depends on the "Entre"/"Como" choice, so this step has its own
    // method.
    aoEnterFoca(txtNumeroInicial, [this] { numeroInicial(); });
    aoEnterFoca(txtNumeroFinal, [this] {
        forma(txtNumeroFinal, 10);
        txtOrigemInicial->setFocus();
    });
    aoEnterFoca(txtOrigemInicial, [this] {
        forma(txtOrigemInicial, 2);
        txtOrigemFinal->setFocus();
    });
    aoEnterFoca(txtOrigemFinal, [this] {
        forma(txtOrigemFinal, 2);
        cmdImprimir->setFocus();
    });

    for (QLineEdit* e : {txtContaInicial, txtContaFinal}) aoF2(e, [e] { ui::AbrePicker(e, "frmBuscaCC"); });
    for (QLineEdit* e : {txtInicial, txtFinal}) aoF2(e, [e] { ui::EscolheData(e); });
    for (QLineEdit* e : {txtAplicacaoInicial, txtAplicacaoFinal})
        aoF2(e, [e] { ui::AbrePicker(e, u("frmGridAplicação")); });
    for (QLineEdit* e : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        aoF2(e, [e] { ui::AbrePicker(e, "frmBuscaCFT"); });
    for (QLineEdit* e : {txtOrigemInicial, txtOrigemFinal}) aoF2(e, [e] { AbrePickerOrigensPendentes(e); });

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });
    // Sets the opening values through the same table as the clear button. It has to come last,
    // because it touches the print button, the options and every range field.
    limpar();
}

// Handles Enter in the first number field. In "Como" mode the text is a pattern and the final
// number plays no part, so the focus skips to the origin; in "Entre" mode the text takes its
// ten-character form and the final number follows.
void frmRelCTBRau::numeroInicial() {
    if (OptEntre[1]->isChecked()) {
        // A pattern keeps its own length: "12%" stays three characters, where the ten-character
        // form would change what it matches.
        txtNumeroInicial->setText(SemBrancosFinais(SemAspas(txtNumeroInicial->text())));
        // limpar() enables the field again.
        txtNumeroFinal->setEnabled(false);
        txtOrigemInicial->setFocus();
        return;
    }
    forma(txtNumeroInicial, 10);
    txtNumeroFinal->setFocus();
}

// An empty date passes; a date is kept as its eight digits.
bool frmRelCTBRau::validaData(QLineEdit* campo, bool silencioso) {
    // An empty field means no limit on that side, so it is accepted without a message and the
    // focus still moves on.
    if (ui::DigitosCampo(campo).isEmpty()) {
        if (!silencioso) (campo == txtInicial ? static_cast<QWidget*>(txtFinal) : txtAplicacaoInicial)->setFocus();
        return true;
    }
    const QDate d = ui::FaixaDatas::le(campo);
    if (!d.isValid()) return ui::Aviso(u("Data inválida, formato incorreto"), campo);
    // Written back before the range test, so the field shows the normal form even when the order
    // is then refused.
    campo->setText(ui::DataDigitos(d));
    // The order is tested only from the final date and only if there is an initial one. With 10
    // March as start, 9 March is refused and 10 March passes.
    if (campo == txtFinal && !ui::DigitosCampo(txtInicial).isEmpty()) {
        // The other end may hold an invalid date, so it is checked before being compared. The
        // nested call is for txtInicial and cannot come back to this branch.
        if (!validaData(txtInicial, true)) return false;
        if (d < ui::FaixaDatas::le(txtInicial))
            return ui::Aviso(u("Data final deve ser maior ou igual a data inicial"), txtFinal);
    }
    // From the initial date to the final one, and from the final date to the first application
    // field.
    if (!silencioso) (campo == txtInicial ? static_cast<QWidget*>(txtFinal) : txtAplicacaoInicial)->setFocus();
    return true;
}

// First brings every text range to its fixed form, then checks from plan to origin and stops at
// the first failure. The rewriting is not undone on failure, so the user sees the texts that were
// compared.
bool frmRelCTBRau::ValidaParametrosRau() {
    forma(txtOrigemInicial, 2);
    forma(txtOrigemFinal, 2);
    forma(txtContaInicial, 10);
    forma(txtContaFinal, 10);
    forma(txtAplicacaoInicial, 15);
    forma(txtAplicacaoFinal, 15);
    forma(txtTipoEmpresaInicial, 1);
    forma(txtTipoEmpresaFinal, 1);
    for (QLineEdit* e : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        e->setText(("00000" + SemAspas(e->text())).right(5));
    forma(txtDocumentoInicial, 10);
    forma(txtDocumentoFinal, 10);
    // The same split as in numeroInicial(), repeated for a user who did not leave the field with
    // Enter.
    if (OptEntre[1]->isChecked()) txtNumeroInicial->setText(SemBrancosFinais(SemAspas(txtNumeroInicial->text())));
    else forma(txtNumeroInicial, 10);
    forma(txtNumeroFinal, 10);
    if (!validaPlano(true)) return false;
    if (!tipo_->checkedButton()) return ui::Aviso(u("Não foi escolhida nenhuma opção de impressão"), OptTipo[0]);
    // A plain text comparison, which works on ten-character forms because both fields were
    // rewritten above.
    if (txtContaInicial->text() > txtContaFinal->text())
        return ui::Aviso(u("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"),
                         txtContaInicial);
    // The initial date goes first. The final one then tests the order as well, so no separate
    // range check is needed here.
    if (!validaData(txtInicial, true) || !validaData(txtFinal, true)) return false;
    if (!FaixaEmOrdem(txtAplicacaoInicial->text(), txtAplicacaoFinal->text()))
        return ui::Aviso(u("Aplicação inicial maior que a Aplicação final"), txtAplicacaoInicial);
    // The joined comparison below would also catch this case; testing the type alone gives a more
    // exact message and puts the user in the type field.
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return ui::Aviso(u("Tipo de Empresa inicial deve ser menor ou igual ao final."), txtTipoEmpresaInicial);
    // Type and code are compared as one key, so the code counts only between equal types: "C99999"
    // to "T00000" is in order, while "C00500" to "C00100" is refused.
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return ui::Aviso(u("Empresa inicial deve ser menor ou igual ao final."), txtCodigoEmpresaInicial);
    if (!FaixaEmOrdem(txtDocumentoInicial->text(), txtDocumentoFinal->text()))
        return ui::Aviso(u("Documento inicial maior que o Documento final"), txtDocumentoInicial);
    if (!entre_->checkedButton()) return ui::Aviso(u("Nenhuma opção de consulta foi escolhida"), OptEntre[0]);
    // Skipped for "Como", where the first field is a pattern and has no order relative to the
    // second.
    if (OptEntre[0]->isChecked() && !FaixaEmOrdem(txtNumeroInicial->text(), txtNumeroFinal->text()))
        return ui::Aviso(u("Número inicial maior que a Número final"), txtNumeroInicial);
    if (!FaixaEmOrdem(txtOrigemInicial->text(), txtOrigemFinal->text()))
        return ui::Aviso(u("Código de Origem inicial maior que Código de Origem final"), txtOrigemInicial);
    return true;
}

// Expects the fields as ValidaParametrosRau() leaves them: the texts are copied with no further
// padding or checking.
CriteriosRazaoAuxiliarImpressao frmRelCTBRau::criterios() const {
    CriteriosRazaoAuxiliarImpressao r;
    CriteriosRazaoAuxiliarImpresso& c = r.leitura;
    contasEPeriodo(c, txtContaInicial, txtContaFinal, txtInicial, txtFinal);
    c.aplicacaoInicial = txtAplicacaoInicial->text();
    c.aplicacaoFinal = txtAplicacaoFinal->text();
    // The same joined key that was validated, one type character followed by five of code; the
    // default range gives "C00000" to "T99999".
    c.partidaInicial = txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text();
    c.partidaFinal = txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text();
    c.documentoInicial = txtDocumentoInicial->text();
    c.documentoFinal = txtDocumentoFinal->text();
    // Tells the reading side how to take numeroInicial: as a pattern when true, as the start of a
    // range when false.
    c.numeroComo = OptEntre[1]->isChecked();
    c.numeroInicial = txtNumeroInicial->text();
    c.numeroFinal = txtNumeroFinal->text();
    c.origemInicial = txtOrigemInicial->text();
    c.origemFinal = txtOrigemFinal->text();
    // Neither box takes both states, as both do.
    c.lancamentos = ChkAImp->isChecked() == ChkImp->isChecked() ? EstadoImportacao{true, true}
                                                                : EstadoImportacao{ChkAImp->isChecked(), ChkImp->isChecked()};
    c.sintetico = OptTipo[1]->isChecked();
    r.descricaoPlano = plano_.descricao ? plano_.descricao->text() : QString();
    r.moeda = plano_.moeda ? plano_.moeda->text() : QString();
    return r;
}

void frmRelCTBRau::imprimir() {
    execucao_->executa([this] { return ValidaParametrosRau(); },
                       [this] {
                           // The heading uses the whole set, the body only c.leitura. The body
                           // keeps its own copy, so the window may change before it runs.
                           const CriteriosRazaoAuxiliarImpressao c = criterios();
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = ParametrosRazaoAuxiliarImpresso();
                           r.legendaMenu = u(reports::RelatorioDaJanela("frmRelCTBRau").legendaMenu);
                           r.cabecalho = CabecalhoRazaoAuxiliarImpresso(c);
                           r.corpo = [c](reports::QuadroRelatorio& q) { ImprimeRazaoAuxiliar(q, banco(), c.leitura); };
                           return r;
                       });
}

// Every field back to its default, the document and number fields and the
// final number's field included.
void frmRelCTBRau::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    // The upper ends are as long as their fields, for instance fifteen letters for the application
    // and two for the origin. A field whose width changes needs its default changed too.
    const Padrao padroes[] = {{&txtContaInicial, ""}, {&txtContaFinal, "ZZZZZZZZZZ"}, {&txtInicial, ""}, {&txtFinal, ""}, {&txtAplicacaoInicial, ""}, {&txtAplicacaoFinal, "ZZZZZZZZZZZZZZZ"}, {&txtTipoEmpresaInicial, "C"}, {&txtTipoEmpresaFinal, "T"}, {&txtCodigoEmpresaInicial, "00000"}, {&txtCodigoEmpresaFinal, "99999"}, {&txtDocumentoInicial, ""}, {&txtDocumentoFinal, "ZZZZZZZZZZ"}, {&txtNumeroInicial, ""}, {&txtNumeroFinal, "ZZZZZZZZZZ"}, {&txtOrigemInicial, ""}, {&txtOrigemFinal, "ZZ"}};
    for (const Padrao& p : padroes) (*p.campo)->setText(p.valor);
    // Undoes the disabling done by numeroInicial() in "Como" mode, matching the return to "Entre"
    // below.
    txtNumeroFinal->setEnabled(true);
    OptTipo[0]->setChecked(true);
    OptEntre[0]->setChecked(true);
    ChkAImp->setChecked(true);
    ChkImp->setChecked(true);
    // Comes last because the option handlers send the focus to other fields; whatever they did,
    // the user ends at the plan code.
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
