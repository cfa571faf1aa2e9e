/*
 * Turns the ledger windows' choice boxes into criteria, printed lines and query results. The
 * create methods must run first, because the other methods use the box pointers they fill. An
 * enabled cmdImprimir stands for a result on screen, and it decides whether a changed choice runs
 * the query again. Results reach the grid either whole, closed by fechaComSemLote, or page by page
 * through resultadoPaginado. Both ways end with the row of LinhaImportadosSemLote when there is
 * something to count.
 */
#include "accounting/queries/ConsultaRazaoAuxiliar.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "accounting/queries/EstadoImportacao.h"
#include "common/ui/Quadros.h"
#include "common/ui/FlexGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Puts slashes into typed digits by position, so "01032024" gives "01/03/2024". Nothing is checked
// here.
QString dataDigitada(const QString& d) { return d.left(2) + "/" + d.mid(2, 2) + "/" + d.mid(4); }

} // namespace

QGroupBox* ConsultaRazaoAuxiliar::criaOpcao() {
    auto* opcao = CaixaOpcoes(this, "frmOpcao", "Opção");
    botoesOpcao(opcao, "OptTipo", {t("Analítico"), t("Sintético")}, OptTipo, {t("Escolha uma opção de consulta")},
                [this](int i) {
                    // The button is set before the query runs, since detalhe() reads it for the
                    // criteria. With no result shown, the choice just leads on to the first
                    // account field.
                    OptTipo[i]->setChecked(true);
                    if (cmdImprimir->isEnabled()) consultaDeNovo();
                    else txtContaInicial->setFocus();
                });
    return opcao;
}

QGroupBox* ConsultaRazaoAuxiliar::criaTipoLancamento() {
    auto* tipoLanc = CaixaOpcoes(this, "FrmTipoLanc", "Tipo de Lançamento");
    ChkAImp = MarcaOpcao(tipoLanc, "ChkAImp", "A Importar");
    ChkImp = MarcaOpcao(tipoLanc, "ChkImp", "Importados");
    ChkAImp->setChecked(true);
    return tipoLanc;
}

QGroupBox* ConsultaRazaoAuxiliar::criaLancamentoSaldo() {
    // Neither box starts ticked; completaEscolhas ticks both if the user leaves them so.
    auto* lancSaldo = CaixaOpcoes(this, "Frame1", "Lançam. p/ Saldo");
    chkAImpSaldo = MarcaOpcao(lancSaldo, "chkAImpSaldo", "A Importar");
    chkImpSaldo = MarcaOpcao(lancSaldo, "chkImpSaldo", "Importados");
    return lancSaldo;
}

void ConsultaRazaoAuxiliar::ligaMarcas(bool semRealceMarcas) {
    // A box changed by the user while a result is shown runs the query again;
    // Enter on a box does the same without changing it.
    for (QCheckBox* c : {ChkAImp, ChkImp, chkAImpSaldo, chkImpSaldo}) {
        if (semRealceMarcas) semRealce(c);
        // The clicked signal comes from the user only, so the setChecked calls in completaEscolhas
        // do not start another query.
        connect(c, &QCheckBox::clicked, this, [this] { consultaDeNovo(); });
        aoEnter(c, [this] {
            consultaDeNovo();
            return false;
        });
    }
}

QWidget* ConsultaRazaoAuxiliar::focoAposPlano() { return OptTipo[0]; }

void ConsultaRazaoAuxiliar::consultaDeNovo() {
    // Every box calls this on any click, so both guards belong here: nothing runs during a
    // validation or before there is a result to refresh.
    if (!validando() && cmdImprimir->isEnabled()) consultar();
}

void ConsultaRazaoAuxiliar::completaEscolhas() {
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked()) OptTipo[0]->setChecked(true);
    if (!ChkAImp->isChecked() && !ChkImp->isChecked()) ChkAImp->setChecked(true);
    // The balance boxes take their default only while both are enabled. If either is disabled they
    // stay as they are, and the criteria may then carry both as false.
    if (chkAImpSaldo->isEnabled() && chkImpSaldo->isEnabled() && !chkAImpSaldo->isChecked() &&
        !chkImpSaldo->isChecked()) {
        chkAImpSaldo->setChecked(true);
        chkImpSaldo->setChecked(true);
    }
}

DetalheRazao ConsultaRazaoAuxiliar::detalhe() const {
    // With neither button chosen the answer is analytic, the same default completaEscolhas sets.
    return OptTipo[1]->isChecked() ? DetalheRazao::Sintetico : DetalheRazao::Analitico;
}

QString ConsultaRazaoAuxiliar::tipoLancamentoImpresso() const {
    const bool aImp = ChkAImp->isChecked(), imp = ChkImp->isChecked();
    // Equal boxes, both ticked or both empty, print the combined text. CondicaoImportacao also
    // treats both cases alike.
    return aImp == imp ? t("LANÇAMENTOS A IMPORTAR E IMPORTADOS")
           : imp       ? t("LANÇAMENTOS IMPORTADOS")
                       : t("LANÇAMENTOS A IMPORTAR");
}

QString ConsultaRazaoAuxiliar::linhaContasPeriodo(const QString& saldo) {
    return ui::ComporLinha(
        {{2, t("CONTA CONTÁBIL DE: ") + txtContaInicial->text() + t(" ATÉ ") + txtContaFinal->text()},
         {54, t("PERÍODO DE: ") + dataDigitada(digitosInicial()) + " A " + dataDigitada(digitosFinal())},
         {97, saldo}});
}

