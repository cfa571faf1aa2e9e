/*
 * Queries the entry lines of a plan by account, document and number, and prints them grouped by
 * document and number. Validation normalizes the text fields in place, criterios then reads them,
 * and executaConsulta loads the pages and keeps the criteria it used in consultado_. Printing
 * relies on that copy and on the grid, not on the controls, so edits made after a query do not
 * change the heading or the row layout. The synthetic and analytic layouts have different columns,
 * and the titles, the heading and linhaImpressa must agree on them.
 */
#include "accounting/queries/frmConCTBDoc.h"
#include "common/OrdemTexto.h"
#include "accounting/queries/ImpressaoAgrupada.h"
#include "common/ui/PaginasConsulta.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBDoc> registro("frmConCTBDoc");

QString t(const char* s) { return QString::fromUtf8(s); }

ui::ConsultaBase::Definicao definicaoJanela() {
    auto d = DefinicaoLancamentos("frmConCTBDoc", "Lançamentos por Documento", "mnuConCtbDoc",
                                  "7.3.2.4- Lançamento por Documento", "7324");
    d.periodo = ui::ConsultaBase::Definicao::Periodo::Nenhum;
    return d;
}

} // namespace

frmConCTBDoc::frmConCTBDoc(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    auto* tipo = ui::CaixaOpcoes(this, "fraTipo", "Opção");
    botoesOpcao(tipo, "OptTipo", {t("Analítico"), t("Sintético")}, OptTipo, {t("Escolha um tipo de Opção")},
                [this](int) {
                    // Focus stays where it is during validation, so a refusal can leave the cursor
                    // on the field at fault.
                    if (!validando()) txtContaInicial->setFocus();
                });
    OptTipo[0]->setChecked(true);
    txtDocumentoInicial = CampoLancamentos(this, "txtDocumentoInicial", 10);
    txtDocumentoFinal = CampoLancamentos(this, "txtDocumentoFinal", 10, "ZZZZZZZZZZ");
    setDica(txtDocumentoInicial, t("Informe o Código do Documento inicial. F2 - Consulta Documentos."));
    setDica(txtDocumentoFinal, t("Informe o Código do Documento final. F2 - Consulta Documentos."));
    auto* entre = ui::CaixaOpcoes(this, "fraEntre", "Opção");
    botoesOpcao(entre, "OptEntre", {"Entre", "Como"}, OptEntre, {t("Escolha um tipo de Opção")}, [this](int i) {
        // "Como" matches one pattern held in the initial number, so the final number is open for
        // editing only with "Entre" (index 0).
        txtNumeroFinal->setEnabled(i == 0);
        if (!validando()) txtNumeroInicial->setFocus();
    });
    OptEntre[0]->setChecked(true);
    txtNumeroInicial = CampoLancamentos(this, "txtNumeroInicial", 10);
    // Ten Zs fill the whole field width and serve as the default upper end; limpaOpcoes must
    // restore the same text.
    txtNumeroFinal = CampoLancamentos(this, "txtNumeroFinal", 10, "ZZZZZZZZZZ");
    setDica(txtNumeroInicial, t("Informe o Número inicial"));
    setDica(txtNumeroFinal, t("Informe o Número final"));

    auto* caixas = new QHBoxLayout;
    for (QGroupBox* c : {tipo, entre}) caixas->addWidget(c);
    painel()->addLayout(caixas, 0, 0, 1, 3);
    painel()->addWidget(new QLabel("Documento", this), 1, 0);
    painel()->addWidget(txtDocumentoInicial, 1, 1);
    painel()->addWidget(txtDocumentoFinal, 1, 2);
    painel()->addWidget(new QLabel(t("Número"), this), 2, 0);
    painel()->addWidget(txtNumeroInicial, 2, 1);
    painel()->addWidget(txtNumeroFinal, 2, 2);

    aoEnterFoca(txtDocumentoInicial, [this] {
        NormalizaCampo(txtDocumentoInicial, 10);
        txtDocumentoFinal->setFocus();
    });
    aoEnterFoca(txtDocumentoFinal, [this] {
        NormalizaCampo(txtDocumentoFinal, 10);
        OptEntre[0]->setFocus();
    });
    aoEnterFoca(txtNumeroInicial, [this] {
        // Enter follows the chosen mode: a range goes on to the final number, while a pattern is
        // normalized differently and leaves the number fields at once.
        if (OptEntre[0]->isChecked()) {
            NormalizaCampo(txtNumeroInicial, 10);
            txtNumeroFinal->setFocus();
        } else {
            NormalizaPadrao(txtNumeroInicial);
            if (QWidget* f = focoAposDatas()) f->setFocus();
        }
    });
    aoEnterFoca(txtNumeroFinal, [this] {
        NormalizaCampo(txtNumeroFinal, 10);
        if (QWidget* f = focoAposDatas()) f->setFocus();
    });
    for (QLineEdit* e : {txtDocumentoInicial, txtDocumentoFinal}) aoF2(e, [e] { AbrePickerDocumento(e); });
    // Tab order is chained pair by pair from this list, so a new control has to be added here. It
    // differs from the Enter path, which goes from the plan to OptTipo[0] first, while Tab reaches
    // the type options only after the numbers.
    std::vector<QWidget*> ordem{txtCodigoPlano, txtContaInicial, txtContaFinal, txtDocumentoInicial,
                                txtDocumentoFinal, OptEntre[0], OptEntre[1], txtNumeroInicial,
                                txtNumeroFinal, OptTipo[0], OptTipo[1], cmdConsultar,
                                cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq};
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* frmConCTBDoc::focoAposPlano() { return OptTipo[0]; }
QWidget* frmConCTBDoc::focoAposContas() { return txtDocumentoInicial; }

// Normalizes every field before comparing anything, because criterios later reads the field texts
// as they stand. The initial number is normalized as a pattern under "Como" and as a ten-character
// value otherwise. Each refusal names the control to return to.
bool frmConCTBDoc::validaOpcoes() {
    const QString docIni = NormalizaCampo(txtDocumentoInicial, 10), docFim = NormalizaCampo(txtDocumentoFinal, 10);
    const QString numIni =
        OptEntre[1]->isChecked() ? NormalizaPadrao(txtNumeroInicial) : NormalizaCampo(txtNumeroInicial, 10);
    const QString numFim = NormalizaCampo(txtNumeroFinal, 10);
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta foi escolhida"), OptTipo[0]);
    if (!FaixaEmOrdem(docIni, docFim))
        return RecusaLancamentos(this, "Documento inicial maior que o Documento final", txtDocumentoInicial);
    if (!OptEntre[0]->isChecked() && !OptEntre[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta foi escolhida"), OptEntre[0]);
    // The order of the two numbers matters only for a range; under "Como" the final number is
    // ignored here, whatever it holds.
    if (OptEntre[0]->isChecked() && !FaixaEmOrdem(numIni, numFim))
        return RecusaLancamentos(this, t("Número inicial maior que a Número final"), txtNumeroInicial);
    return true;
}

// Takes the texts without normalizing them, so validaOpcoes has to run first. With neither type
// button checked the layout falls back to analytic.
CriteriosPorDocumento frmConCTBDoc::criterios() const {
    CriteriosPorDocumento c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.layout = OptTipo[1]->isChecked() ? LayoutLancamentos::Sintetico : LayoutLancamentos::Analitico;
    c.documentoInicial = txtDocumentoInicial->text();
    c.documentoFinal = txtDocumentoFinal->text();
    c.como = OptEntre[1]->isChecked();
    c.numeroInicial = txtNumeroInicial->text();
    c.numeroFinal = txtNumeroFinal->text();
    return c;
}

ui::ResultadoConsulta frmConCTBDoc::executaConsulta() {
    const CriteriosPorDocumento c = criterios();
    ui::ResultadoConsulta r;
    // The lambda copies the criteria, so the page source does not refer to this function's local.
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasPorDocumento(banco(), c)); });
    const QStringList titulos = TitulosPorDocumento(c.layout);
    const int n = int(titulos.size());
    for (int i = 0; i < n; ++i) {
        // The last two columns are debit and credit in both layouts: 4 and 5 in the synthetic one,
        // 7 and 8 in the analytic one, as linhaImpressa reads them. Counting from the end serves
        // both.
        const bool valor = i >= n - 2;
        // Centring is matched on the title text, so renaming either title in TitulosPorDocumento
        // would lose it.
        const bool centro = titulos[i] == "Linha" || titulos[i] == "Data";
        r.colunas.push_back({titulos[i], valor ? 6 : (centro ? 4 : 1), valor ? 7 : (centro ? 4 : 1)});
    }
    r.habilitaSaida = !r.linhas.empty();
    // Stored only after the read has returned, so the printed heading describes the query whose
    // rows were loaded.
    consultado_ = c;
    return r;
}

