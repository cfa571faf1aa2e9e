/*
 * Builds a query window for a plan's pending entries, shown in one of three layouts: detailed,
 * analytic or synthetic. The "Detalhada" box and the kind buttons together pick the layout, and
 * the layout decides which grid column holds which value. The function colunas() is the single map
 * for date, history, amounts, batch and description, shared by the query, the printed rows and the
 * group headings. executaConsulta stores the layout and limits it used, and printing works from
 * those and not from the current fields. The filter parts common to pending queries come from
 * ConsultaPendentes.
 */
#include "accounting/queries/frmConCTBLai.h"

#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBLai> registro("frmConCTBLai");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoPendentes("frmConCTBLai", "Lançamentos Auxiliares", "mnuConCtbLai", "7.3.2.5- Lançamento Auxiliares",
                           "7325", QString::fromUtf8("Lançamento"));
    d.cargaCabecalho = 12;
    d.contasForaDeOrdem = QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final");
    return d;
}

// The grid's columns by layout: date, history, amounts, batch, description of the account line.
struct Colunas {
    int data, historico, debito, credito, lote, descricao;
};

// Gives the column numbers for a layout; they must match the order of TitulosPendentes and of the
// rows read. The synthetic layout has no batch, so its -1 equals no column index, and its column 5
// serves as both history and description.
Colunas colunas(LeiautePendentes l) {
    switch (l) {
    case LeiautePendentes::Detalhado: return {2, 9, 10, 11, 12, 1};
    case LeiautePendentes::Analitico: return {1, 7, 8, 9, 10, 11};
    case LeiautePendentes::Sintetico: break;
    }
    return {1, 5, 6, 7, -1, 5};
}

} // namespace

frmConCTBLai::frmConCTBLai(QWidget* parent) : ConsultaPendentes(parent, definicaoJanela()) {
    auto* opcao = criaTipo([this](int i) { escolheTipo(i); });

    // The function passed here pads an application code with blanks to 15 characters, so a short
    // code has the width used in comparisons.
    const LinhaFaixa aplicacoes =
        criaFaixa(t8("Aplicação"), "txtAplicacaoInicial", "txtAplicacaoFinal", 15,
                  [](QLineEdit* c) { c->setText(c->text().leftJustified(15)); });
    txtAplicacaoInicial = aplicacoes.inicial;
    txtAplicacaoFinal = aplicacoes.fim;
    setDica(txtAplicacaoInicial, t8("Informe a Aplicação inicial. F2 - Consulta Aplicação"));
    setDica(txtAplicacaoFinal, t8("Informe a Aplicação final. F2 - Consulta Aplicação"));
    // Each field captures its own pointer, so the code picked goes into the field where F2 was
    // pressed.
    for (QLineEdit* c : {txtAplicacaoInicial, txtAplicacaoFinal})
        aoF2(c, [c] { ui::AbrePicker(c, QString::fromUtf8("frmGridAplicação")); });

    auto* valor = criaValor(nullptr);
    auto* partidas = criaPartidas(true, OptEntre[0]);
    auto* sinal = criaSinal();
    auto* status = criaStatus();
    chkDetalhada = new QCheckBox("Detalhada", this);
    chkDetalhada->setObjectName("chkDetalhada");

    painel()->addWidget(opcao, 0, 0);
    painel()->addWidget(aplicacoes.painel, 0, 1, 1, 2);
    painel()->addWidget(partidas, 1, 0, 1, 3);
    painel()->addWidget(valor, 2, 0, 1, 3);
    painel()->addWidget(sinal, 3, 0);
    painel()->addWidget(status, 3, 1);
    painel()->addWidget(chkDetalhada, 3, 2);
}

QWidget* frmConCTBLai::focoAposContas() { return txtAplicacaoInicial; }

// "Detalhada" applies to kind 0 only, so kind 1 disables the box and also clears it. With a result
// on screen the new kind is queried at once; otherwise the focus goes to the first account. During
// validation neither happens.
void frmConCTBLai::escolheTipo(int i) {
    OptTipo[i]->setChecked(true);
    chkDetalhada->setEnabled(i == 0);
    if (i == 1) chkDetalhada->setChecked(false);
    if (validando()) return;
    if (cmdImprimir->isEnabled()) consultar();
    else txtContaInicial->setFocus();
}

bool frmConCTBLai::validaAposPlano() {
    // Quotes are removed before padding; the other way round, the text would end up shorter than
    // 15.
    for (QLineEdit* c : {txtAplicacaoInicial, txtAplicacaoFinal})
        c->setText(SemAspas(c->text()).leftJustified(15, ' ', true));
    normalizaPartidas();
    // After "&Limpar" no kind is chosen: the query lists "Analítico" with "Detalhada".
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked()) {
        OptTipo[0]->setChecked(true);
        // limpaOpcoes leaves the box disabled, so it is enabled again along with the kind it
        // belongs to.
        chkDetalhada->setEnabled(true);
        chkDetalhada->setChecked(true);
    }
    completaMarcas();
    return true;
}

