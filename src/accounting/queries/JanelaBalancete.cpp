/*
 * Checks the grades and the period typed in a trial-balance window, turns the balance lines read
 * into grid rows and printed lines, and opens the entries behind a row. Each check either warns
 * and puts the focus back, or moves the focus on unless valida() is running it. resultado() keeps
 * the lines, the criteria and the layout flag; the drill-down, the divergence warning and the
 * printed period work from these, so they have to come after it. The hidden last grid column ties
 * a row to its stored line.
 */
#include "accounting/queries/JanelaBalancete.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/frmGridLancCtb.h"
#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Quadros.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace zeko::accounting {

// The caption of the date field follows the period: Ano gives "Ano", and any other value falls to
// "Mês".
ui::ConsultaBase::Definicao DefinicaoBalancete(const char* nome, const char* titulo, const char* itemMenu,
                                               const char* legendaMenu, const char* codigoAjuda,
                                               ui::ConsultaBase::Definicao::Periodo periodo) {
    ui::ConsultaBase::Definicao d = DefinicaoConsulta(nome, titulo, itemMenu, legendaMenu, codigoAjuda, true);
    d.periodo = periodo;
    d.rotuloDatas = periodo == ui::ConsultaBase::Definicao::Periodo::Ano ? QStringLiteral("Ano")
                                                                         : QString::fromUtf8("Mês");
    return d;
}
namespace {

// The final account that faixaCompleta() takes as no upper limit. The field must hold exactly
// these ten letters, since that side is compared untrimmed.
const QString Ultima = QStringLiteral("ZZZZZZZZZZ");

// toInt() clears ok for a blank or non-numeric text, so an empty grade is refused in the same way
// as 0 or 6.
bool grauValido(const QString& texto) {
    bool ok = false;
    const int grau = texto.trimmed().toInt(&ok);
    return ok && grau >= 1 && grau <= 5;
}

} // namespace

JanelaBalancete::JanelaBalancete(QWidget* parent, Definicao def)
    : ui::ConsultaBase(parent, std::move(def)) {
    setDica(grade(), QString::fromUtf8("Consultando lançamentos conforme parâmetros solicitados. Selecione a Conta "
                                       "analítica para consultar os lançamentos. F2-Copia seleção"));
    // The result of the check is dropped here because verificaPeriodo() has already placed the
    // focus: on a button when the period passes, back on the field when it does not.
    aoEnter(txtInicial, [this] {
        verificaPeriodo();
        return false;
    });
    if (definicao().periodo == Definicao::Periodo::Mes) ui::ExpandeMesAoSair(txtInicial);
    // Row 0 and clicks outside the lines need no filter here; abreLancamentos() ignores them.
    connect(grade(), &ui::FlexGrid::dblClicked, this, [this] { abreLancamentos(grade()->mouseRow()); });
}

// Both fields take a single character. verificaGrauFinal() depends on that limit when it compares
// the two grades as text.
void JanelaBalancete::criaGraus(QGridLayout* lay, int linha) {
    txtGrauInicial = new QLineEdit("1", this);
    txtGrauInicial->setObjectName("txtGrauInicial");
    txtGrauInicial->setMaxLength(1);
    txtGrauFinal = new QLineEdit("5", this);
    txtGrauFinal->setObjectName("txtGrauFinal");
    txtGrauFinal->setMaxLength(1);
    lay->addWidget(new QLabel("Grau", this), linha, 0);
    lay->addWidget(txtGrauInicial, linha, 1);
    lay->addWidget(txtGrauFinal, linha, 2);
    setDica(txtGrauInicial, "Informe o Grau inicial");
    setDica(txtGrauFinal, "Informe o Grau final");
    aoEnter(txtGrauInicial, [this] {
        verificaGrauInicial();
        return false;
    });
    aoEnter(txtGrauFinal, [this] {
        verificaGrauFinal();
        return false;
    });
}

