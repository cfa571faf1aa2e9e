/*
 * Runs the journal query of a plan over an optional date range and prints its rows. The base
 * window supplies the plan, the dates and the grid; executaConsulta copies them into criteria,
 * reads the pages and describes the columns. The print methods then work from the window and the
 * grid, addressing cells by column number, so the column order set by the query has to match the
 * one linhaImpressa expects.
 */
#include "accounting/queries/frmConCTBDia.h"
#include "common/ui/PaginasConsulta.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "accounting/queries/LeitorDiario.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBDia> registro("frmConCTBDia");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoConsulta("frmConCTBDia", "Consulta Diário", "mnuConCtbDia", "7.3.3.9- Diário", "7339", true);
    d.camposConta = false;
    // Either date may be left blank, so cabecalhoImpressao has a title for each combination of
    // limits.
    d.datasOpcionais = true;
    d.rotuloDatas = QString::fromUtf8("Data dos Lançamento");
    return d;
}

} // namespace

frmConCTBDia::frmConCTBDia(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {}

// Splits from the right: up to four digits are the year, the two before them the month, the rest
// the day. Leading zeros go first, so "00032024" becomes "32024", which gives year 2024 and month
// "3", padded back to "03/2024". Empty or all-zero input gives an empty string.
QString frmConCTBDia::DataSemZeros(const QString& digitos) {
    QString n = digitos;
    while (n.startsWith('0')) n.remove(0, 1);
    const QString ano = n.right(4);
    n.chop(ano.size());
    const QString mes = n.right(2);
    n.chop(mes.size());
    QString r = ano;
    if (!mes.isEmpty() || !n.isEmpty()) r = mes.rightJustified(2, '0') + "/" + r;
    if (!n.isEmpty()) r = n + "/" + r;
    return r;
}

ui::ResultadoConsulta frmConCTBDia::executaConsulta() {
    CriteriosConsultaDiario c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.inicio = dataInicial();
    c.fim = dataFinal();
    ui::ResultadoConsulta r;
    const QStringList titulos = TitulosDiario();
    // Columns 5 and 6 hold debit and credit and get their own alignment; TitulosDiario must supply
    // at least seven titles.
    for (int i = 0; i < 7; ++i) r.colunas.push_back({titulos[i], i >= 5 ? 7 : 1, i >= 5 ? 7 : 1});
    // The factory keeps its own copy of the criteria, so it does not depend on this local.
    ui::LePaginas(r, [c] { return std::make_shared<PaginasDiario>(banco(), c); });
    r.habilitaSaida = !r.linhas.empty();
    r.semMovimento = "Sem movimento ";
    return r;
}

QStringList frmConCTBDia::cabecalhoImpressao() {
    const QString di = digitosInicial(), df = digitosFinal();
    auto barras = [](const QDate& d) { return d.toString("dd/MM/yyyy"); };
    QString titulo = QString::fromUtf8("DIÁRIO ");
    // The typed digits decide which limits exist; a lone limit goes through DataSemZeros instead
    // of being formatted as a date.
    if (!di.isEmpty() && !df.isEmpty())
        titulo = QString::fromUtf8("DIÁRIO DE ") + barras(dataInicial()) + QString::fromUtf8(" ATÉ ") +
                 barras(dataFinal());
    else if (!di.isEmpty())
        titulo = QString::fromUtf8("DIÁRIO A PARTIR DE ") + DataSemZeros(di);
    else if (!df.isEmpty())
        titulo = QString::fromUtf8("DIÁRIO ATÉ ") + DataSemZeros(df);
    const QString titulos = ui::ComporLinha({{1, "DATA"},
                                             {12, QString::fromUtf8("CONTA CONTÁBIL")},
                                             {28, "DOCUMENTO"},
                                             {39, QString::fromUtf8("NÚMERO")},
                                             {50, QString::fromUtf8("HISTÓRICO")},
                                             {133, QString::fromUtf8("DÉBITO")},
                                             {149, QString::fromUtf8("CRÉDITO")}});
    return {linhaComData(titulo), QString(), linhaPlano(), QString(), titulos};
}

QString frmConCTBDia::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, c(0)},
                            {12, c(1)},
                            {28, c(2), 0, false, 10},
                            {39, c(3), 0, false, 10},
                            {50, c(4), 0, false, 50},
                            {121, c(5), 17, true},
                            {139, c(6), 17, true}});
}

void frmConCTBDia::mouseDoubleClickEvent(QMouseEvent*) {
    // Inside the main window the frame around the window is what moves.
    QWidget* w = parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : this;
    w->move(0, 0);
}

} // namespace zeko::accounting