// The application range is compared as it stands in the fields, and relies on the equal width that
// validaAposPlano gives both ends. The checks stop at the first refusal, so the user sees one
// message at a time.
bool frmConCTBLai::validaOpcoes() {
    if (!FaixaEmOrdem(txtAplicacaoInicial->text(), txtAplicacaoFinal->text()))
        return aviso(t8("Aplicação inicial maior que a Aplicação final"), txtAplicacaoInicial);
    return validaPartidas(t8("Código de Origem inicial maior que o Código de Origem final")) && validaValores();
}

// The synthetic kind is tested first, so "Detalhada" counts only for the other one. With no kind
// chosen the result is still one of the two analytic layouts.
LeiautePendentes frmConCTBLai::leiaute() const {
    if (OptTipo[1]->isChecked()) return LeiautePendentes::Sintetico;
    return chkDetalhada->isChecked() ? LeiautePendentes::Detalhado : LeiautePendentes::Analitico;
}

CriteriosPendentes frmConCTBLai::criterios() const {
    // filtro() fills the shared conditions; the accounts, applications and layout are added on top
    // of it.
    CriteriosPendentes c;
    filtro(c);
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.aplicacaoInicial = txtAplicacaoInicial->text().leftJustified(15, ' ', true);
    c.aplicacaoFinal = txtAplicacaoFinal->text().leftJustified(15, ' ', true);
    c.leiaute = leiaute();
    return c;
}

ui::ResultadoConsulta frmConCTBLai::executaConsulta() {
    const CriteriosPendentes c = criterios();
    // All that printing needs is copied before the rows are read, including dates and values as
    // typed, because the user can change the fields while the result stays on screen.
    ultimo_ = c;
    leiauteUltimo_ = c.leiaute;
    dataInicialUltima_ = digitosInicial();
    dataFinalUltima_ = digitosFinal();
    valorInicialUltimo_ = txtValorInicial->text();
    valorFinalUltimo_ = txtValorFinal->text();
    contaInicialUltima_ = c.contaInicial;
    contaFinalUltima_ = c.contaFinal;
    aplicacaoInicialUltima_ = c.aplicacaoInicial;
    aplicacaoFinalUltima_ = c.aplicacaoFinal;

    ui::ResultadoConsulta r;
    const QStringList titulos = TitulosPendentes(c.leiaute);
    const Colunas col = colunas(c.leiaute);
    for (int i = 0; i < titulos.size(); ++i) {
        // Alignment follows the role of the column, not a fixed number. In the analytic layout,
        // columns 8 and 9 are amounts, while 1 (date), 10 (batch) and the one titled "Origem" are
        // centred.
        const bool valor = i == col.debito || i == col.credito;
        const bool centro = i == col.data || i == col.lote || titulos[i] == "Origem";
        r.colunas.push_back({titulos[i], valor ? 6 : centro ? 4
                                                            : 1,
                             valor ? 7 : centro ? 4
                                                : 1});
    }
    // The ninth column of the synthetic layout stays empty and unseen.
    if (c.leiaute == LeiautePendentes::Sintetico) r.colunas[8].oculta = true;
    r.linhas = LePendentes(banco(), c);
    r.habilitaSaida = !r.linhas.empty();
    // When only debits or only credits were asked for, the other amount column is hidden. With
    // debits alone in the analytic layout, column 9 goes and column 8 stays. An empty result keeps
    // both.
    if (!r.linhas.empty() && c.debito != c.credito) r.colunas[c.debito ? col.credito : col.debito].oculta = true;
    return r;
}

void frmConCTBLai::limpaOpcoes() {
    limpaPendentes();
    txtAplicacaoInicial->clear();
    txtAplicacaoFinal->setText("ZZZZZZZZZZZZZZZ");
    // Leaves both kinds unchecked; validaAposPlano then chooses one if the user consults without
    // choosing.
    desmarca(OptTipo, 2);
    chkDetalhada->setChecked(false);
    chkDetalhada->setEnabled(false);
}