// Fills the caller's array and returns the box, which the caller still has to place in a layout.
// Qt parentage owns everything: the buttons, layout and group belong to the box, and the box to
// the window. The button ids 0 and 1 equal the array indexes.
QWidget* JanelaBalancete::criaOpcoes(const QString& titulo, const QString& nome, QRadioButton* (&opcoes)[2],
                                     const char* legenda0, const char* legenda1) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* lay = new QHBoxLayout(caixa);
    auto* grupo = new QButtonGroup(caixa);
    const char* legendas[2] = {legenda0, legenda1};
    for (int i = 0; i < 2; ++i) {
        opcoes[i] = new QRadioButton(QString::fromUtf8(legendas[i]), caixa);
        opcoes[i]->setObjectName(QString("%1(%2)").arg(nome).arg(i));
        grupo->addButton(opcoes[i], i);
        lay->addWidget(opcoes[i]);
        // A copy of the pointer gives each handler its own button, with no reference to the loop
        // variable or to the caller's array.
        QRadioButton* b = opcoes[i];
        aoEnter(b, [b] {
            // click() also emits the clicked signal, which setChecked() would not do, so Enter
            // acts like the mouse.
            b->click();
            return false;
        });
    }
    return caixa;
}

bool JanelaBalancete::algum(QRadioButton* const (&opcoes)[2]) {
    return opcoes[0]->isChecked() || opcoes[1]->isChecked();
}

// An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is lifted
// while both are cleared and then put back. The buttons must already exist, as the group is
// reached through the first one.
void JanelaBalancete::desmarca(QRadioButton* const (&opcoes)[2]) {
    QButtonGroup* g = opcoes[0]->group();
    g->setExclusive(false);
    for (QRadioButton* b : opcoes) b->setChecked(false);
    g->setExclusive(true);
}

