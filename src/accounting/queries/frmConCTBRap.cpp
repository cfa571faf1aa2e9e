/*
 * Queries the ledger of a plan with its entries grouped by unit, centre, application, document or
 * company, and prints it group by group. The grouping button drives the caption, width and default
 * end of one shared pair of range fields, so aplicaAgrupamento() has to run whenever the choice
 * changes. Validation pads the range to that width, criterios() gathers the fields, and
 * executaConsulta() reads the pages and then records the criteria in consultado_. Printing relies
 * on that record to interpret the grid columns, since their number and meaning depend on the
 * layout. A protected constructor lets a derived window replace the layout choice with an account
 * list.
 */
#include "accounting/queries/frmConCTBRap.h"
#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "accounting/queries/ImpressaoAgrupada.h"
#include "common/ui/PaginasConsulta.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Quadros.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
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

const ui::RegisterForm<frmConCTBRap> registro("frmConCTBRap");

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoConsulta("frmConCTBRap", "Razão (Param. Diversos)", "mnuConCtbRap", "7.3.3.2- Razão (Param. Diversos)", "7332");
}

const QString Escolha = QString::fromUtf8("Escolha um tipo de Opção");
const QString EscolhaConsulta = QString::fromUtf8("Escolha um tipo de Opção de Consulta");

// Pads or cuts the text to exactly largura characters and writes it back, so the field shows the
// same value that is compared. With a width of 5, "AB" becomes "AB" and three blanks, and an empty
// field becomes five blanks.
QString normaliza(QLineEdit* campo, int largura) {
    const QString t = SemAspas(campo->text()).leftJustified(largura, ' ', true);
    campo->setText(t);
    return t;
}

} // namespace

// The ordinary window: it delegates with especifica false, which gives five groupings and the
// layout buttons.
frmConCTBRap::frmConCTBRap(QWidget* parent) : frmConCTBRap(parent, definicaoJanela(), false) {}

