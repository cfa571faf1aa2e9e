/*
 * Carries the behaviour common to the cost query windows: month fields, position and type options,
 * and access to the chart. validaOpcoes checks the months and then the derived window's ranges;
 * executaConsulta gathers the fields into one set of criteria, has the derived window produce the
 * rows, and keeps the criteria as consultados_. The chart request and the printed headings read
 * that copy, so editing a field after a query does not affect them. The state of cmdGrafGec
 * decides whether either way into the chart is open.
 */
#include "accounting/costs/CustosCentroJanela.h"

#include "accounting/costs/frmGrafGestao.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

QLineEdit* CampoMes(QWidget* pai, const char* nome) {
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    // The mask's zeros accept digits without requiring them, so a field may be left half filled.
    // That is why the text goes through SoDigitos, which also drops the slash, and verificaMes
    // tests it.
    c->setInputMask("00/0000");
    ui::DimensionaCampo(c, 7, true);
    return c;
}

// Looks the action up by object name in each top-level window, since the menu does not belong to
// this one; windows without it are passed over.
void HabilitaItemMenu(const QString& nome, bool habilitado) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = w->findChild<QAction*>(nome)) a->setEnabled(habilitado);
}

} // namespace

JanelaCustos::JanelaCustos(QWidget* parent, Definicao definicao, Opcoes opcoes)
    : ui::ConsultaBase(parent, std::move(definicao)), opcoes_(std::move(opcoes)) {
    QGridLayout* p = painel();
    txtPeriodoIni = CampoMes(this, "txtPeriodoIni");
    txtPeriodoFin = CampoMes(this, "txtPeriodoFin");
    p->addWidget(new QLabel(u("Período"), this), 0, 0);
    p->addWidget(txtPeriodoIni, 0, 1);
    p->addWidget(txtPeriodoFin, 0, 2);
    setDica(txtPeriodoIni, u("Informe o período inicial."));
    setDica(txtPeriodoFin, u("Informe o período final."));
    for (QLineEdit* c : {txtPeriodoIni, txtPeriodoFin}) {
        // "MMYY" takes its century on leaving the field.
        connect(c, &QLineEdit::editingFinished, this, [c] {
            QString d = SoDigitos(c->text());
            if (d.size() == 4) c->setText(ExpandeAnoMes(d));
        });
    }
    aoEnter(txtPeriodoIni, [this] {
        verificaMesInicial();
        return false;
    });
    aoEnter(txtPeriodoFin, [this] {
        verificaMesFinal();
        return false;
    });

    auto* linha = new QHBoxLayout;
    QGroupBox* posicao = ui::CaixaOpcoes(this, "frmOptEmp", "Posição");
    botoesOpcao(posicao, "optOpçãoEmp", opcoes_.posicoes, optOpcaoEmp, {u("Escolha um tipo de Opção")}, [](int i) {
        if (i == 0)
            ui::msgBox(u("Só serão mostradas as informações das Empresas as quais tem permissão de acesso"));
    });
    // posicaoPadrao must index one of the captions given in posicoes, as limpaOpcoes selects the
    // same button again.
    optOpcaoEmp[opcoes_.posicaoPadrao]->setChecked(true);
    QGroupBox* tipo = ui::CaixaOpcoes(this, "frmOptTipo", "Opção");
    botoesOpcao(tipo, "OptTipo", {"Mensal", "Total"}, OptTipo, {u("Escolha um tipo de Opção")}, [](int) {});
    cmdGrafGec = new QPushButton(u("Gráfico"), this);
    cmdGrafGec->setObjectName("cmdGrafGec");
    cmdGrafGec->setEnabled(false);
    connect(cmdGrafGec, &QPushButton::clicked, this, &JanelaCustos::abreGraficoGeral);
    // Kept for the chart mode as the window had it; never shown.
    txtTipoRel = new QLineEdit("Tipo Rel", this);
    txtTipoRel->setObjectName("txtTipoRel");
    txtTipoRel->hide();
    linha->addWidget(posicao);
    linha->addWidget(tipo);
    linha->addWidget(cmdGrafGec);
    linha->addStretch(1);
    p->addLayout(linha, 3, 0, 1, 6);

    // Only the first row of an item's block has text in column 0; opening, later months, totals
    // and spacer lines are blank there and do nothing. A "Total" query has no months to chart, and
    // a disabled chart button means there is no current result to chart from.
    connect(grade(), &ui::FlexGrid::dblClicked, this, [this] {
        ui::FlexGrid* g = grade();
        const int r = g->row();
        if (r < g->fixedRows() || !consultados_.mensal || g->col() != 0) return;
        if (g->textMatrix(r, 0).trimmed().isEmpty() || !cmdGrafGec->isEnabled()) return;
        duploClique(r, 0);
    });
}