// The result is false in every case, so that a check can warn and refuse in one return statement.
// The window is activated again after the message box and before the focus is set; foco may be
// null, and then the focus is left alone.
bool JanelaBalancete::aviso(const QString& texto, QWidget* foco, bool icone) {
    ui::msgBox(texto, ui::MsgButtons::Ok, icone ? ui::MsgIcon::Exclamation : ui::MsgIcon::None);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

// marca_ tells the checks not to move the focus on success; a refusal still moves it to the faulty
// field. The flag goes back to false and not to its earlier value, so calls must not be nested.
bool JanelaBalancete::valida(const std::function<bool()>& verifica) {
    marca_ = true;
    const bool ok = verifica();
    marca_ = false;
    return ok;
}

bool JanelaBalancete::verificaGrauInicial() {
    erroGrauInicial_ = false;
    if (!grauValido(txtGrauInicial->text())) {
        erroGrauInicial_ = true;
        return aviso(QString::fromUtf8("Grau inicial inválido, informe número entre 1 e 5."), txtGrauInicial);
    }
    if (!marca_) txtGrauFinal->setFocus();
    return true;
}

bool JanelaBalancete::verificaGrauFinal() {
    erroGrauFinal_ = false;
    QString erro;
    // Grades are compared as strings, which agrees with their numeric order because each field
    // holds one character: "4" and "2" give the second message, while "2" and "2" pass.
    if (!grauValido(txtGrauFinal->text()))
        erro = QString::fromUtf8("Grau final inválido, informe número entre 1 e 5.");
    else if (txtGrauInicial->text() > txtGrauFinal->text())
        erro = QString::fromUtf8("Grau inicial maior que o Grau final, verifique e corrija");
    if (!erro.isEmpty()) {
        erroGrauFinal_ = true;
        return aviso(erro, txtGrauFinal);
    }
    // OptTipo starts as null pointers, so a window must have created these options before this
    // check can pass outside valida().
    if (!marca_) OptTipo[0]->setFocus();
    return true;
}

bool JanelaBalancete::verificaPeriodo() {
    // Assumed wrong until the end, so that each early return below leaves the error flag set.
    erroPeriodo_ = true;
    const QString texto = txtInicial->text().trimmed();
    QString d = SoDigitos(texto);
    const bool ano = definicao().periodo == Definicao::Periodo::Ano;
    if (ano) {
        if (texto.isEmpty()) return aviso(QString::fromUtf8("Ano inválido, não pode estar em branco"), txtInicial);
        if (d.size() < 4) ExpandeAnoMes(d);
        // A text comparison of the first two digits: "1899" gives "18" and is refused, "1900"
        // gives "19" and passes.
        if (d.left(2) < "19") return aviso(QString::fromUtf8("Ano inválido, verifique e corrija"), txtInicial);
    } else {
        if (texto.size() < 4)
            return aviso(QString::fromUtf8("Período inválido, não pode estar em branco"), txtInicial);
        const QString mes = d.left(2);
        // The month is also compared as text, so it needs both digits: "03" lies between the
        // bounds, while "3" sorts after "12" and is refused.
        if (mes < "01" || mes > "12") return aviso(QString::fromUtf8("Mês inválido, verifique e corrija"), txtInicial);
        ExpandeAnoMes(d);
    }
    // The day, and for a year also the month, is put in front to make a full date: year "2024"
    // becomes "01012024", month "032024" becomes "01032024". The length is tested before parsing,
    // so a text of another size ends as an invalid date.
    const QString data = (ano ? "0101" : "01") + d;
    const QDate dia = data.size() == 8 ? QDate::fromString(data, "ddMMyyyy") : QDate();
    if (!dia.isValid()) return aviso(QString::fromUtf8("Período inválido, formato incorreto"), txtInicial);
    // The field is rewritten as four or six digits, the form that periodo() expects when it reads
    // the text again.
    txtInicial->setText(dia.toString(ano ? "yyyy" : "MMyyyy"));
    erroPeriodo_ = false;
    if (!marca_) {
        if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
        else if (cmdFim->isEnabled()) cmdFim->setFocus();
    }
    return true;
}

// Reads the field as it stands now, not the criteria of the last query. Any number of digits other
// than four for a year or six for a month gives an invalid date.
QDate JanelaBalancete::periodo() const {
    const QString d = SoDigitos(txtInicial->text());
    if (definicao().periodo == Definicao::Periodo::Ano)
        return d.size() == 4 ? QDate::fromString("0101" + d, "ddMMyyyy") : QDate();
    return d.size() == 6 ? QDate::fromString("01" + d, "ddMMyyyy") : QDate();
}

ui::ResultadoConsulta JanelaBalancete::resultado(std::vector<LinhaBalancete> linhas, const CriteriosBalancete& c,
                                                 bool detalhado, bool saldos, bool saidaSemLinhas) {
    ui::ResultadoConsulta r;
    r.colunas.push_back({"Cod. Conta", 1, 1});
    r.colunas.push_back({QString::fromUtf8("Descrição"), 1, 1});
    // There are three layouts, and detalhado wins over saldos. With code, description and hidden
    // code they come to seven, four or six columns, and the cells added below must follow the same
    // order.
    const QStringList valores =
        detalhado ? QStringList{"Saldo Anterior", QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"),
                                "Saldo Atual"}
        : saldos  ? QStringList{"Saldo Atual"}
                  : QStringList{"Saldo Anterior", "Movimento", "Saldo Atual"};
    for (const QString& t : valores) r.colunas.push_back({t, 7, 7});
    // The unformatted code goes last because abreLancamentos() looks for it at cols() - 1; a
    // column placed after it would break the drill-down.
    r.colunas.push_back({QString(), 1, 1, true});
    r.linhas.reserve(linhas.size());
    for (const LinhaBalancete& l : linhas) {
        QStringList celulas;
        const QString codigo = FormataContaMascara(l.conta);
        celulas << (saldos ? codigo : codigo.trimmed());
        celulas << (saldos ? l.descricao : l.descricao.trimmed());
        if (detalhado)
            celulas << FormataValor(l.anterior) << FormataValor(l.debito) << FormataValor(l.credito);
        else if (!saldos)
            celulas << FormataValor(l.anterior) << FormataValor(l.debito - l.credito);
        celulas << FormataValor(l.atual()) << l.conta;
        r.linhas.push_back(celulas);
    }
    r.semMovimento = "Sem movimento ";
    r.habilitaSaida = saidaSemLinhas || !linhas.empty();
    // The move comes last because the loop and the empty() test above still need the lines.
    linhas_ = std::move(linhas);
    consultado_ = c;
    detalhado_ = detalhado;
    return r;
}

void JanelaBalancete::abreLancamentos(int linha) {
    if (linha < 1 || linha >= grade()->rows()) return;
    // The line of the hidden code: only an analytic account of the lines read
    // opens its entries.
    const QString conta = grade()->textMatrix(linha, grade()->cols() - 1);
    const auto l = std::find_if(linhas_.begin(), linhas_.end(),
                                [&conta](const LinhaBalancete& b) { return b.conta == conta; });
    if (conta.isEmpty() || l == linhas_.end() || !l->analitica) return;
    // The request is built from the criteria of the query shown, so fields edited since then do
    // not change which entries open.
    const CriteriosBalancete& c = consultado_;
    PedidoLancamentos pedido = c.periodo == PeriodoBalancete::Ano
                                   ? LancamentosDoAno(c.empresa, c.plano, l->conta, c.inicio.year())
                                   : LancamentosDoMes(c.empresa, c.plano, l->conta, c.inicio);
    pedido.listaContas = listaLancamentos();
    MostraLancamentos(pedido);
}

bool JanelaBalancete::faixaCompleta() const {
    return contaInicial().trimmed().isEmpty() && contaFinal() == Ultima;
}

// Applies only to the full account range, as part of a plan need not balance. The month comes from
// the last query, so resultado() must have run. March 2024 is asked for as "032024" and shown as
// "3/2024".
void JanelaBalancete::verificaDivergencia() {
    if (!faixaCompleta()) return;
    const QDate& mes = consultado_.inicio;
    const Money diferenca = Mostrado(ObtemResultadoPeriodo("N", consultado_.plano, mes.toString("MMyyyy"), " ", " "));
    if (diferenca.isZero()) return;
    ui::msgBox(QString::fromUtf8("Existe divergência no valor de ") + NumeroSimples(diferenca) +
                   QString::fromUtf8(" entre débitos e créditos ") + QChar(13) + QString::fromUtf8("no período: ") +
                   mes.toString("M/yyyy") + ".",
               ui::MsgButtons::Ok, ui::MsgIcon::None);
}

QString JanelaBalancete::periodoImpresso() const {
    return consultado_.periodo == PeriodoBalancete::Ano ? consultado_.inicio.toString("yyyy")
                                                        : consultado_.inicio.toString("M/yyyy");
}

// The grades come from the fields at the moment of printing, whereas periodoImpresso() uses the
// stored criteria.
QString JanelaBalancete::linhaContasGraus() const {
    return ui::ComporLinha({{2, QString::fromUtf8("CONTA CONTÁBIL DE: ") + contaInicial() + QString::fromUtf8(" ATÉ ") +
                                    contaFinal()},
                            {68, "GRAU DE: " + txtGrauInicial->text() + " A " + txtGrauFinal->text()}});
}

// grupoImpresso_ carries over from one call to the next, so rows must be asked for in order from
// row 1, which resets it. If row 4 starts with 1 and row 5 with 2, row 5 gets a page break before
// it; row 1 never does. A code that does not begin with a digit counts as group 0.
QStringList JanelaBalancete::linhasImpressas(int linha) {
    QStringList r;
    if (linha == 1) grupoImpresso_ = 0;
    const QString conta = grade()->textMatrix(linha, 0).trimmed();
    // Each top-level group of accounts starts a page.
    if (!conta.isEmpty()) {
        const int digito = conta[0].isDigit() ? conta[0].digitValue() : 0;
        if (digito != grupoImpresso_) {
            if (linha > 1) r << ui::QuebraPagina;
            grupoImpresso_ = digito;
        }
    }
    // The length is that of the masked code shown in the grid, mask characters included. Short
    // codes, and rows without one, get a blank line above them.
    if (conta.size() < 6) r << QString();
    r << linhaImpressa(linha);
    return r;
}

void JanelaBalancete::mouseDoubleClickEvent(QMouseEvent*) { ui::MoveAoCanto(this); }

// Valid only for the detailed layout, where columns 2 to 5 are the four amounts. In the summary
// layout column 5 is the hidden code.
QString JanelaBalancete::linhaDetalhada(int linha) const {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, c(0)},
                            {17, c(1), 0, false, 50},
                            {87, c(2), 17, true},
                            {105, c(3), 16, true},
                            {122, c(4), 16, true},
                            {139, c(5), 17, true}});
}

} // namespace zeko::accounting