// The base class needs the finished definition in its own constructor, so a lambda called on the
// spot completes def inside the initialiser list. especifica_ and agrupamentos_ are also set
// there, because the body uses them to decide which buttons to create.
frmConCTBRap::frmConCTBRap(QWidget* parent, Definicao def, bool especifica)
    : ui::ConsultaBase(parent,
                       [&def] {
                           def.datasOpcionais = true;
                           def.rotuloDatas = QString::fromUtf8("Lançamento");
                           def.legendaConsultar = "&Consulta";
                           def.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
                           def.dataInicialInvalida = QString::fromUtf8("Data Inválida. Verifique e corrija.");
                           def.dataFinalInvalida = QString::fromUtf8("Data final inválida. Verifique e corrija.");
                           def.datasForaDeOrdem =
                               QString::fromUtf8("Data final deve ser maior ou igual a data inicial. Verifique e corrija");
                           def.cargaCabecalho = 11;
                           return def;
                       }()),
      especifica_(especifica), agrupamentos_(especifica ? 3 : 5) {
    int linha = 0;
    // In the account-list variant these buttons are not created and OptTipo keeps its null
    // pointers. Code that touches OptTipo therefore has to test the pointer or especifica_ first.
    if (!especifica_) {
        auto* caixa = new QGroupBox(QString::fromUtf8("Opção"), this);
        auto* lay = new QHBoxLayout(caixa);
        auto* grupo = new QButtonGroup(caixa);
        const char* legendas[3] = {"Analítico", "Lote/Data", "Sintético"};
        for (int i = 0; i < 3; ++i) {
            OptTipo[i] = new QRadioButton(QString::fromUtf8(legendas[i]), caixa);
            OptTipo[i]->setObjectName(QString("OptTipo(%1)").arg(i));
            grupo->addButton(OptTipo[i], i);
            lay->addWidget(OptTipo[i]);
            setDica(OptTipo[i], Escolha);
            // Enter keeps the layout; both move on to the grouping.
            aoEnter(OptTipo[i], [this] {
                // OptTipoRel[2] is created further down this constructor. The handler can name it
                // because it reads the member when the key is pressed, by which time the button
                // exists.
                OptTipoRel[2]->setFocus();
                return false;
            });
            connect(OptTipo[i], &QRadioButton::clicked, this, [this] {
                if (!validando()) OptTipoRel[2]->setFocus();
            });
        }
        OptTipo[0]->setChecked(true);
        painel()->addWidget(caixa, linha++, 0, 1, 4);
    }
    auto* caixa = new QGroupBox("Tipo de Relatorio", this);
    auto* lay = new QHBoxLayout(caixa);
    auto* grupo = new QButtonGroup(caixa);
    // The index serves as button id, array position and AgrupamentoRazao value at once. The
    // variant shows the first three enumerators, so reordering the enum would change both which
    // groupings it offers and what each button means.
    for (int i = 0; i < agrupamentos_; ++i) {
        OptTipoRel[i] = new QRadioButton(Agrupamento(AgrupamentoRazao(i)).legenda, caixa);
        OptTipoRel[i]->setObjectName(QString("OptTipoRel(%1)").arg(i));
        grupo->addButton(OptTipoRel[i], i);
        lay->addWidget(OptTipoRel[i]);
        setDica(OptTipoRel[i], EscolhaConsulta);
        aoEnter(OptTipoRel[i], [this] {
            aplicaAgrupamento();
            return false;
        });
        connect(OptTipoRel[i], &QRadioButton::clicked, this, [this] { aplicaAgrupamento(); });
    }
    // setChecked() does not emit clicked(), so the handler above does not run here. That is why
    // aplicaAgrupamento() is called explicitly once the range fields exist.
    OptTipoRel[2]->setChecked(true);
    painel()->addWidget(caixa, linha++, 0, 1, 4);
    lblTipoRel = new QLabel(Agrupamento(AgrupamentoRazao::Aplicacao).legenda, this);
    lblTipoRel->setObjectName("lblTipoRel");
    txtLoteInicial = new QLineEdit(this);
    txtLoteInicial->setObjectName("txtLoteInicial");
    txtLoteInicial->setMaxLength(15);
    txtLoteFinal = new QLineEdit("ZZZZZZZZZZZZZZZ", this);
    txtLoteFinal->setObjectName("txtLoteFinal");
    txtLoteFinal->setMaxLength(15);
    painel()->addWidget(lblTipoRel, linha, 0);
    painel()->addWidget(txtLoteInicial, linha, 1);
    painel()->addWidget(txtLoteFinal, linha++, 2);
    chkTotal = new QCheckBox(QString::fromUtf8("Sub Total pela classificação da Contas"), this);
    chkTotal->setObjectName("chkTotal");
    painel()->addWidget(chkTotal, linha++, 0, 1, 4);
    aoEnter(txtLoteInicial, [this] {
        txtLoteFinal->setFocus();
        return false;
    });
    aoEnter(txtLoteFinal, [this] {
        txtContaInicial->setFocus();
        return false;
    });
    aoF2(txtLoteInicial, [this] { abrePickerGrupo(txtLoteInicial); });
    aoF2(txtLoteFinal, [this] { abrePickerGrupo(txtLoteFinal); });
    // aplicaAgrupamento() normally ends by moving the focus to the range. The flag holds that back
    // while the window is still being built, and the call also replaces the provisional caption,
    // widths and final value set above.
    iniciando_ = true;
    aplicaAgrupamento();
    iniciando_ = false;
    // The tab order is collected in a list because the layout buttons may be missing; null entries
    // are skipped and the chain closes over the gap. It has to come after the widgets are created,
    // since setTabOrder() links existing widgets pair by pair.
    std::vector<QWidget*> ordem{txtCodigoPlano};
    for (QRadioButton* b : OptTipo)
        if (b) ordem.push_back(b);
    for (int i = 0; i < agrupamentos_; ++i) ordem.push_back(OptTipoRel[i]);
    for (QWidget* w : std::initializer_list<QWidget*>{txtLoteInicial, txtLoteFinal, txtContaInicial, txtContaFinal,
                                                      txtInicial, txtFinal, chkTotal, cmdConsultar, cmdImprimir,
                                                      cmdGeraArq, cmdLimpar, cmdFim})
        ordem.push_back(w);
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

AgrupamentoRazao frmConCTBRap::agrupamento() const {
    for (int i = 0; i < agrupamentos_; ++i)
        if (OptTipoRel[i]->isChecked()) return AgrupamentoRazao(i);
    // With no button checked the answer is still a valid grouping. A caller that must know whether
    // a choice was made has to look at the buttons, as validaAposPlano() does.
    return AgrupamentoRazao::Aplicacao;
}

// Fits the shared range fields to the chosen grouping. The final value is overwritten with the
// grouping's default, while the initial one is kept, cut by Qt if it exceeds the new limit.
void frmConCTBRap::aplicaAgrupamento() {
    const DadosAgrupamento& a = Agrupamento(agrupamento());
    lblTipoRel->setText(a.legenda);
    setDica(txtLoteInicial, "Informe a/o " + a.legenda + " Inicial");
    setDica(txtLoteFinal, "Informe a/o " + a.legenda + " Final");
    // The limits are set before the default text because QLineEdit cuts text to its current
    // maximum. Going from a width of 4 to one of 15, a 15-character default set first would lose
    // 11 characters.
    txtLoteInicial->setMaxLength(a.largura);
    txtLoteFinal->setMaxLength(a.largura);
    txtLoteFinal->setText(a.finalPadrao);
    if (!validando() && !iniciando_) txtLoteInicial->setFocus();
}

void AbrePickerGrupoRazao(QWidget* campo, AgrupamentoRazao a) {
    const QString titulo = "Selecione um(a) " + Agrupamento(a).legenda;
    db::Params p;
    switch (a) {
    case AgrupamentoRazao::Unidade:
        ui::AbrePicker(campo, "frmGridAll", titulo, ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
        break;
    case AgrupamentoRazao::Centro:
        ui::AbrePicker(campo, "frmGridAll", titulo, ui::ListaCentros(sessao().EmpresaCodigo, std::nullopt, p), p);
        break;
    case AgrupamentoRazao::Empresa:
        // The join with PERMISSAO leaves out companies that have no row for the user's
        // registration, which is bound to the single placeholder. ORDER BY 1 sorts by company
        // code.
        ui::AbrePicker(campo, "frmGridAll", titulo,
                       "SELECT EMPRESA.CODIGO AS Codigo, EMPRESA.NOME AS Nome FROM EMPRESA, PERMISSAO "
                       "WHERE EMPRESA.Codigo = PERMISSAO.CodigoEmp AND PERMISSAO.MATRICULA = ? ORDER BY 1 ",
                       {sessao().UsuarioMatricula});
        break;
    case AgrupamentoRazao::Aplicacao: ui::AbrePicker(campo, QString::fromUtf8("frmGridAplicação")); break;
    case AgrupamentoRazao::Documento:
        ui::AbrePicker(campo, "frmGridDocumento",
                       {.desmarcadas = {"chkSituacao(1)"}, .marcadas = {"CheckTipo(1)", "CheckTipo(2)"}});
        break;
    }
}

void frmConCTBRap::abrePickerGrupo(QWidget* campo) { AbrePickerGrupoRazao(campo, agrupamento()); }

// Goes to the first layout button where there is one, otherwise to the grouping button that the
// constructor checks by default.
QWidget* frmConCTBRap::focoAposPlano() { return OptTipo[0] ? static_cast<QWidget*>(OptTipo[0]) : OptTipoRel[2]; }

// The result is false in every case, so a validation can show the message and refuse in one return
// statement. The focus is set after the message box closes and the window is active again; a null
// foco leaves it where it is.
bool frmConCTBRap::aviso(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

bool frmConCTBRap::validaAposPlano() {
    bool algum = false;
    // The buttons are checked directly because agrupamento() falls back to Aplicacao and would
    // hide the absence of a choice.
    for (int i = 0; i < agrupamentos_; ++i) algum = algum || OptTipoRel[i]->isChecked();
    if (!algum) return aviso(QString::fromUtf8("Não foi escolhida nenhuma opção de Relatorio"), OptTipoRel[0]);
    const DadosAgrupamento& a = Agrupamento(agrupamento());
    // Both ends are brought to the grouping's width before they are compared, so the comparison
    // works on strings of equal length. The padded text stays in the fields for criterios() and
    // the printed heading.
    const QString inicial = normaliza(txtLoteInicial, a.largura);
    const QString final = normaliza(txtLoteFinal, a.largura);
    if (!FaixaEmOrdem(inicial, final))
        return aviso(a.legenda + QString::fromUtf8(" inicial não pode ser maior que o ") + a.legenda + " final",
                     txtLoteInicial);
    return true;
}

bool frmConCTBRap::validaOpcoes() {
    // The variant has no layout buttons, so leaving here also keeps the test below from following
    // null pointers.
    if (especifica_) return true;
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked() && !OptTipo[2]->isChecked())
        return aviso(QString::fromUtf8("Não foi escolhida nenhuma opção de impressão"), OptTipo[0]);
    return true;
}

CriteriosRazaoParametros frmConCTBRap::criterios() const {
    CriteriosRazaoParametros c;
    c.empresa = sessao().EmpresaCodigo;
    c.matricula = sessao().UsuarioMatricula;
    c.plano = plano();
    c.agrupamento = agrupamento();
    const int largura = Agrupamento(c.agrupamento).largura;
    // Pads again because criterios() is public and may be called without validation. After
    // validaAposPlano() the text already has this width and the padding changes nothing.
    c.grupoInicial = txtLoteInicial->text().leftJustified(largura, ' ', true);
    c.grupoFinal = txtLoteFinal->text().leftJustified(largura, ' ', true);
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.inicio = dataInicial();
    c.fim = dataFinal();
    c.subtotais = chkTotal->isChecked();
    // The variant has a fixed layout and supplies the account list through the virtual
    // listaContas(). The ordinary window derives the layout from its buttons, with Analitico as
    // the result when neither of the other two is checked.
    if (especifica_) {
        c.layout = LayoutRazao::PorConta;
        c.listaContas = listaContas();
    } else {
        c.layout = OptTipo[1]->isChecked()   ? LayoutRazao::LoteData
                   : OptTipo[2]->isChecked() ? LayoutRazao::Sintetico
                                             : LayoutRazao::Analitico;
    }
    return c;
}

ui::ResultadoConsulta frmConCTBRap::executaConsulta() {
    const CriteriosRazaoParametros c = criterios();
    ui::ResultadoConsulta r;
    // The criteria are captured by value, so the page source does not depend on a local variable
    // of this function.
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasRazaoParametros(banco(), c)); });
    const QStringList titulos = TitulosRazaoParametros(c.agrupamento, c.layout);
    const bool oito = titulos.size() == 8;
    for (int i = 0; i < titulos.size(); ++i) {
        // The last two titles are the debit and credit amounts whatever the layout: columns 6 and
        // 7 of eight, or 4 and 5 of six. They get their own alignment, and the remaining columns
        // use 1 or, when centred, 4.
        const bool valor = i >= titulos.size() - 2;
        // Batch line, count and date are centred.
        const bool centro = oito ? (i == 2 || i == 3) : (i == 1 && c.layout == LayoutRazao::Sintetico);
        r.colunas.push_back({titulos[i], valor ? 6 : 1, valor ? 7 : (centro ? 4 : 1)});
    }
    r.habilitaSaida = !r.linhas.empty();
    // Recorded after the read, so if reading throws, consultado_ still describes the previous
    // query. The print methods use its layout and grouping to pick grid columns.
    consultado_ = c;
    return r;
}