void frmConCTBDoc::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    OptEntre[0]->setChecked(true);
    txtDocumentoInicial->clear();
    txtDocumentoFinal->setText("ZZZZZZZZZZ");
    txtNumeroInicial->clear();
    txtNumeroFinal->setText("ZZZZZZZZZZ");
    // Needed because "Como" disables this field and clearing goes back to "Entre".
    txtNumeroFinal->setEnabled(true);
}

QStringList frmConCTBDoc::cabecalhoImpressao() {
    const CriteriosPorDocumento& c = consultado_;
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    const QString numero = c.como ? t("NÚMERO IGUAL A: ") + c.numeroInicial
                                  : t("NÚMERO DE: ") + c.numeroInicial + t(" ATÉ ") + c.numeroFinal;
    // The blanks inside the heading texts are part of the layout. "DOCUMENTO" takes columns 1 to 9
    // and two blanks follow, so "NÚMERO" starts at 12, where the group line prints it; likewise
    // the analytic "HISTÓRICO" falls on column 45, as in linhaImpressa.
    return {linhaComData(t("LANÇAMENTOS POR DOCUMENTO - ") + (analitico ? t("ANALÍTICO") : t("SINTÉTICO"))),
            QString(),
            ui::ComporLinha({{2, linhaPlano().trimmed()}}),
            ui::ComporLinha({{2, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal},
                             {51, "DOCUMENTO DE: " + c.documentoInicial + t(" ATÉ ") + c.documentoFinal},
                             {95, numero}}),
            QString(),
            t("DOCUMENTO  NÚMERO"),
            ui::ComporLinha({{1, analitico ? t("LOTE       LINHA    DATA    CONTA CONTÁBIL  HISTÓRICO")
                                           : t("CONTA CONTÁBIL  DESCRIÇÃO")},
                             {132, t("DÉBITO           CRÉDITO")}})};
}

