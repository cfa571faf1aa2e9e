/*
 * Queries auxiliary entries by document and number, with further filters for origin, value, sign
 * and status taken from ConsultaPendentes, and prints them grouped by account or by document.
 * validaAposPlano normalizes the fields, validaOpcoes checks them as they then stand, and
 * criterios gathers them for executaConsulta. The criteria of the last query are kept in
 * ultimaDoc_, from which the heading, the rows and the groups take their layout. Two switches,
 * synthetic or analytic and by account or by document, give four printed layouts, so a change to
 * the grid columns has to be followed through all the print methods.
 */
#include "accounting/queries/frmConCTBDoi.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "accounting/queries/frmConCTBLanComum.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBDoi> registro("frmConCTBDoi");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoPendentes("frmConCTBDoi", "Lançamentos Auxiliares por Documento", "mnuConCtbDoi",
                           "7.3.2.6- Lançamento Auxiliares por Documento/Número", "7326", QString::fromUtf8("Lançamento"));
    d.camposConta = false;
    // The header by document and number has a third heading line.
    d.cargaCabecalho = 13;
    return d;
}

// Leaves exactly ten characters in the field: "AB" gains eight blanks, a longer text is cut to its
// first ten, and an empty one becomes ten blanks. Later tests for an empty field therefore have to
// trim first.
QString normaliza10(QLineEdit* c) {
    const QString s = SemAspas(c->text()).leftJustified(10, ' ', true);
    c->setText(s);
    return s;
}

} // namespace

