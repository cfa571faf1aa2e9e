/*
 * Builds a query window that finds entry lines by their history text, either between two texts
 * ("Entre") or like a pattern ("Como"). The option decides how the first text is normalized,
 * whether the second one is used and where Enter leads. Validation normalizes the fields in place,
 * then criterios() copies them and executaConsulta reads the pages. The criteria of the last query
 * are kept for the printed heading, so later edits to the fields do not change it.
 */
#include "accounting/queries/frmConCTBLah.h"
#include "common/OrdemTexto.h"
#include "common/ui/PaginasConsulta.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBLah> registro("frmConCTBLah");

QString t(const char* s) { return QString::fromUtf8(s); }

const QString Zs50(50, 'Z');

} // namespace

frmConCTBLah::frmConCTBLah(QWidget* parent)
    : ui::ConsultaBase(parent, DefinicaoLancamentos("frmConCTBLah", "Lançamentos por Histórico", "mnuConCtbLah",
                                                    "7.3.2.2- Lançamento por Histórico", "7322")) {
    lotes_ = CamposLotes(this, txtCodigoPlano, txtContaInicial);
    auto* opcao = ui::CaixaOpcoes(this, "fraOpcao", "Opção");
    // Index 0 is "Entre" and index 1 is "Como". The focus stays where it is during validation, so
    // that a refusal can leave it on the field at fault.
    botoesOpcao(opcao, "OptEntre", {"Entre", "Como"}, OptEntre, {t("Escolha um tipo de Opção")}, [this](int i) {
        // The final text only bounds a range.
        txtHistoricoFinal->setEnabled(i == 0);
        if (!validando()) txtHistoricoInicial->setFocus();
    });
    OptEntre[0]->setChecked(true);
    // The final text starts with 55 "Z", as the field has always shown; "&Limpar" gives 50.
    txtHistoricoInicial = CampoLancamentos(this, "txtHistoricoInicial", 50);
    txtHistoricoFinal = CampoLancamentos(this, "txtHistoricoFinal", 55, QString(55, 'Z'));
    setDica(txtHistoricoInicial,
            t("Informe o Histórico inicial, se selecionado com a opção 'Como' informar % para determinar a seleção."));
    setDica(txtHistoricoFinal, t("Informe o Histórico final"));

    painel()->addWidget(new QLabel("Lote", this), 0, 0);
    painel()->addWidget(lotes_.inicial, 0, 1);
    painel()->addWidget(lotes_.fim, 0, 2);
    painel()->addWidget(opcao, 0, 3);
    painel()->addWidget(new QLabel(t("Histórico"), this), 1, 0);
    painel()->addWidget(txtHistoricoInicial, 1, 1, 1, 3);
    painel()->addWidget(txtHistoricoFinal, 2, 1, 1, 3);

    // In a range Enter goes on to the final text. For a pattern there is no second text to give,
    // so that field is disabled and the focus skips to the control that follows the options.
    aoEnterFoca(txtHistoricoInicial, [this] {
        if (OptEntre[0]->isChecked()) {
            NormalizaCampo(txtHistoricoInicial, 50);
            txtHistoricoFinal->setFocus();
        } else {
            NormalizaPadrao(txtHistoricoInicial);
            txtHistoricoFinal->setEnabled(false);
            if (QWidget* f = focoConsultar()) f->setFocus();
        }
    });
    aoEnterFoca(txtHistoricoFinal, [this] {
        NormalizaCampo(txtHistoricoFinal, 50);
        if (QWidget* f = focoConsultar()) f->setFocus();
    });
    // The list is the tab order from first to last; each control is linked to the one before it.
    std::vector<QWidget*> ordem{txtCodigoPlano, lotes_.inicial, lotes_.fim, txtContaInicial,
                                txtContaFinal, txtInicial, txtFinal, OptEntre[0],
                                OptEntre[1], txtHistoricoInicial, txtHistoricoFinal, cmdConsultar,
                                cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim};
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* frmConCTBLah::focoAposPlano() { return lotes_.inicial; }
QWidget* frmConCTBLah::focoAposDatas() { return txtHistoricoInicial; }

// A pattern has its own normalization because it may hold "%" signs, while a range bound is
// handled as a plain field of 50.
void frmConCTBLah::normalizaHistoricos() {
    if (OptEntre[1]->isChecked()) NormalizaPadrao(txtHistoricoInicial);
    else NormalizaCampo(txtHistoricoInicial, 50);
    NormalizaCampo(txtHistoricoFinal, 50);
}

// Batches and histories are both normalized before any refusal, so the fields are left in their
// final form even when the batch order fails. That is why the batch result is held in a variable
// first.
bool frmConCTBLah::validaOpcoes() {
    const bool lotesEmOrdem = lotes_.normaliza();
    normalizaHistoricos();
    if (!lotesEmOrdem) return lotes_.recusaOrdem(this);
    if (!OptEntre[0]->isChecked() && !OptEntre[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta foi escolhida"), OptEntre[0]);
    // The order is tested for a range only: a pattern such as "%ABC" has no meaningful place
    // before or after the final text.
    if (OptEntre[0]->isChecked() && !FaixaEmOrdem(txtHistoricoInicial->text(), txtHistoricoFinal->text()))
        return RecusaLancamentos(this, t("Histórico inicial maior que o Histórico final"), txtHistoricoInicial);
    return true;
}

CriteriosPorHistorico frmConCTBLah::criterios() const {
    CriteriosPorHistorico c;
    contasEPeriodo(c);
    c.loteInicial = lotes_.loteInicial();
    c.loteFinal = lotes_.loteFinal();
    c.como = OptEntre[1]->isChecked();
    // Passed without padding, since added blanks would become part of a "Como" pattern.
    c.historicoInicial = txtHistoricoInicial->text();
    // Brought to exactly 50 characters: the 55 "Z" of a newly opened window are cut to 50, and a
    // shorter text is filled with blanks.
    c.historicoFinal = txtHistoricoFinal->text().leftJustified(50, ' ', true);
    return c;
}

ui::ResultadoConsulta frmConCTBLah::executaConsulta() {
    const CriteriosPorHistorico c = criterios();
    ui::ResultadoConsulta r;
    // The page reader keeps its own copy of the criteria, as it may be asked for more rows after
    // this method ends.
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasPorHistorico(banco(), c)); });
    const QStringList titulos = TitulosPorHistorico();
    for (int i = 0; i < titulos.size(); ++i) {
        // Columns from 6 on are the debit and credit amounts and share one alignment; column 1,
        // the date, has another, and the rest use the plain one. A title inserted before the
        // amounts would shift this limit.
        const bool valor = i >= 6;
        r.colunas.push_back({titulos[i], valor ? 6 : (i == 1 ? 4 : 1), valor ? 7 : (i == 1 ? 4 : 1)});
    }
    r.habilitaSaida = !r.linhas.empty();
    // Stored for cabecalhoImpressao, which must name the limits that produced the rows.
    consultado_ = c;
    return r;
}