QStringList frmConCTBLai::cabecalhoImpressao() {
    // The layout is that of the last query, so the title fits the rows even if another kind has
    // been picked since.
    const bool sintetico = leiauteUltimo_ == LeiautePendentes::Sintetico;
    QString titulo = sintetico ? t8("LANÇAMENTOS (IMPORTAÇÃO) - SINTÉTICO") : t8("LANÇAMENTOS (IMPORTAÇÃO) - ANALÍTICO");
    QString qualificacao = statusImpresso() + sinalImpresso();
    if (leiauteUltimo_ == LeiautePendentes::Detalhado) qualificacao += " - DETALHADO";
    const QString linha2 = ui::ComporLinha({{1, titulo}, {38, qualificacao}});
    const QString linha5 = ui::ComporLinha(
        {{2, t8("CONTA CONTÁBIL DE: ") + contaInicialUltima_ + t8(" ATÉ ") + contaFinalUltima_},
         {48, t8("APLICAÇÃO DE: ") + aplicacaoInicialUltima_ + t8(" ATÉ ") + aplicacaoFinalUltima_},
         {99, periodoImpresso()},
         {136, t8("ORIGEM DE: ") + ultimo_.origemInicial + t8(" ATÉ ") + ultimo_.origemFinal}});
    const QString linha6 = ui::ComporLinha({{2, partidasImpressas()}, {48, valorImpresso()}});
    // The batch heading appears only when imported entries were part of the query; linhaImpressa
    // applies the same test to the values, and the two must agree.
    const bool lote = ultimo_.estado.importados;
    // These positions pair with those in linhaImpressa. Some headings are shifted to sit over the
    // middle of their values: "DATA" starts at 9 and the date itself at 6.
    std::vector<ui::CampoImpresso> titulos;
    switch (leiauteUltimo_) {
    case LeiautePendentes::Detalhado:
        titulos = {{9, "DATA"}, {17, "UNIDADE"}, {26, t8("APLICAÇÃO")}, {42, "CENTRO"}, {53, "EMPRESA"}, {82, "OR"}, {85, "DOCUMENTO"}, {96, t8("NÚMERO")}};
        if (lote) titulos.push_back({107, "LOTE"});
        break;
    case LeiautePendentes::Analitico:
        titulos = {{9, "DATA"}, {17, t8("APLICAÇÃO")}, {33, "EMPRESA"}, {62, "OR"}, {65, "DOCUMENTO"}, {76, t8("NÚMERO")}};
        if (lote) titulos.push_back({87, "LOTE"});
        break;
    case LeiautePendentes::Sintetico:
        titulos = {{9, "DATA"}, {17, t8("APLICAÇÃO")}, {33, "EMPRESA"}, {62, "OR"}};
        break;
    }
    // The amounts heading is common to the three layouts, so it is added after the switch.
    titulos.push_back({132, tituloValores()});
    return {linhaComData(linha2), QString(), linhaPlano(), linha5, linha6, QString(), t8("CONTA CONTÁBIL"),
            ui::ComporLinha(titulos)};
}

// One grid row as printed: one line, or two for an entry with its history.
QString frmConCTBLai::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    const Colunas col = colunas(leiauteUltimo_);
    // A date marks the main row of an entry. Rows without one carry only text and amounts, so in
    // the two analytic layouts their other fields are left out.
    const bool datada = !c(col.data).trimmed().isEmpty();
    const bool lote = ultimo_.estado.importados;
    std::vector<ui::CampoImpresso> campos;
    QString segunda;
    switch (leiauteUltimo_) {
    case LeiautePendentes::Detalhado:
        if (datada) {
            // The origin is column 13 in the grid but prints before the document, so the numbers
            // here do not rise in order.
            campos = {{6, c(2)}, {17, c(3)}, {26, c(4)}, {42, c(5), 0, false, 10}, {53, c(6)}, {82, c(13)}, {85, c(7)}, {96, c(8)}};
            if (lote) campos.push_back({107, c(12)});
        }
        break;
    case LeiautePendentes::Analitico:
        if (datada) {
            campos = {{6, c(1)}, {17, c(2)}, {33, c(3)}, {62, c(4)}, {65, c(5)}, {76, c(6)}};
            if (lote) campos.push_back({87, c(10)});
        }
        break;
    case LeiautePendentes::Sintetico:
        campos = {{6, c(1)}, {17, c(2)}, {33, c(3)}, {62, c(4)}};
        // An undated synthetic row shows the text of column 5, cut or padded to 30 characters, in
        // the space where no other field is printed.
        if (!datada) campos.push_back({65, c(5).leftJustified(30, ' ', true)});
        valores(campos, c(col.debito), c(col.credito));
        // Returns here because a synthetic row is a single line and has no history line to add.
        return ui::ComporLinha(campos);
    }
    // A dated entry prints its history on a line of its own, while an undated row puts up to 40
    // characters of it on the first line, beside the amounts.
    if (datada) segunda = ui::ComporLinha({{17, c(col.historico), 0, false, 50}});
    else campos.push_back({17, c(col.historico).leftJustified(40, ' ', true)});
    valores(campos, c(col.debito), c(col.credito));
    const QString primeira = ui::ComporLinha(campos);
    // The line break makes one grid row take two printed lines, so a caller cannot count rows as
    // lines.
    return datada ? primeira + "\n" + segunda : primeira;
}

// A group for each account, headed by the account and its description.
QString frmConCTBLai::grupoImpresso(int r) const { return grade()->textMatrix(r, 0); }

// The description sits in a different column in each layout: 1 in the detailed one, 11 in the
// analytic and 5 in the synthetic. Hence the lookup with the layout of the last query.
QString frmConCTBLai::cabecalhoGrupo(int r) const {
    return ui::ComporLinha({{1, grade()->textMatrix(r, 0)}, {17, grade()->textMatrix(r, colunas(leiauteUltimo_).descricao)}});
}

} // namespace zeko::accounting