void frmConCTBRap::limpaOpcoes() {
    if (OptTipo[0]) OptTipo[0]->setChecked(true);
    OptTipoRel[2]->setChecked(true);
    txtLoteInicial->clear();
    // Checking the button in code does not run its click handler, so the caption, widths and final
    // default are restored here. Only the initial field needs the explicit clear, because this
    // call leaves its text alone.
    aplicaAgrupamento();
    chkTotal->setChecked(false);
}

// Looks the code up in the table that matches the grouping of the last query, not the button now
// checked, because the codes come from the rows of that query. A code without a description gives
// an empty string, and the group heading then shows the code alone.
QString frmConCTBRap::descricaoGrupo(const QString& codigo) const {
    const QString& empresa = sessao().EmpresaCodigo;
    Descricao d;
    switch (consultado_.agrupamento) {
    case AgrupamentoRazao::Unidade: d = Mostrado(ObtemDescricaoUnidade(empresa, codigo, "N")); break;
    case AgrupamentoRazao::Centro: d = Mostrado(ObtemNomeCentroContabil(empresa, " ", codigo)); break;
    case AgrupamentoRazao::Aplicacao: d = Mostrado(ObtemDescricaoAplicacao(codigo, "A")); break;
    case AgrupamentoRazao::Documento: d = Mostrado(ObtemDescricaoDocumento(empresa, codigo)); break;
    case AgrupamentoRazao::Empresa: d = Mostrado(ObtemNomeEmpresa(codigo, "N")); break;
    }
    return d.value_or(QString());
}

