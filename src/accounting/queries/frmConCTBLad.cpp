/*
 * Builds a query window that lists the entry lines of an account plan by one of four date kinds
 * and by a range of user registrations. The constructor lays out the options, the base class
 * supplies the plan, date and account fields, and criterios() turns the fields into the criteria
 * that executaConsulta reads pages with. The criteria, column titles and origin caption of the
 * last query are kept, so printing and the history pop-up describe the rows on screen even after
 * the fields are edited. Option changes rerun the query only while cmdImprimir is enabled, which
 * stands for a result on screen.
 */
#include "accounting/queries/frmConCTBLad.h"
#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "common/ui/PaginasConsulta.h"

#include "accounting/queries/frmConsHist.h"
#include "common/Sessao.h"
#include "common/Textos.h"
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

const ui::RegisterForm<frmConCTBLad> registro("frmConCTBLad");

QString t(const char* s) { return QString::fromUtf8(s); }

// Dates, times and amounts sort on their hidden keys; the other columns on themselves.
QList<ui::ColunaOrdem> ordemDatas() {
    // There are 24 columns: 0 to 13 are shown and 14 to 23 are hidden. This list goes by the same
    // column numbers as executaConsulta, so moving a column there means changing the numbers here
    // too.
    QList<ui::ColunaOrdem> o(24);
    // Each pair is a shown column and the hidden column that holds its numeric key. For example, a
    // click on column 4 sorts by the numbers in column 18, not by the text the user sees.
    const std::pair<int, int> numeros[] = {{0, 14}, {4, 18}, {6, 19}, {8, 20}, {10, 21}, {12, 22}};
    for (auto [col, chave] : numeros) o[col] = {ui::OrdemPor::Numero, chave, true};
    // Columns 2 and 3 change only their key column and keep the default kind of comparison.
    o[2].chave = 15;
    o[3].chave = 23;
    // The hidden columns exist to feed the sort, so they are not sortable themselves.
    for (int c = 14; c < 24; ++c) o[c].por = ui::OrdemPor::Nada;
    return o;
}

ui::ConsultaBase::Definicao definicaoJanela() {
    auto d = DefinicaoLancamentos("frmConCTBLad", "Lançamentos por Data/Matrícula", "mnuConCtbLad",
                                  "7.3.2.7- Lançamentos por Data/Matrícula", "7327");
    d.ordem = ordemDatas();
    d.linhasJuntas = true;
    return d;
}

} // namespace

