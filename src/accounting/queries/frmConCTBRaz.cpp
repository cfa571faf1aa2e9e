/*
 * Runs the general ledger window: it offers balance, detail, account and attribute choices, checks
 * them, reads the ledger in pages and lays out the printed lines. The constructor chains the
 * option groups so that Enter or a click leads from one group to the next and at last to the query
 * button. criterios joins the account and date range with the options, and executaConsulta uses
 * the chosen detail level to set up the seven columns before the pages are read. The heading and
 * each printed line must use the same detail level, because the columns differ between the two.
 */
#include "accounting/queries/frmConCTBRaz.h"
#include "accounting/queries/OpcoesRazao.h"
#include "common/ui/PaginasConsulta.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "accounting/queries/EstadoImportacao.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBRaz> registro("frmConCTBRaz");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoConsulta("frmConCTBRaz", "Razão", "mnuConCtbRaz", "7.3.3.4- Razão", "7334");
}

// Builds a titled box with N exclusive options and stores the buttons in the caller's array. N
// comes from the array, so one function serves groups of two and of three. The list must hold
// exactly N legends: more would write past the array, fewer would leave pointers unset.
template <int N>
QGroupBox* grupo(QWidget* pai, const QString& titulo, const char* nome, QRadioButton* (&opcoes)[N],
                 std::initializer_list<const char*> legendas) {
    auto* caixa = new QGroupBox(titulo, pai);
    auto* lay = new QHBoxLayout(caixa);
    auto* botoes = new QButtonGroup(caixa);
    int i = 0;
    for (const char* l : legendas) {
        opcoes[i] = new QRadioButton(QString::fromUtf8(l), caixa);
        // The index is part of the object name, so the second balance option is called
        // "OptSaldo(1)".
        opcoes[i]->setObjectName(QString("%1(%2)").arg(nome).arg(i));
        botoes->addButton(opcoes[i], i);
        lay->addWidget(opcoes[i]);
        ++i;
    }
    // The group starts with a choice made, which is also the one limpaOpcoes returns to.
    opcoes[0]->setChecked(true);
    return caixa;
}

} // namespace

frmConCTBRaz::frmConCTBRaz(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    painel()->addWidget(grupo(this, "Saldo Inicial", "OptSaldo", OptSaldo, {"Efetivo", "Calculado"}), 0, 0);
    painel()->addWidget(grupo(this, QString::fromUtf8("Opção de Consulta e Contas"), "OptTipo", OptTipo,
                              {"Analítico", "Sintético"}),
                        0, 1);
    painel()->addWidget(grupo(this, "Contas", "OptMovimento", OptMovimento,
                              {"Movimento no Período", "Todas", "Movimento e/ou Saldo"}),
                        0, 2);
    auto* atributos = new QGroupBox("Atributos das Contas", this);
    auto* layAtr = new QHBoxLayout(atributos);
    const char* legendas[5] = {"Resultado", "Incide IR", "Exige C. Contábil", "Exige Aplicação", "Encerramento"};
    // The attributes are independent check boxes, not an exclusive group: none, some or all five
    // may be ticked.
    for (int i = 0; i < 5; ++i) {
        OptAtributo[i] = new QCheckBox(QString::fromUtf8(legendas[i]), atributos);
        OptAtributo[i]->setObjectName(QString("OptAtributo(%1)").arg(i));
        setDica(OptAtributo[i], "Escolha um ou mais Atributos");
        layAtr->addWidget(OptAtributo[i]);
    }
    painel()->addWidget(atributos, 1, 0, 1, 3);

    // Enter and a click on an option move on to the next group.
    auto segue = [this](QRadioButton* b, std::function<QWidget*()> proximo) {
        setDica(b, QString());
        aoEnter(b, [proximo] {
            if (QWidget* w = proximo()) w->setFocus();
            return false;
        });
        connect(b, &QRadioButton::clicked, this, [this, proximo] {
            // A click that arrives while validation is running does not move the focus, which
            // would otherwise compete with the field the validation selects.
            if (validando()) return;
            if (QWidget* w = proximo()) w->setFocus();
        });
    };
    for (QRadioButton* b : OptSaldo) {
        segue(b, [this] { return OptTipo[0]; });
        setDica(b, "Escolha um tipo de Calculo para o Saldo Inicial do período.");
    }
    for (QRadioButton* b : OptTipo) {
        segue(b, [this] { return OptMovimento[0]; });
        setDica(b, QString::fromUtf8("Escolha um tipo de Opção"));
    }
    for (QRadioButton* b : OptMovimento) {
        // With the query button disabled the function returns null, and the focus stays on the
        // option.
        segue(b, [this]() -> QWidget* { return cmdConsultar->isEnabled() ? cmdConsultar : nullptr; });
        setDica(b, QString::fromUtf8("Escolha um tipo de Opção de Contas"));
    }
}