// Starts at grid column 2 because document and number, columns 0 and 1, are printed once per group
// by corpoImpressao.
QString frmConCTBDoc::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    if (consultado_.layout == LayoutLancamentos::Sintetico)
        return ui::ComporLinha(
            {{1, c(2)}, {17, c(3), 0, false, 50}, {121, c(4), 17, true}, {139, c(5), 17, true}});
    return ui::ComporLinha({{1, c(2)},
                            {12, c(3)},
                            {18, c(4)},
                            {29, c(5)},
                            {45, c(6), 0, false, 50},
                            {121, c(7), 17, true},
                            {139, c(8), 17, true}});
}

// Grouped by document and number.
std::vector<reports::LinhaRelatorio> frmConCTBDoc::corpoImpressao() {
    auto c = [this](int r, int col) { return grade()->textMatrix(r, col); };
    // The first function gives the group key, the second the group's heading line and the third
    // the row itself. Key and heading must use the same two columns, or a heading would not
    // describe its group.
    return CorpoAgrupado(
        *grade(), [c](int r) { return c(r, 0) + c(r, 1); },
        [c](int r) { return ui::ComporLinha({{1, c(r, 0)}, {12, c(r, 1)}}); },
        [this](int r) { return linhaImpressa(r); });
}

} // namespace zeko::accounting