void frmConCTBLah::limpaOpcoes() {
    lotes_.limpa();
    txtHistoricoInicial->clear();
    txtHistoricoFinal->setText(Zs50);
    // The final text may have been disabled by "Como", so it is enabled here directly and does not
    // depend on the option's handler running.
    txtHistoricoFinal->setEnabled(true);
    OptEntre[0]->setChecked(true);
}

QStringList frmConCTBLah::cabecalhoImpressao() {
    const CriteriosPorHistorico& c = consultado_;
    // A pattern prints alone; a range prints both ends.
    const QString historico = c.como ? t("HISTÓRICO COMO: ") + c.historicoInicial
                                     : t("HISTÓRICO DE: ") + c.historicoInicial + t(" ATÉ ") + c.historicoFinal;
    return {linhaComData(t("LANÇAMENTOS POR HISTÓRICO")),
            QString(),
            ui::ComporLinha({{2, linhaPlano().trimmed()}}),
            ui::ComporLinha({{2, t("LOTE DE: ") + c.loteInicial + t(" ATÉ ") + c.loteFinal},
                             {45, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal},
                             {98, PeriodoImpresso(c.inicio, c.fim)}}),
            ui::ComporLinha({{2, historico}}),
            QString(),
            t("LOTE          DATA    CONTA CONTÁBIL  DOCUMENTO  NÚMERO     HISTÓRICO                                          "
              "                     DÉBITO          CRÉDITO")};
}

QString frmConCTBLah::linhaImpressa(int linha) {
    // The column positions follow the last heading line of cabecalhoImpressao, so a field moved
    // here must be moved there as well.
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, c(0)},
                            {12, c(1)},
                            {23, c(2)},
                            {39, c(3)},
                            {50, c(4)},
                            {61, c(5), 0, false, 50},
                            {123, c(6), 16, true},
                            {140, c(7), 16, true}});
}

} // namespace zeko::accounting