QWidget* frmConCTBRaz::focoAposDatas() { return OptTipo[0]; }

// Refuses the query when one of the three groups has no choice, testing them in the order balance,
// detail, accounts. The first empty group gives the message and takes the focus; the attributes
// are optional and are not tested.
bool frmConCTBRaz::validaOpcoes() {
    // The array is taken by reference so that it keeps its size; passed by value it would become a
    // pointer and could not be looped over.
    auto algum = [](auto& opcoes) {
        for (QRadioButton* b : opcoes)
            if (b->isChecked()) return true;
        return false;
    };
    auto aviso = [](const char* texto, QWidget* foco) {
        ui::msgBox(QString::fromUtf8(texto), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        foco->setFocus();
        return false;
    };
    if (!algum(OptSaldo)) return aviso("Opção inválida, escolha uma das opções de saldo", OptSaldo[0]);
    if (!algum(OptTipo)) return aviso("Não foi escolhida nenhuma opção de Consulta", OptTipo[0]);
    if (!algum(OptMovimento)) return aviso("Não foi escolhida nenhuma opção de Contas", OptMovimento[0]);
    return true;
}

// Takes the accounts and dates from the base window first, then lets LeOpcoesRazao add the choices
// of the four option arrays to the same value.
CriteriosRazao frmConCTBRaz::criterios() const {
    CriteriosRazao c;
    contasEPeriodo(c);
    LeOpcoesRazao(c, {OptSaldo, OptTipo, OptMovimento, OptAtributo});
    return c;
}

ui::ResultadoConsulta frmConCTBRaz::executaConsulta() {
    const CriteriosRazao c = criterios();
    ui::ResultadoConsulta r;
    const QStringList titulos = TitulosRazao(c.detalhe);
    // The detail level swaps the roles of columns 2 and 3. The detailed form has the opening
    // balance in column 2 and the date in column 3; the summary has the entry number column in 2
    // and the opening balance in 3. Their alignments are exchanged accordingly, while the other
    // five columns stay the same.
    const bool sintetico = c.detalhe == DetalheRazao::Sintetico;
    // Heading and cell alignment of each column.
    const int alinhamentos[7][2] = {{1, 1}, {1, 1}, {sintetico ? 4 : 6, sintetico ? 4 : 7}, {sintetico ? 6 : 4, sintetico ? 7 : 4}, {6, 7}, {6, 7}, {6, 7}};
    // The columns go into the result before LePaginas receives it. The loop needs seven titles
    // from TitulosRazao for either detail level.
    for (int i = 0; i < 7; ++i) r.colunas.push_back({titulos[i], alinhamentos[i][0], alinhamentos[i][1]});
    // The reader is made from a copy of the criteria, so it does not depend on the local variable.
    const auto paginas = ui::LePaginas(r, [c] { return std::make_shared<PaginasRazao>(banco(), c); });
    // Printing and export depend on what the reader reports about accounts read, so this has to
    // follow LePaginas.
    r.habilitaSaida = paginas->contasLidas();
    return r;
}

void frmConCTBRaz::limpaOpcoes() {
    OptSaldo[0]->setChecked(true);
    OptTipo[0]->setChecked(true);
    OptMovimento[0]->setChecked(true);
    for (QCheckBox* c : OptAtributo) c->setChecked(false);
}

QStringList frmConCTBRaz::cabecalhoImpressao() {
    bool atributo = false;
    // One ticked attribute is enough for the heading to mention the selection; with none ticked
    // that part stays empty.
    for (QCheckBox* c : OptAtributo) atributo = atributo || c->isChecked();
    const QString contas = OptMovimento[1]->isChecked()   ? QString::fromUtf8("- TODAS AS CC.")
                           : OptMovimento[2]->isChecked() ? QString::fromUtf8("- CC. COM MOVIMENTO E/OU SALDO")
                                                          : QString::fromUtf8("- CC. COM MOVIMENTO NO PERÍODO");
    const QString linha2 = ui::ComporLinha(
        {{1, OptTipo[1]->isChecked() ? QString::fromUtf8("RAZÃO SINTÉTICO") : QString::fromUtf8("RAZÃO ANALÍTICO")},
         {17, OptSaldo[0]->isChecked() ? "- SALDO EFETIVO" : "- SALDO CALCULADO"},
         {35, contas},
         {66, atributo ? QString::fromUtf8("- CC. COM SELEÇÃO POR ATRIBUTO") : QString()}});
    auto data = [](const QDate& d) { return d.toString("dd/MM/yyyy"); };
    const QString linha5 =
        ui::ComporLinha({{2, QString::fromUtf8("CONTA CONTÁBIL DE: ") + contaInicial() + QString::fromUtf8(" ATÉ ") +
                                 contaFinal()},
                         {68, QString::fromUtf8("PERÍODO DE: ") + data(dataInicial()) + " A " + data(dataFinal())}});
    // The two title lines follow the column order of their forms: the summary has "Nº LANC."
    // before the opening balance, the detailed form has the date after it. A change to the columns
    // in executaConsulta needs the same change here and in linhaImpressa.
    const QString titulos =
        OptTipo[1]->isChecked()
            ? ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                               {78, QString::fromUtf8("Nº LANC.")},
                               {90, "SALDO ANTERIOR"},
                               {115, QString::fromUtf8("DÉBITO")},
                               {131, QString::fromUtf8("CRÉDITO")},
                               {145, "SALDO ATUAL"}})
            : ui::ComporLinha({{1, QString::fromUtf8("CONTA CONTÁBIL")},
                               {79, "SALDO ANTERIOR"},
                               {96, "DATA"},
                               {115, QString::fromUtf8("DÉBITO")},
                               {131, QString::fromUtf8("CRÉDITO")},
                               {145, "SALDO ATUAL"}});
    // The empty strings are blank lines that set the titles and the account line apart.
    return {linhaComData(linha2), QString(), linhaPlano(), linha5, QString(), titulos};
}

// The summary is composed here from the seven cells of the grid row. Its amounts are placed so
// that one blank remains between them: the opening balance starts at 87 with width 17 and ends at
// 103, and the debits start at 105. The detailed form hands its cells to the layout shared with
// the auxiliary ledgers.
QString frmConCTBRaz::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    if (OptTipo[1]->isChecked())
        return ui::ComporLinha({{1, c(0)},
                                {17, c(1), 0, false, 55},
                                {77, c(2), 9, true},
                                {87, c(3), 17, true},
                                {105, c(4), 16, true},
                                {122, c(5), 16, true},
                                {139, c(6), 17, true}});
    // Laid out as the auxiliary ledgers lay theirs.
    QStringList celulas;
    for (int col = 0; col < 7; ++col) celulas << c(col);
    return LinhaImpressaRazaoAuxiliar(celulas, 55);
}

} // namespace zeko::accounting