frmConCTBLad::frmConCTBLad(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    // The date row's caption names the kind chosen.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == definicao().rotuloDatas && !lblParametro) lblParametro = l;
    if (lblParametro) lblParametro->setObjectName("lblParametro");
    auto* tipos = ui::CaixaOpcoes(this, "frmTipoRel", "Tipo de Data do Lançamento");
    QStringList legendas;
    for (int i = 0; i < 4; ++i) legendas << LegendaTipoData(TipoDataLancamento(i));
    botoesOpcao(tipos, "OptTipoRel", legendas, OptTipoRel, {t("Escolha um tipo de opção de data")},
                [this](int) { escolheTipo(); });
    OptTipoRel[0]->setChecked(true);
    txtMatriculaInicial = CampoLancamentos(this, "txtMatriculaInicial", 15);
    // Fifteen "Z" make an upper bound that leaves the range open at the end; limpaOpcoes puts the
    // same text back.
    txtMatriculaFinal = CampoLancamentos(this, "txtMatriculaFinal", 15, "ZZZZZZZZZZZZZZZ");
    setDica(txtMatriculaInicial, t("Informe a Matrícula inicial. F2 - Consulta Matrícula"));
    setDica(txtMatriculaFinal, t("Informe a Matrícula final. F2 - Consulta Matrícula"));
    setDica(txtInicial, t("Informe a data inicial, F2 - Consulta o Calendário."));
    setDica(txtFinal, t("Informe a data final, F2 - Consulta o Calendário."));
    origens_ = CaixaOrigens(this);
    auto* lotes = ui::CaixaOpcoes(this, "Frame1", "Lotes");
    ChkEfetivar[0] = ui::MarcaOpcao(lotes, "ChkEfetivar(0)", "A Efetivar");
    ChkEfetivar[1] = ui::MarcaOpcao(lotes, "ChkEfetivar(1)", "Efetivados");
    ChkEfetivar[0]->setChecked(true);
    // clicked is emitted for the user's clicks and not for setChecked, so marking boxes from code,
    // as limpaOpcoes does, starts no query. A click that leaves no box marked is refused before
    // anything is read.
    for (QCheckBox* c : origens_.chk)
        connect(c, &QCheckBox::clicked, this, [this] {
            if (verificaOrigens()) refazConsulta();
        });
    for (QCheckBox* c : ChkEfetivar)
        connect(c, &QCheckBox::clicked, this, [this] {
            if (verificaStatus()) refazConsulta();
        });

    painel()->addWidget(tipos, 0, 0, 1, 3);
    painel()->addWidget(new QLabel(t("Matrícula"), this), 1, 0);
    painel()->addWidget(txtMatriculaInicial, 1, 1);
    painel()->addWidget(txtMatriculaFinal, 1, 2);
    auto* caixas = new QHBoxLayout;
    for (QGroupBox* c : {origens_.caixa, lotes}) caixas->addWidget(c);
    painel()->addLayout(caixas, 2, 0, 1, 3);

    // Enter strips quotes at once, before the focus moves on; validaOpcoes normalizes both fields
    // again for users who leave them another way.
    aoEnterFoca(txtMatriculaInicial, [this] {
        txtMatriculaInicial->setText(SemAspas(txtMatriculaInicial->text()));
        txtMatriculaFinal->setFocus();
    });
    aoEnterFoca(txtMatriculaFinal, [this] {
        txtMatriculaFinal->setText(SemAspas(txtMatriculaFinal->text()));
        if (QWidget* f = focoAposDatas()) f->setFocus();
    });
    // Only the users who wrote what the date kind stamps.
    auto matriculas = [this](QWidget* campo) {
        // The kind is read when F2 is pressed, so the list follows the option chosen at that
        // moment. Kinds 0 and 1 look for users in LOTECONTABIL, kinds 2 and 3 in LOTEDETALHE.
        const int tipo = int(tipoData());
        QString sql = "SELECT DISTINCT AMATR_MATRICULA AS Codigo, AMATR_NOME AS NOME FROM GRLAMATR WHERE EXISTS "
                      "(SELECT 1 FROM ";
        sql += tipo <= 1 ? "LOTECONTABIL" : "LOTEDETALHE";
        sql += " WHERE CodigoEmp = ? AND CodigoPlano = ? ";
        // Kind 3 matches the user of the last change and needs a change date; the other kinds
        // match the user who created the record. Both endings close the EXISTS parenthesis opened
        // above, so they must stay in step with it.
        sql += tipo == 3 ? "AND DataAlt IS NOT NULL AND MatrAlt = AMATR_MATRICULA) ORDER BY 1"
                         : "AND MatrCad = AMATR_MATRICULA) ORDER BY 1";
        // The two values fill the question marks in order: company first, then plan. Swapping them
        // would compare each with the wrong column.
        ui::AbrePicker(campo, "frmGridAll", t("Selecione uma Matrícula"), sql,
                       {sessao().EmpresaCodigo, txtCodigoPlano->text()});
    };
    for (QLineEdit* e : {txtMatriculaInicial, txtMatriculaFinal}) aoF2(e, [matriculas, e] { matriculas(e); });
    connect(grade(), &ui::FlexGrid::dblClicked, this, [this] { mostraHistoricos(grade()->mouseRow()); });

    // Tab order is built as one list and then linked pair by pair, so a new field only has to be
    // placed at the right point in the list.
    std::vector<QWidget*> ordem{txtCodigoPlano};
    for (QRadioButton* b : OptTipoRel) ordem.push_back(b);
    for (QWidget* w : {static_cast<QWidget*>(txtInicial), static_cast<QWidget*>(txtFinal),
                       static_cast<QWidget*>(txtContaInicial), static_cast<QWidget*>(txtContaFinal),
                       static_cast<QWidget*>(txtMatriculaInicial), static_cast<QWidget*>(txtMatriculaFinal)})
        ordem.push_back(w);
    for (QCheckBox* c : origens_.chk) ordem.push_back(c);
    for (QCheckBox* c : ChkEfetivar) ordem.push_back(c);
    for (QWidget* w : {cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq}) ordem.push_back(w);
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// The button index is the enum value, so OptTipoRel and the captions must keep the order of
// TipoDataLancamento. With no button checked the kind falls back to Lancamento.
TipoDataLancamento frmConCTBLad::tipoData() const {
    for (int i = 0; i < 4; ++i)
        if (OptTipoRel[i]->isChecked()) return TipoDataLancamento(i);
    return TipoDataLancamento::Lancamento;
}

// The caption changes first, even while clearing, and only then does limpando_ stop the rest.
// Without that order "Limpar" would leave the old kind's name beside the dates.
void frmConCTBLad::escolheTipo() {
    if (lblParametro) lblParametro->setText(LegendaTipoData(tipoData()));
    if (limpando_) return;
    // A result on screen follows the kind at once.
    if (cmdImprimir->isEnabled()) consultar();
    else if (!validando()) txtInicial->setFocus();
}

bool frmConCTBLad::verificaOrigens() {
    if (origens_.alguma()) return true;
    return RecusaLancamentos(this, t("Um tipo de lançamento deve ser escolhido"), origens_.chk[0]);
}

bool frmConCTBLad::verificaStatus() {
    if (ChkEfetivar[0]->isChecked() || ChkEfetivar[1]->isChecked()) return true;
    return RecusaLancamentos(this, t("Nenhuma opção de status dos lotes foi escolhida"), ChkEfetivar[0]);
}

// Does nothing during validation or clearing, where a new query would start in the middle of
// another step, and nothing when there is no result to refresh.
void frmConCTBLad::refazConsulta() {
    if (!validando() && !limpando_ && cmdImprimir->isEnabled()) consultar();
}

QWidget* frmConCTBLad::focoAposPlano() { return OptTipoRel[0]; }
QWidget* frmConCTBLad::focoAposDatas() { return txtContaInicial; }
QWidget* frmConCTBLad::focoAposContas() { return txtMatriculaInicial; }

// Both ends are normalized before they are compared, so the order test sees them in the same form.
// The origin and status checks run after that, and the first refusal ends the validation.
bool frmConCTBLad::validaOpcoes() {
    const QString ini = NormalizaCampo(txtMatriculaInicial, 15), fim = NormalizaCampo(txtMatriculaFinal, 15);
    if (!FaixaEmOrdem(ini, fim))
        return RecusaLancamentos(this, t("Matrícula inicial não pode ser maior que a final"), txtMatriculaInicial);
    return verificaOrigens() && verificaStatus();
}

CriteriosPorDataUsuario frmConCTBLad::criterios() const {
    CriteriosPorDataUsuario c;
    contasEPeriodo(c);
    c.tipo = tipoData();
    // Pads or cuts to exactly 15 characters: "AB" becomes "AB" and 13 blanks, and a longer text
    // loses its tail. Both ends need the same width to bound a range.
    c.matriculaInicial = txtMatriculaInicial->text().leftJustified(15, ' ', true);
    c.matriculaFinal = txtMatriculaFinal->text().leftJustified(15, ' ', true);
    c.origens = origens_.valores();
    c.aEfetivar = ChkEfetivar[0]->isChecked();
    c.efetivados = ChkEfetivar[1]->isChecked();
    return c;
}

ui::ResultadoConsulta frmConCTBLad::executaConsulta() {
    const CriteriosPorDataUsuario c = criterios();
    ui::ResultadoConsulta r;
    // The criteria are captured by value because pages can be read after this method has returned,
    // when the local copy is gone.
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasPorDataUsuario(banco(), c)); });
    titulos_ = TitulosPorDataUsuario(c.tipo);
    for (int i = 0; i < 24; ++i) {
        ui::ColunaConsulta col{titulos_[i], 1, 1};
        if (i == 0 || i == 4 || i == 6 || i == 8 || i == 10 || i == 11) col.alinhamentoTitulo = col.alinhamento = 4;
        if (i == 12) {
            col.alinhamentoTitulo = 6;
            col.alinhamento = 7;
        }
        // Columns 14 to 23 are filled like the others but hidden, since ordemDatas sorts by them.
        col.oculta = i >= 14;
        r.colunas.push_back(col);
    }
    r.habilitaSaida = !r.linhas.empty();
    // From here on the printed heading and the history pop-up use this copy, not the fields.
    consultado_ = c;
    origensConsultadas_ = origens_.impressas(" - ALTERADOS (I/G) ");
    return r;
}