QWidget* JanelaCustos::focoAposPlano() { return txtPeriodoIni; }

ui::ConsultaBase::Definicao JanelaCustos::DefinicaoCustos(const char* nome, const char* titulo, const char* itemMenu,
                                                          const char* legendaMenu, const char* ajuda) {
    Definicao d = DefinicaoConsulta(nome, titulo, itemMenu,
                                    legendaMenu, ajuda, true);
    d.camposConta = false;
    d.periodo = Definicao::Periodo::Nenhum;
    return d;
}

// The button's index is the enum's value, so the captions must follow the order of PosicaoCustos.
// A window may offer fewer than three positions, hence the null test.
PosicaoCustos JanelaCustos::posicao() const {
    for (int i = 0; i < 3; ++i)
        if (optOpcaoEmp[i] && optOpcaoEmp[i]->isChecked()) return PosicaoCustos(i);
    return PosicaoCustos::Empresa;
}

void JanelaCustos::normalizaFaixa(QLineEdit* campo, int largura) {
    campo->setText(SemAspas(campo->text()).leftJustified(largura));
}

// Moves the year to the front: "03/2024" gives the digits 032024 and then 202403, the form the
// queries compare as text.
QString JanelaCustos::anoMes(const QLineEdit* campo) {
    const QString d = SoDigitos(campo->text());
    return d.mid(2, 4) + d.left(2);
}

bool JanelaCustos::verificaMes(QLineEdit* campo) {
    QString d = SoDigitos(campo->text());
    if (d.isEmpty()) return ui::Aviso(u("Período inválido, não pode estar em branco"), campo);
    const QString mes = d.left(2);
    if (mes < "01" || mes > "12") return ui::Aviso(u("Mês inválido, verifique e corrija"), campo);
    ExpandeAnoMes(d);
    // Putting day 01 in front makes the month a full date that Qt can check: 032024 is parsed as
    // 01032024, the first of March 2024.
    const QDate dia = d.size() == 6 ? QDate::fromString("01" + d, "ddMMyyyy") : QDate();
    if (!dia.isValid()) return ui::Aviso(u("Período inválido, formato incorreto"), campo);
    campo->setText(d);
    return true;
}

// Moves on to the final month only when the user is stepping through the fields; during a
// validation the focus must stay where it is.
bool JanelaCustos::verificaMesInicial() {
    if (!verificaMes(txtPeriodoIni)) return false;
    if (!validandoMeses_) txtPeriodoFin->setFocus();
    return true;
}

bool JanelaCustos::verificaMesFinal() {
    if (!verificaMes(txtPeriodoFin)) return false;
    // The initial month is checked again here without moving the focus. The flag goes back to its
    // earlier value rather than to false, because validaOpcoes may have set it and still needs it
    // for the test on the focus below.
    const bool lembrado = validandoMeses_;
    validandoMeses_ = true;
    const bool inicial = verificaMesInicial();
    validandoMeses_ = lembrado;
    if (!inicial) return false;
    // Compared with the year first: 202312 is before 202401, while the digits as typed, 122023 and
    // 012024, would sort the other way.
    if (anoMes(txtPeriodoFin) < anoMes(txtPeriodoIni))
        return ui::Aviso(u("Período Final deve ser maior ou igual ao Período inicial"), txtPeriodoFin);
    if (!lembrado) {
        if (QWidget* f = focoAposMeses()) f->setFocus();
    }
    return true;
}