QString ConsultaRazaoAuxiliar::titulosImpressos() const {
    // Each amount heading ends on the last column of its amount in LinhaImpressaRazaoAuxiliar:
    // "SALDO ANTERIOR" from 90 has 14 letters and ends at 103, as does the 17-wide amount from 87.
    // Move a heading and its field together.
    return OptTipo[1]->isChecked() ? ui::ComporLinha({{1, t("CONTA CONTÁBIL")},
                                                      {90, "SALDO ANTERIOR"},
                                                      {115, t("DÉBITO")},
                                                      {131, t("CRÉDITO")},
                                                      {145, "SALDO ATUAL"}})
                                   : ui::ComporLinha({{1, t("CONTA CONTÁBIL")},
                                                      {79, "SALDO ANTERIOR"},
                                                      {96, "DATA"},
                                                      {115, t("DÉBITO")},
                                                      {131, t("CRÉDITO")},
                                                      {145, "SALDO ATUAL"}});
}

QString ConsultaRazaoAuxiliar::linhaImpressaGrade(int linha, int largura) {
    QStringList celulas;
    // The number of grid columns picks the printed layout: six cells are a synthetic row, any
    // other count is laid out with the date.
    for (int col = 0; col < grade()->cols(); ++col) celulas << grade()->textMatrix(linha, col);
    return LinhaImpressaRazaoAuxiliar(celulas, largura);
}

void ConsultaRazaoAuxiliar::colunasResultado(ui::ResultadoConsulta& r, const QStringList& titulos,
                                             DetalheRazao detalhe) {
    for (int i = 0; i < titulos.size(); ++i) {
        // Analytic headings have the date at index 3, between the previous balance and the debit.
        // In the synthetic list index 3 is already an amount.
        const bool texto = i < 2, data = detalhe == DetalheRazao::Analitico && i == 3;
        r.colunas.push_back({titulos[i], texto ? 1 : data ? 4
                                                          : 6,
                             texto ? 1 : data ? 4
                                              : 7});
    }
}

void ConsultaRazaoAuxiliar::fechaComSemLote(ui::ResultadoConsulta& r, int importadosSemLote, int colunas) {
    if (importadosSemLote <= 0) return;
    // Without rows, the no-movement text goes in first, so the count never stands alone as if it
    // were the result.
    if (r.linhas.empty()) {
        QStringList vazio(colunas, QString());
        vazio[0] = r.semMovimento;
        r.linhas.push_back(vazio);
    }
    r.linhas.push_back(LinhaImportadosSemLote(importadosSemLote, colunas));
}

ui::ConsultaBase::Definicao ConsultaRazaoAuxiliar::definicaoAuxiliar(const char* nome, const char* titulo,
                                                                     const char* itemMenu, const char* legendaMenu,
                                                                     const char* codigoAjuda) {
    Definicao d = DefinicaoConsulta(nome, titulo, itemMenu, legendaMenu, codigoAjuda);
    d.rotuloDatas = QString::fromUtf8("Lançamento");
    // DefinicaoConsulta gives this hint only together with the "&Consulta" caption, which is not
    // asked for here.
    d.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
    return d;
}

namespace {

// The reader's pages, the count of those without a link after the last.
ui::LeitorPaginas comSemLote(ui::LeitorPaginas proxima, std::function<int()> semLote, int colunas) {
    return [proxima, semLote, colunas](std::vector<QStringList>& pagina, size_t n) {
        // The count is queried only when the reader says nothing is left, and its row joins that
        // last page on top of the rows already there.
        if (proxima(pagina, n)) return true;
        if (const int semLink = semLote(); semLink > 0) pagina.push_back(LinhaImportadosSemLote(semLink, colunas));
        return false;
    };
}

} // namespace

ui::ResultadoConsulta ConsultaRazaoAuxiliar::resultadoPaginado(const QStringList& titulos, DetalheRazao detalhe,
                                                               std::function<LeituraPaginada()> abre) {
    ui::ResultadoConsulta r;
    colunasResultado(r, titulos, detalhe);
    const LeituraPaginada leitura = abre();
    const bool resta = leitura.proxima(r.linhas, ui::LinhasPrimeiraPagina);
    // Set before fechaComSemLote adds its rows, so a result holding only the no-movement text and
    // the count does not enable the output.
    r.habilitaSaida = !r.linhas.empty();
    const int colunas = int(titulos.size());
    // When the first page holds everything, the count closes it at once and no page reader is left
    // behind.
    if (!resta) {
        fechaComSemLote(r, leitura.semLote(), colunas);
        return r;
    }
    // The first reader goes on from where the first page stopped, while the lambda opens a new one
    // from the start. It captures by value because it outlives this call.
    r.paginas = ui::PaginasReabriveis(comSemLote(leitura.proxima, leitura.semLote, colunas), [abre, colunas] {
        const LeituraPaginada nova = abre();
        return comSemLote(nova.proxima, nova.semLote, colunas);
    });
    return r;
}

void ConsultaRazaoAuxiliar::mouseDoubleClickEvent(QMouseEvent*) { ui::MoveAoCanto(this); }

} // namespace zeko::accounting