frmConCTBDoi::frmConCTBDoi(QWidget* parent) : ConsultaPendentes(parent, definicaoJanela()) {
    auto* opcao = criaTipo([this](int i) {
        OptTipo[i]->setChecked(true);
        // An enabled print button is taken as the sign that a result is on screen; the query is
        // then repeated so the grid follows the new type. Otherwise focus moves on to the first
        // criterion.
        if (cmdImprimir->isEnabled()) consultar();
        else if (!validando()) txtDocumentoInicial->setFocus();
    });

    auto* documentos = new QWidget(this);
    auto* lay = new QGridLayout(documentos);
    lay->setContentsMargins(0, 0, 0, 0);
    txtDocumentoInicial = CampoFaixa(this, "txtDocumentoInicial", QString(), 10);
    txtDocumentoFinal = CampoFaixa(this, "txtDocumentoFinal", "ZZZZZZZZZZ", 10);
    txtNumeroInicial = CampoFaixa(this, "txtNumeroInicial", QString(), 10);
    txtNumeroFinal = CampoFaixa(this, "txtNumeroFinal", "ZZZZZZZZZZ", 10);
    auto* numero = ui::CaixaOpcoes(this, "FrmNumero", "Número");
    botoesOpcao(numero, "OptEntreN", {"Entre", "Como"}, OptEntreN, {t8("Escolha um tipo de Opção")}, [this](int i) {
        OptEntreN[i]->setChecked(true);
        // During validation a change of option neither starts another query nor moves the focus.
        if (validando()) return;
        if (cmdImprimir->isEnabled()) consultar();
        else txtNumeroInicial->setFocus();
    });
    lay->addWidget(new QLabel("Documento", this), 0, 0);
    lay->addWidget(txtDocumentoInicial, 0, 1);
    lay->addWidget(txtDocumentoFinal, 0, 2);
    lay->addWidget(numero, 0, 3);
    lay->addWidget(new QLabel(t8("Número"), this), 0, 4);
    lay->addWidget(txtNumeroInicial, 0, 5);
    lay->addWidget(txtNumeroFinal, 0, 6);
    lay->setColumnStretch(7, 1);
    setDica(txtDocumentoInicial, t8("Informe o Código do Documento inicial. F2 - Consulta Documentos."));
    setDica(txtDocumentoFinal, t8("Informe o Código do Documento final. F2 - Consulta Documentos."));
    setDica(txtNumeroInicial, t8("Informe o Número inicial, se selecionado com a opção 'Como' informar % para "
                                 "determinar a seleção."));
    setDica(txtNumeroFinal, t8("Informe o Número final"));
    aoEnter(txtDocumentoInicial, [this] {
        normaliza10(txtDocumentoInicial);
        txtDocumentoFinal->setFocus();
        return false;
    });
    aoEnter(txtDocumentoFinal, [this] {
        normaliza10(txtDocumentoFinal);
        OptEntreN[0]->setFocus();
        return false;
    });
    aoEnter(txtNumeroInicial, [this] {
        normalizaNumero();
        // The final number is enabled or disabled here, on Enter in the initial one, and not by
        // the option buttons. A pattern needs no upper end, so Enter then skips that field.
        if (OptEntreN[1]->isChecked()) {
            txtNumeroFinal->setEnabled(false);
            txtOrigemInicial->setFocus();
        } else {
            txtNumeroFinal->setEnabled(true);
            txtNumeroFinal->setFocus();
        }
        return false;
    });
    aoEnter(txtNumeroFinal, [this] {
        normaliza10(txtNumeroFinal);
        txtTipoEmpresaInicial->setFocus();
        return false;
    });
    // The inner lambda copies the pointer c; a reference to the loop variable would dangle by the
    // time F2 is pressed.
    for (QLineEdit* c : {txtDocumentoInicial, txtDocumentoFinal})
        aoF2(c, [c] { AbrePickerDocumento(c); });

    auto* valor = criaValor(txtInicial);
    auto* partidas = criaPartidas(true, OptEntre[0]);
    auto* sinal = criaSinal();
    auto* status = criaStatus();
    chkHistorico = new QCheckBox(t8("Referência em  Histórico para o documento e/ou número inicial"), this);
    chkHistorico->setObjectName("chkHistorico");
    // clicked fires on user action but not on setChecked, so validaOpcoes and limpaOpcoes can
    // untick the box without starting a query.
    connect(chkHistorico, &QCheckBox::clicked, this, [this] { consultaDeNovo(); });
    auto* ordena = ui::CaixaOpcoes(this, "FrmOrdena", "Ordena por");
    botoesOpcao(ordena, "OptOrdena", {t8(" C.Contábil"), t8("Doc/Número")}, OptOrdena, {t8("Escolha um tipo de Opção")},
                [this](int i) {
                    OptOrdena[i]->setChecked(true);
                    consultaDeNovo();
                });

    painel()->addWidget(opcao, 0, 0);
    painel()->addWidget(ordena, 0, 1);
    painel()->addWidget(documentos, 1, 0, 1, 3);
    painel()->addWidget(partidas, 2, 0, 1, 3);
    painel()->addWidget(valor, 3, 0, 1, 3);
    painel()->addWidget(sinal, 4, 0);
    painel()->addWidget(status, 4, 1);
    painel()->addWidget(chkHistorico, 5, 0, 1, 3);
}

// cmdFim takes the focus when focoConsultar gives no widget.
QWidget* frmConCTBDoi::focoAposDatas() { return focoConsultar() ? focoConsultar() : static_cast<QWidget*>(cmdFim); }

// "Entre": blank-filled to 10; "Como": the pattern as typed, right-trimmed.
void frmConCTBDoi::normalizaNumero() {
    const QString s = SemAspas(txtNumeroInicial->text());
    if (OptEntreN[1]->isChecked()) {
        // Trailing blanks would count as part of the pattern, so "12%  " is stored as "12%".
        // Leading and inner blanks stay, and a text of blanks alone becomes empty.
        int n = int(s.size());
        while (n > 0 && s.at(n - 1) == ' ') --n;
        txtNumeroInicial->setText(s.left(n));
    } else {
        txtNumeroInicial->setText(s.leftJustified(10, ' ', true));
    }
}

// Does not refuse anything; it brings the fields into the form that validaOpcoes and criterios
// read directly. A field added to the criteria should be normalized here too, or its range check
// would compare unpadded text.
bool frmConCTBDoi::validaAposPlano() {
    normaliza10(txtDocumentoInicial);
    normaliza10(txtDocumentoFinal);
    normalizaNumero();
    normaliza10(txtNumeroFinal);
    normalizaPartidas();
    // A missing type is not an error here, unlike a missing number mode or sort order, which
    // validaOpcoes refuses: analytic is assumed.
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked()) OptTipo[0]->setChecked(true);
    completaMarcas();
    return true;
}