bool JanelaCustos::validaOpcoes() {
    validandoMeses_ = true;
    const bool meses = verificaMesInicial() && verificaMesFinal();
    validandoMeses_ = false;
    return meses && validaFaixas();
}

ui::ResultadoConsulta JanelaCustos::executaConsulta() {
    // Off before the query runs, so that if resultado throws, the chart stays closed; aposConsulta
    // turns the button on again.
    cmdGrafGec->setEnabled(false);
    CriteriosCustos c;
    c.empresa = sessao().EmpresaCodigo;
    c.usuario = sessao().UsuarioMatricula;
    c.plano = plano();
    c.mesInicial = anoMes(txtPeriodoIni);
    c.mesFinal = anoMes(txtPeriodoFin);
    c.posicao = posicao();
    c.mensal = OptTipo[0]->isChecked();
    faixas(c);
    ui::ResultadoConsulta r = resultado(c);
    // Only a whole result replaces the criteria of the grid.
    consultados_ = c;
    planoConsultado_ = planoDescrito();
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

void JanelaCustos::aposConsulta() {
    // The chart is offered exactly when printing is, so an empty result opens neither.
    cmdGrafGec->setEnabled(cmdImprimir->isEnabled());
    grade()->setToolTip(consultados_.mensal ? u("Selecione a 1ª col. para visualizar o gráfico") : QString());
}

void JanelaCustos::limpaOpcoes() {
    // consultados_ still holds the last query after the fields are cleared; disabling the button
    // is what closes the chart, for the double-click as well.
    cmdGrafGec->setEnabled(false);
    txtPeriodoIni->clear();
    txtPeriodoFin->clear();
    optOpcaoEmp[opcoes_.posicaoPadrao]->setChecked(true);
    OptTipo[0]->setChecked(true);
    limpaFaixas();
}

void JanelaCustos::abreGraficoGeral() {
    txtTipoRel->setText(opcoes_.modoBotao == PedidoGrafico::Modo::BotaoCC ? "BotaoCC" : "BotaoApl");
    abreGrafico(opcoes_.modoBotao, opcoes_.menuGrafico + " (em milhares)");
}

// The keys must match what PontosGrafico reads: unit and then centre for a centre chart under
// "Unidade", the item's code alone in chave1 for the other single-item charts, and none for the
// button's chart of all items.
void JanelaCustos::abreGrafico(PedidoGrafico::Modo modo, const QString& titulo, const QString& chave1,
                               const QString& chave2) {
    PedidoGrafico pedido;
    pedido.modo = modo;
    pedido.criterios = consultados_;
    pedido.chave1 = chave1;
    pedido.chave2 = chave2;
    setEnabled(false);
    HabilitaItemMenu(definicao().itemMenu, false);
    // If the form opened is of another type the cast gives null: nothing is loaded, and the window
    // and its menu item are still enabled again below.
    if (auto* g = qobject_cast<frmGrafGestao*>(ui::FormRegistry::open("frmGrafGestao"))) {
        g->setWindowTitle(titulo);
        g->carrega(banco(), pedido);
    }
    setEnabled(true);
    HabilitaItemMenu(definicao().itemMenu, true);
}

QString JanelaCustos::periodoImpresso() const {
    return u("PERÍODO DE: ") + MesAnoCustos(consultados_.mesInicial) + " A " + MesAnoCustos(consultados_.mesFinal);
}

QStringList JanelaCustos::cabecalhoCustos(const QString& titulo, int colunaTipo, const QString& faixas) const {
    const QString tipo = consultados_.mensal ? "- MENSAL" : "- TOTAL";
    // The plan printed is the one remembered with the query, not the one the window holds now.
    return {linhaComData(ui::ComporLinha({{1, titulo}, {colunaTipo, tipo}})), QString(),
            " PLANO: " + planoConsultado_, faixas, QString()};
}

} // namespace zeko::accounting