// Ignores the heading row, rows not yet read and rows without a batch. Company and plan come from
// the last query, because the plan field may have been changed since.
void frmConCTBLad::mostraHistoricos(int linha) {
    // A row clicked is one the grid holds: counting the rows would read the rest.
    if (linha < 1 || linha >= ui::LinhasLidas(*grade())) return;
    const QString lote = grade()->textMatrix(linha, ColunaLoteDataUsuario);
    if (lote.isEmpty()) return;
    PedidoHistoricos p;
    p.empresa = consultado_.empresa;
    p.plano = consultado_.plano;
    p.lote = lote;
    p.linha = grade()->textMatrix(linha, ColunaLinhaDataUsuario);
    MostraHistoricos(p);
}

void frmConCTBLad::limpaOpcoes() {
    // Held until the end so that escolheTipo resets the caption without running a query or moving
    // the focus.
    limpando_ = true;
    OptTipoRel[0]->setChecked(true);
    escolheTipo();
    txtMatriculaInicial->clear();
    txtMatriculaFinal->setText("ZZZZZZZZZZZZZZZ");
    origens_.marcaTodas();
    ChkEfetivar[0]->setChecked(true);
    ChkEfetivar[1]->setChecked(false);
    limpando_ = false;
}

QStringList frmConCTBLad::cabecalhoImpressao() {
    const CriteriosPorDataUsuario& c = consultado_;
    // The parts add up: with both statuses marked the text is " LOTES- A EFETIVAR - EFETIVADOS ".
    QString lotes = " LOTES";
    if (c.aEfetivar) lotes += "- A EFETIVAR ";
    if (c.efetivados) lotes += "- EFETIVADOS ";
    // value() gives an empty text for a missing index, so a heading built before the first query
    // does not read past the empty list.
    auto titulo = [this](int col) { return titulos_.value(col).toUpper(); };
    return {linhaComData("REGISTROS POR DATA DE " + LegendaTipoData(c.tipo).toUpper() + t(" - LANÇAMENTOS") +
                         origensConsultadas_),
            QString(),
            linhaPlano().trimmed() + lotes,
            ui::ComporLinha({{1, PeriodoImpresso(c.inicio, c.fim, t("PERÍODO: TODOS "))},
                             {44, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal},
                             {95, t("MATRÍCULA DE: ") + c.matriculaInicial + t(" ATÉ ") + c.matriculaFinal}}),
            QString(),
            titulo(0).leftJustified(33) +
                t("CONTA CONTÁBIL  LOTE/LINHA       DESCRIÇÃO                                          EFETIVADO   "
                  "        S      VALOR LANC."),
            ui::ComporLinha({{34, titulo(4).leftJustified(33) + titulo(6).leftJustified(33) + titulo(8)}})};
}

QString frmConCTBLad::linhaImpressa(int linha) { return linhasImpressas(linha).value(0); }

// Each entry prints as two lines: the first holds the chosen date, account, batch, description and
// amount, the second the other three dates with their users. The positions repeat those of
// cabecalhoImpressao, so both must be changed together.
QStringList frmConCTBLad::linhasImpressas(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return {ui::ComporLinha({{1, c(0)},
                             {18, c(1)},
                             {34, c(2)},
                             {50, c(3)},
                             {67, c(13)},
                             {118, c(10)},
                             {138, c(11)},
                             {140, c(12), 16, true}}),
            ui::ComporLinha({{34, c(4)}, {51, c(5)}, {67, c(6)}, {84, c(7)}, {100, c(8)}, {117, c(9)}})};
}

} // namespace zeko::accounting