bool frmConCTBDoi::validaOpcoes() {
    if (!FaixaEmOrdem(txtDocumentoInicial->text(), txtDocumentoFinal->text()))
        return aviso(t8("Documento inicial maior que o Documento final"), txtDocumentoInicial);
    if (!OptEntreN[0]->isChecked() && !OptEntreN[1]->isChecked())
        return aviso(t8("Nenhuma opção de consulta foi escolhida"), OptEntreN[0]);
    // Under "Como" the initial number is a pattern, so comparing it with the final number would
    // mean nothing.
    if (OptEntreN[0]->isChecked() && !FaixaEmOrdem(txtNumeroInicial->text(), txtNumeroFinal->text()))
        return aviso(t8("Número inicial maior que a Número final"), txtNumeroInicial);
    // The values are checked only once the first check has passed, so the two do not both complain
    // in one attempt.
    if (!validaPartidas(t8("Código de Origem inicial maior que Código de Origem final")) || !validaValores())
        return false;
    if (!OptOrdena[0]->isChecked() && !OptOrdena[1]->isChecked())
        return aviso(t8("Nenhuma opção de consulta foi escolhida"), OptOrdena[0]);
    // The history reference works on the initial document or number; with both blank there is
    // nothing to look for, so the box is unticked before criterios reads it. The fields may hold
    // ten blanks, hence the trim.
    if (txtDocumentoInicial->text().trimmed().isEmpty() && txtNumeroInicial->text().trimmed().isEmpty())
        chkHistorico->setChecked(false);
    return true;
}

CriteriosPendentesDocumento frmConCTBDoi::criterios() const {
    CriteriosPendentesDocumento c;
    // Fills the part of the criteria shared with ConsultaPendentes; the lines below add only what
    // this window has of its own.
    filtro(c);
    c.sintetico = OptTipo[1]->isChecked();
    c.porDocumento = OptOrdena[1]->isChecked();
    c.documentoInicial = txtDocumentoInicial->text();
    c.documentoFinal = txtDocumentoFinal->text();
    c.numeroComo = OptEntreN[1]->isChecked();
    c.numeroInicial = txtNumeroInicial->text();
    c.numeroFinal = txtNumeroFinal->text();
    c.referenciaHistorico = chkHistorico->isChecked();
    return c;
}

ui::ResultadoConsulta frmConCTBDoi::executaConsulta() {
    const CriteriosPendentesDocumento c = criterios();
    // The criteria, date digits and value texts are recorded before the read. The print methods
    // here use ultimaDoc_ instead of the controls, so later edits do not alter the layout chosen
    // for the rows in the grid.
    ultimo_ = c;
    ultimaDoc_ = c;
    dataInicialUltima_ = digitosInicial();
    dataFinalUltima_ = digitosFinal();
    valorInicialUltimo_ = txtValorInicial->text();
    valorFinalUltimo_ = txtValorFinal->text();

    ui::ResultadoConsulta r;
    const QStringList titulos = TitulosPendentesDocumento(c.sintetico);
    // Debit is column 7 in the synthetic grid and 8 in the analytic one, with credit right after
    // it. linhaImpressa has the same positions written as plain numbers, so both must change
    // together.
    const int deb = c.sintetico ? 7 : 8;
    for (int i = 0; i < titulos.size(); ++i) {
        const bool valor = i == deb || i == deb + 1;
        // Analytic column 10 is the one printed under "LOTE"; it is centred by position, the other
        // two by title.
        const bool centro = titulos[i] == "Data" || titulos[i] == "Origem" || (!c.sintetico && i == 10);
        r.colunas.push_back({titulos[i], valor ? 6 : centro ? 4
                                                            : 1,
                             valor ? 7 : centro ? 4
                                                : 1});
    }
    r.linhas = LePendentesDocumento(banco(), c);
    r.habilitaSaida = !r.linhas.empty();
    // When just one side was asked for, the other column is hidden: an analytic query for debits
    // alone hides column 9, one for credits alone hides column 8. Hiding keeps the column numbers
    // unchanged for printing.
    if (!r.linhas.empty() && c.debito != c.credito) r.colunas[c.debito ? deb + 1 : deb].oculta = true;
    return r;
}