// Names the grouping and layout of the last query. It is virtual so that the account-list window
// can print its own title instead.
QString frmConCTBRap::tituloImpressao() const {
    const char* sufixo = consultado_.layout == LayoutRazao::LoteData    ? " - LOTE\\DATA"
                         : consultado_.layout == LayoutRazao::Sintetico ? " - SINTÉTICO"
                                                                        : " - ANALÍTICO";
    return QString::fromUtf8("RAZÃO POR ") + Agrupamento(consultado_.agrupamento).legenda.toUpper() +
           QString::fromUtf8(sufixo);
}

QStringList frmConCTBRap::cabecalhoImpressao() {
    const QString legenda = Agrupamento(consultado_.agrupamento).legenda.toUpper();
    auto data = [](const QDate& d) { return d.toString("dd/MM/yyyy"); };
    const QDate ini = dataInicial(), fim = dataFinal();
    // The dates are optional, so there are four cases: both valid gives a closed period, only the
    // first gives "A PARTIR DE", only the last gives "ATÉ", and neither prints a blank.
    const QString periodo = ini.isValid() && fim.isValid()
                                ? QString::fromUtf8("PERÍODO DE: ") + data(ini) + " A " + data(fim)
                            : ini.isValid() ? QString::fromUtf8("PERÍODO A PARTIR DE: ") + data(ini)
                            : fim.isValid() ? QString::fromUtf8("PERÍODO ATÉ: ") + data(fim)
                                            : QStringLiteral(" ");
    const QString faixas = ui::ComporLinha(
        {{2, legenda + " DE: " + txtLoteInicial->text() + QString::fromUtf8(" ATÉ ") + txtLoteFinal->text()},
         {63, QString::fromUtf8("CONTA CONTÁBIL DE: ") + contaInicial() + QString::fromUtf8(" ATÉ ") + contaFinal()},
         {113, periodo}});
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    QString titulos;
    // These positions go with the ones in linhaImpressa() for the same layout. A column moved in
    // one place has to be moved in the other.
    switch (consultado_.layout) {
    case LayoutRazao::Analitico:
        titulos = ui::ComporLinha({{1, "LOTE"}, {12, "LINHA"}, {21, "DATA"}, {29, t("CONTA CONTÁBIL")}, {45, t("HISTÓRICO")}, {132, t("DÉBITO")}, {149, t("CRÉDITO")}});
        break;
    case LayoutRazao::LoteData:
        titulos = ui::ComporLinha({{1, "LOTE"}, {15, t("NºLANC")}, {24, "DATA"}, {33, t("CONTA CONTÁBIL")}, {49, t("DESCRIÇÃO")}, {132, t("DÉBITO")}, {149, t("CRÉDITO")}});
        break;
    case LayoutRazao::Sintetico:
        titulos = ui::ComporLinha({{1, t("NºLANC")}, {11, t("CONTA CONTÁBIL")}, {27, t("DESCRIÇÃO")}, {132, t("DÉBITO")}, {149, t("CRÉDITO")}});
        break;
    case LayoutRazao::PorConta:
        titulos = ui::ComporLinha(
            {{11, t("CONTA CONTÁBIL")}, {27, t("DESCRIÇÃO")}, {132, t("DÉBITO")}, {149, t("CRÉDITO")}});
        break;
    }
    return {linhaComData(tituloImpressao()), QString(), linhaPlano(), faixas, QString(), legenda, titulos};
}