void frmConCTBDoi::limpaOpcoes() {
    limpaPendentes();
    txtDocumentoInicial->clear();
    txtDocumentoFinal->setText("ZZZZZZZZZZ");
    txtNumeroInicial->clear();
    txtNumeroFinal->setText("ZZZZZZZZZZ");
    // Choosing "Entre" below does not replace this step, since the field is otherwise switched
    // only on Enter in the initial number.
    txtNumeroFinal->setEnabled(true);
    OptTipo[0]->setChecked(true);
    OptEntreN[0]->setChecked(true);
    OptOrdena[0]->setChecked(true);
    chkHistorico->setChecked(false);
}

QStringList frmConCTBDoi::cabecalhoImpressao() {
    const CriteriosPendentesDocumento& c = ultimaDoc_;
    const QString titulo = c.sintetico ? t8("LANÇAMENTOS POR DOCUMENTO (IMPORTAÇÃO) - SINTÉTICO")
                                       : t8("LANÇAMENTOS POR DOCUMENTO (IMPORTAÇÃO) - ANALÍTICO");
    QString selecao = statusImpresso() + sinalImpresso();
    if (c.referenciaHistorico) selecao += t8(" - COM REFERÊNCIA EM HISTÓRICO");
    const QString numero = c.numeroComo ? t8("NÚMERO COMO: ") + c.numeroInicial
                                        : t8("NÚMERO DE: ") + c.numeroInicial + t8(" ATÉ ") + c.numeroFinal;
    const QString criterio2 =
        ui::ComporLinha({{2, t8("DOCUMENTO DE: ") + c.documentoInicial + t8(" ATÉ ") + c.documentoFinal},
                         {52, numero},
                         {115, t8("ORIGEM DE: ") + c.origemInicial + t8(" ATÉ ") + c.origemFinal}});
    const QString criterio3 = ui::ComporLinha({{2, partidasImpressas()}, {52, valorImpresso()}, {115, periodoImpresso()}});
    // Six lines come before the column headings, blank ones included. Two heading lines follow, or
    // three for an analytic listing by document, making eight or nine in all.
    QStringList linhas{linhaComData(ui::ComporLinha({{1, titulo}, {52, selecao}})), QString(), linhaPlano(),
                       criterio2, criterio3, QString()};
    const bool lote = c.estado.importados;
    std::vector<ui::CampoImpresso> segunda;
    // The first heading line names what the group line shows, account or document and number; the
    // second names the fields of the rows below it. Its positions pair with those in
    // linhaImpressa.
    if (!c.porDocumento) {
        linhas << t8("CONTA CONTÁBIL");
        if (c.sintetico)
            segunda = {{9, "DATA"}, {17, "OR"}, {20, "DOCUMENTO"}, {31, t8("NÚMERO")}, {42, "EMPRESA"}};
        else {
            segunda = {{9, "DATA"}, {17, t8("APLICAÇÃO")}, {33, "OR"}, {36, "DOCUMENTO"}, {47, t8("NÚMERO")}, {58, "EMPRESA"}};
            if (lote) segunda.push_back({87, "LOTE"});
        }
    } else {
        linhas << ui::ComporLinha({{1, "DOCUMENTO"}, {12, t8("NÚMERO")}});
        segunda = {{9, "DATA"}, {17, t8("CONTA CONTÁBIL")}, {84, "OR"}, {87, "EMPRESA"}};
    }
    segunda.push_back({132, tituloValores()});
    linhas << ui::ComporLinha(segunda);
    // Only this layout prints a second line with application and batch, so only it needs a third
    // heading line.
    if (c.porDocumento && !c.sintetico) {
        std::vector<ui::CampoImpresso> terceira{{87, t8("APLICAÇÃO")}};
        if (lote) terceira.push_back({103, "LOTE"});
        linhas << ui::ComporLinha(terceira);
    }
    return linhas;
}

// One grid row as printed: two lines for an analytic entry, else one.
QString frmConCTBDoi::linhaImpressa(int linha) {
    const CriteriosPendentesDocumento& c = ultimaDoc_;
    auto g = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    // A row without a date is not an entry: it carries a label in place of the entry fields and
    // prints on a single line.
    const bool datada = !g(1).trimmed().isEmpty();
    const bool lote = c.estado.importados;
    std::vector<ui::CampoImpresso> campos;
    if (c.sintetico) {
        if (c.porDocumento) {
            // The account takes the place of document and number here, since those already stand
            // in the group line.
            if (datada) campos = {{6, g(1)}, {17, g(0)}, {33, g(6)}, {84, g(2)}, {87, g(5)}};
            else campos = {{57, g(6).leftJustified(40, ' ', true)}};
        } else {
            campos = {{6, g(1)}, {17, g(2)}, {20, g(3)}, {31, g(4)}, {42, g(5)}};
            // Synthetic column 6 serves as the label of an undated row; on dated rows listed by
            // account it is left out, because cabecalhoGrupo prints it beside the account.
            if (!datada) campos.push_back({57, g(6).leftJustified(40, ' ', true)});
        }
        valores(campos, g(7), g(8));
        return ui::ComporLinha(campos);
    }
    if (!datada) {
        // The label is padded or cut to 40 characters, so from position 17 it ends at 56, well
        // short of the amounts.
        campos = {{17, g(7).leftJustified(40, ' ', true)}};
        valores(campos, g(8), g(9));
        return ui::ComporLinha(campos);
    }
    QString segunda;
    if (c.porDocumento) {
        // The limit of 50 fits the gap: text starting at 33 ends at 82 at most, leaving one blank
        // before the origin at 84.
        campos = {{6, g(1)}, {17, g(0)}, {33, g(11), 0, false, 50}, {84, g(3)}, {87, g(6)}};
        std::vector<ui::CampoImpresso> s{{17, g(7), 0, false, 55}, {87, g(2)}};
        // For entries that are not imported a blank stands in for the batch, matching the heading,
        // which then has no "LOTE".
        s.push_back({103, lote ? g(10) : QStringLiteral(" ")});
        segunda = ui::ComporLinha(s);
    } else {
        campos = {{6, g(1)}, {17, g(2)}, {33, g(3)}, {36, g(4)}, {47, g(5)}, {58, g(6)}};
        if (lote) campos.push_back({87, g(10)});
        segunda = ui::ComporLinha({{17, g(7), 0, false, 55}});
    }
    // The amounts go on the first of the two lines, beside the date, and the history text stays
    // alone on the second.
    valores(campos, g(8), g(9));
    return ui::ComporLinha(campos) + "\n" + segunda;
}

// A group for each account or document and number.
QString frmConCTBDoi::grupoImpresso(int r) const {
    const CriteriosPendentesDocumento& c = ultimaDoc_;
    // Synthetic rows have document and number in columns 3 and 4, analytic ones in 4 and 5.
    // cabecalhoGrupo repeats this choice and has to stay in step, or a group would be headed by
    // other columns than those it was split on.
    const int doc = c.sintetico ? 3 : 4;
    return c.porDocumento ? grade()->textMatrix(r, doc) + grade()->textMatrix(r, doc + 1) : grade()->textMatrix(r, 0);
}

// Prints what linhaImpressa leaves out of the rows: document and number, or the account with the
// text beside it, which is column 6 in the synthetic grid and 11 in the analytic one.
QString frmConCTBDoi::cabecalhoGrupo(int r) const {
    const CriteriosPendentesDocumento& c = ultimaDoc_;
    const int doc = c.sintetico ? 3 : 4;
    auto g = [this, r](int col) { return grade()->textMatrix(r, col); };
    return c.porDocumento ? ui::ComporLinha({{1, g(doc)}, {12, g(doc + 1)}})
                          : ui::ComporLinha({{1, g(0)}, {17, g(c.sintetico ? 6 : 11)}});
}

} // namespace zeko::accounting