// The layout of the last query tells which cell each column number refers to. Column 0 is not
// printed here because it holds the group code, which corpoImpressao() puts on the line heading
// each group.
QString frmConCTBRap::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    switch (consultado_.layout) {
    case LayoutRazao::Analitico:
        // The amounts are right-aligned in 17 positions: from 121 they end at 137, where the
        // heading DÉBITO, begun at 132, also ends. The second runs from 139 to 155, in line with
        // the end of CRÉDITO. The history text is limited to 50 characters, so from 45 it ends at
        // 94, clear of the amounts.
        return ui::ComporLinha({{1, c(1)},
                                {12, c(2)},
                                {18, c(3)},
                                {29, c(4)},
                                {45, c(5), 0, false, 50},
                                {121, c(6), 17, true},
                                {139, c(7), 17, true}});
    case LayoutRazao::LoteData:
        return ui::ComporLinha({{1, c(1)},
                                {12, c(2), 9, true},
                                {22, c(3)},
                                {33, c(4)},
                                {49, c(5), 0, false, 50},
                                {121, c(6), 17, true},
                                {139, c(7), 17, true}});
    case LayoutRazao::Sintetico:
        return ui::ComporLinha({{1, c(1), 9, true},
                                {11, c(2)},
                                {27, c(3), 0, false, 50},
                                {121, c(4), 17, true},
                                {139, c(5), 17, true}});
    // Leaves the switch for the shared return below, which prints the same columns as Sintetico
    // except column 1, the entry count.
    case LayoutRazao::PorConta:
        break;
    }
    return ui::ComporLinha({{11, c(2)}, {27, c(3), 0, false, 50}, {121, c(4), 17, true}, {139, c(5), 17, true}});
}

// Grouped by the trimmed group code, each headed by its code and description.
std::vector<reports::LinhaRelatorio> frmConCTBRap::corpoImpressao() {
    auto grupo = [this](int r) { return grade()->textMatrix(r, 0); };
    // The trimmed code decides where a group starts, so codes differing only in outer blanks stay
    // together. The heading line uses the untrimmed cell, both as printed text and for the
    // description lookup. Rows within a group go through linhaImpressa().
    return CorpoAgrupado(
        *grade(), [grupo](int r) { return grupo(r).trimmed(); },
        [this, grupo](int r) { return ui::ComporLinha({{1, grupo(r)}, {17, descricaoGrupo(grupo(r))}}); },
        [this](int r) { return linhaImpressa(r); });
}

void frmConCTBRap::mouseDoubleClickEvent(QMouseEvent*) { ui::MoveAoCanto(this); }

} // namespace zeko::accounting
