/*
 * Builds the option fields for queries on pending entries, checks them and turns them into a
 * FiltroPendentes. The cria methods each make one group and keep its fields in members, and
 * several later methods test those pointers to learn which groups the window has. Typed texts
 * should pass through normalizaPartidas() and completaMarcas() and then the validations before
 * filtro() copies them. The heading methods for the printout read ultimo_ and the other values
 * kept from a query, not the fields, so they are independent of later typing. corpoImpressao()
 * turns the grid into printed lines with group headings.
 */
#include "accounting/queries/ConsultaPendentes.h"

#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

QString t8(const char* s) { return QString::fromUtf8(s); }

namespace {

// The width is both the input limit and the display size. setMaxLength would cut a longer default,
// which is why the 13 characters of 9999999999.99 need a field of 13.
QLineEdit* campo(QWidget* pai, const QString& nome, int largura, const QString& padrao = {}) {
    auto* c = new QLineEdit(padrao, pai);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    ui::DimensionaCampo(c, largura, false);
    return c;
}

// Apostrophes to blanks, blank-filled and cut to the width.
QString normaliza(QLineEdit* c, int largura) {
    const QString s = SemAspas(c->text()).leftJustified(largura, ' ', true);
    // Written back as well as returned, so that validaPartidas() and filtro() later read the
    // filled form: at width 2, "A" becomes A and one blank.
    c->setText(s);
    return s;
}

// Apostrophes to blanks, zeros in front, the last five characters.
void normalizaCodigo(QLineEdit* c) { c->setText(SemAspas(c->text()).rightJustified(5, '0').right(5)); }

// A typed amount; none when it is no number or negative.
std::optional<Money> valorDigitado(const QString& s) {
    // A blank field is no amount, which is not the same as zero: the validations refuse it.
    if (s.trimmed().isEmpty()) return std::nullopt;
    // Text that cannot be converted counts as no amount, so callers have one case to test instead
    // of an exception to catch.
    try {
        const Money v = TextoParaValor(s.trimmed());
        if (v.isNegative()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Expects eight digits without separators, day first: ddmmyyyy becomes dd/mm/yyyy.
QString dataMostrada(const QString& d) { return d.left(2) + "/" + d.mid(2, 2) + "/" + d.mid(4); }

} // namespace

// Creates the party fields in one row and links them by Enter. aposUltimo runs after whichever
// field comes last, empresaFinal or, with comOrigem, origemFinal. The handlers hold copies of c,
// because they run after this function has returned.
CamposPartidas CriaCamposPartidas(ui::FormBase* janela, bool comOrigem, std::function<void()> aposUltimo) {
    CamposPartidas c;
    c.painel = new QWidget(janela);
    auto* lay = new QGridLayout(c.painel);
    lay->setContentsMargins(0, 0, 0, 0);
    c.tipoInicial = campo(janela, "txtTipoEmpresaInicial", 1, "C");
    c.tipoFinal = campo(janela, "txtTipoEmpresaFinal", 1, "T");
    c.empresaInicial = campo(janela, t8("txtCódigoEmpresaInicial"), 5, "00000");
    c.empresaFinal = campo(janela, t8("txtCódigoEmpresaFinal"), 5, "99999");
    lay->addWidget(new QLabel("Tipo", janela), 0, 0);
    lay->addWidget(c.tipoInicial, 0, 1);
    lay->addWidget(c.tipoFinal, 0, 2);
    lay->addWidget(new QLabel("Empresa", janela), 0, 3);
    lay->addWidget(c.empresaInicial, 0, 4);
    lay->addWidget(c.empresaFinal, 0, 5);
    janela->setDica(c.tipoInicial, t8("Informe o tipo de Empresa Inicial"));
    janela->setDica(c.tipoFinal, t8("Informe o tipo de Empresa Final"));
    janela->setDica(c.empresaInicial, t8("Informe o Código de Empresa inicial. F2 - Consulta Empresas"));
    janela->setDica(c.empresaFinal, t8("Informe a Empresa Final. F2 - Consulta Empresas"));
    auto segue = [janela](QLineEdit* de, std::function<void()> depois) {
        janela->aoEnterFoca(de, std::move(depois));
    };
    // Each handler copies c as it is at this point, so the four fields must exist before the chain
    // is set up.
    segue(c.tipoInicial, [c] { c.tipoFinal->setFocus(); });
    segue(c.tipoFinal, [c] { c.empresaInicial->setFocus(); });
    segue(c.empresaInicial, [c] { c.empresaFinal->setFocus(); });
    for (QLineEdit* e : {c.tipoInicial, c.tipoFinal, c.empresaInicial, c.empresaFinal})
        janela->aoF2(e, [e] { AbrePickerPartidasPendentes(e); });
    if (!comOrigem) {
        // aposUltimo is moved away here or in the origemFinal handler below; the return keeps the
        // two from both happening.
        segue(c.empresaFinal, std::move(aposUltimo));
        return c;
    }
    c.origemInicial = campo(janela, "txtOrigemInicial", 2);
    c.origemFinal = campo(janela, "txtOrigemFinal", 2, "ZZ");
    lay->addWidget(new QLabel("Origem ", janela), 0, 6);
    lay->addWidget(c.origemInicial, 0, 7);
    lay->addWidget(c.origemFinal, 0, 8);
    janela->setDica(c.origemInicial, t8("Informe o Origem inicial"));
    janela->setDica(c.origemFinal, t8("Informe o Origem final"));
    // This copy of c has to be taken after the origin fields are created, or the handler would not
    // hold their pointers.
    segue(c.empresaFinal, [c] { c.origemInicial->setFocus(); });
    // Enter blank-fills the origin at once. A field left in another way is filled by
    // normalizaPartidas().
    segue(c.origemInicial, [c] {
        normaliza(c.origemInicial, 2);
        c.origemFinal->setFocus();
    });
    segue(c.origemFinal, [c, aposUltimo = std::move(aposUltimo)] {
        normaliza(c.origemFinal, 2);
        aposUltimo();
    });
    for (QLineEdit* e : {c.origemInicial, c.origemFinal}) janela->aoF2(e, [e] { AbrePickerOrigensPendentes(e); });
    return c;
}

// With comOrigem, aposOrigem must be a real widget, as it is used without a test; without origins
// it is ignored and may be null. In that case Enter on the last field leads to the query button,
// or to cmdFim when the query button is disabled.
QWidget* ConsultaPendentes::criaPartidas(bool comOrigem, QWidget* aposOrigem) {
    const CamposPartidas c = CriaCamposPartidas(this, comOrigem, [this, comOrigem, aposOrigem] {
        if (comOrigem) aposOrigem->setFocus();
        else if (!validando()) {
            if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
            else if (cmdFim->isEnabled()) cmdFim->setFocus();
        }
    });
    txtTipoEmpresaInicial = c.tipoInicial;
    txtTipoEmpresaFinal = c.tipoFinal;
    txtCodigoEmpresaInicial = c.empresaInicial;
    txtCodigoEmpresaFinal = c.empresaFinal;
    // Both origin members are set together or not at all: normalizaPartidas(), validaPartidas(),
    // limpaPendentes() and filtro() test txtOrigemInicial alone to know whether the window has
    // origins.
    if (comOrigem) {
        txtOrigemInicial = c.origemInicial;
        txtOrigemFinal = c.origemFinal;
    }
    return c.painel;
}

QGroupBox* ConsultaPendentes::criaValor(QWidget* aposValorEntre) {
    auto* caixa = ui::CaixaOpcoes(this, "FrmValor", "Valor");
    botoesOpcao(caixa, "OptEntre", {"Entre", "Igual a"}, OptEntre, {t8("Escolha um tipo de Opção")}, [this](int i) {
        // dicasValor() reads the state of the buttons, so the choice has to be set before it is
        // called.
        OptEntre[i]->setChecked(true);
        dicasValor();
        if (validando()) return;
        // With a result on the screen the query runs again under the new option; otherwise the
        // user is led to the amount.
        if (cmdImprimir->isEnabled()) consultar();
        else txtValorInicial->setFocus();
    });
    txtValorInicial = campo(this, "txtValorInicial", 10, "0");
    txtValorFinal = campo(this, "txtValorFinal", 13, "9999999999.99");
    caixa->layout()->addWidget(new QLabel(t8("Valor Lançamento"), this));
    caixa->layout()->addWidget(txtValorInicial);
    caixa->layout()->addWidget(txtValorFinal);
    dicasValor();
    // Leaving a value field leaves a plain number with two decimals.
    for (QLineEdit* c : {txtValorInicial, txtValorFinal})
        connect(c, &QLineEdit::editingFinished, this, [c] {
            // Text that is no amount stays as typed. The message about it comes from
            // verificaValorInicial() or verificaValorFinal(), not from leaving the field.
            try {
                c->setText(ValorParaSql(c->text()));
            } catch (...) {
            }
        });
    aoEnterFoca(txtValorInicial, [this] { verificaValorInicial(); });
    aoEnter(txtValorFinal, [this, aposValorEntre] {
        if (!verificaValorFinal() || validando()) return false;
        // "Entre" goes on to the next group if the caller gave one. "Igual a", or no next group,
        // leads to the query button.
        if (OptEntre[0]->isChecked() && aposValorEntre) aposValorEntre->setFocus();
        else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
        else if (cmdFim->isEnabled()) cmdFim->setFocus();
        return false;
    });
    return caixa;
}

void ConsultaPendentes::dicasValor() {
    // While OptEntre[1] has not been created, the hints are those of "Entre".
    const bool entre = !OptEntre[1] || !OptEntre[1]->isChecked();
    setDica(txtValorInicial, entre ? t8("Informe o valor inicial para seleção de lançamentos")
                                   : t8("Informe o valor para seleção de lançamentos"));
    setDica(txtValorFinal, entre ? t8("Informe o valor final para seleção de lançamentos")
                                 : t8("Só deverá ser informado na seleção da opção 'Entre'"));
}

QGroupBox* ConsultaPendentes::criaSinal() {
    auto* caixa = ui::CaixaOpcoes(this, "FrmSinal", "Sinal Lanc.");
    ChkDebito = ui::MarcaOpcao(caixa, "ChkDebito", "Débito");
    ChkCredito = ui::MarcaOpcao(caixa, "ChkCredito", "Crédito");
    ChkDebito->setChecked(true);
    ChkCredito->setChecked(true);
    for (QCheckBox* c : {ChkDebito, ChkCredito}) {
        // clicked is emitted for the user's clicks and not for setChecked, so limpaPendentes() and
        // completaMarcas() can set the boxes without starting a query. With both boxes off nothing
        // runs, as no sign would be left to select.
        connect(c, &QCheckBox::clicked, this, [this] {
            if (ChkDebito->isChecked() || ChkCredito->isChecked()) consultaDeNovo();
        });
        aoEnter(c, [this] {
            if (ChkDebito->isChecked() || ChkCredito->isChecked()) consultaDeNovo();
            return false;
        });
    }
    return caixa;
}

QGroupBox* ConsultaPendentes::criaStatus() {
    auto* caixa = ui::CaixaOpcoes(this, "FrmStatus", "Status");
    ChkAImp = ui::MarcaOpcao(caixa, "ChkAImp", "A Importar");
    ChkImp = ui::MarcaOpcao(caixa, "ChkImp", "Importados");
    // The window starts with the entries still to be imported; ChkImp is left off, as in
    // limpaPendentes().
    ChkAImp->setChecked(true);
    for (QCheckBox* c : {ChkAImp, ChkImp}) {
        // As with the signs, turning off the second box of the pair starts no query.
        // completaMarcas() later fills the empty pair.
        connect(c, &QCheckBox::clicked, this, [this] {
            if (ChkAImp->isChecked() || ChkImp->isChecked()) consultaDeNovo();
        });
        aoEnter(c, [this] {
            if (ChkAImp->isChecked() || ChkImp->isChecked()) consultaDeNovo();
            return false;
        });
    }
    return caixa;
}

// botoes must hold at least one button, since the group is taken from the first.
void ConsultaPendentes::desmarca(QRadioButton** botoes, int n) {
    QButtonGroup* g = botoes[0]->group();
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the buttons are cleared and put back afterwards. The result is a group with no choice, the
    // state validaValores() reports for OptEntre.
    if (g) g->setExclusive(false);
    for (int i = 0; i < n; ++i) botoes[i]->setChecked(false);
    if (g) g->setExclusive(true);
}

// Marks the four types together, customers (2) as well as suppliers, carriers and representatives
// (1, 3 and 4), because the range covers both sides.
void AbrePickerPartidasPendentes(QWidget* campo) {
    ui::AbrePicker(campo, "frmBuscaCFT",
                   {.marcadas = {"CheckTipo(1)", "CheckTipo(2)", "CheckTipo(3)", "CheckTipo(4)"}});
}

// GROUP BY lists each origin once. The query has no description for an origin, so Nome is just
// blanks.
void AbrePickerOrigensPendentes(QWidget* campo) {
    // The current company's origins only.
    ui::AbrePicker(campo, "frmGridAll", {.titulo = "Selecione uma Origem", .sql = "SELECT ORIGEM_LANC_CONT as Codigo, '    '  as Nome FROM CTBALCON WHERE CODIGOEMP = ? "
                                                                                  "GROUP BY ORIGEM_LANC_CONT ORDER BY 1",
                                         .parametros = {sessao().EmpresaCodigo},
                                         .ordemTexto = true});
}

// Has to run before validaPartidas() and filtro(), which compare and join the texts as they stand.
// A code of 42 becomes 00042 and an empty one 00000; an empty type becomes one blank.
void ConsultaPendentes::normalizaPartidas() {
    normaliza(txtTipoEmpresaInicial, 1);
    normaliza(txtTipoEmpresaFinal, 1);
    normalizaCodigo(txtCodigoEmpresaInicial);
    normalizaCodigo(txtCodigoEmpresaFinal);
    if (txtOrigemInicial) {
        normaliza(txtOrigemInicial, 2);
        normaliza(txtOrigemFinal, 2);
    }
}

void ConsultaPendentes::completaMarcas() {
    // The two sign boxes are created together, so testing one pointer is enough for a window
    // without them. No sign at all is read as both signs.
    if (ChkDebito && !ChkDebito->isChecked() && !ChkCredito->isChecked()) {
        ChkDebito->setChecked(true);
        ChkCredito->setChecked(true);
    }
    // The status boxes are used without a null test, so criaStatus() must have run. An empty pair
    // falls back to "A Importar" alone, unlike the signs, which get both marks.
    if (!ChkAImp->isChecked() && !ChkImp->isChecked()) ChkAImp->setChecked(true);
}

// Returns false so that a validation can show its message and fail in one return statement. The
// window is activated again after the message box closes, so that the field really receives the
// keyboard.
bool ConsultaPendentes::aviso(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

bool ConsultaPendentes::validaPartidas(const QString& origensForaDeOrdem) {
    // The types are compared alone first, so that a wrong type order is reported at the type field
    // and not at the code.
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return aviso(t8("Tipo de Empresa inicial deve ser menor ou igual ao final."), txtTipoEmpresaInicial);
    // Type and code form one text of six characters. C00900 to T00100 is in order because C comes
    // before T; the codes decide only when the types are equal.
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return aviso(t8("Empresa inicial deve ser menor ou igual ao final."), txtCodigoEmpresaInicial);
    // The caller supplies the wording, which is used only in windows that have origin fields.
    if (txtOrigemInicial && !FaixaEmOrdem(txtOrigemInicial->text(), txtOrigemFinal->text()))
        return aviso(origensForaDeOrdem, txtOrigemInicial);
    return true;
}

bool ConsultaPendentes::validaValores() {
    // Neither button may be checked, since desmarca() can leave a group in that state.
    if (!OptEntre[0]->isChecked() && !OptEntre[1]->isChecked())
        return aviso(t8("Nenhuma opção de consulta foi escolhida"), OptEntre[0]);
    return verificaValorInicial() && verificaValorFinal();
}

bool ConsultaPendentes::verificaValorInicial() {
    if (!valorDigitado(txtValorInicial->text()))
        return aviso(t8("Valor inválido. Corrija e tente novamente."), txtValorInicial);
    // Enter in the field comes here as well and then moves the focus on. "Igual a" skips the final
    // amount, which plays no part in that option.
    if (!validando()) {
        if (OptEntre[1]->isChecked()) cmdConsultar->setFocus();
        else txtValorFinal->setFocus();
    }
    return true;
}

bool ConsultaPendentes::verificaValorFinal() {
    // With "Igual a" the final amount is set back to its upper limit and not checked, so a
    // leftover text in that field cannot block the query.
    if (OptEntre[1]->isChecked()) {
        txtValorFinal->setText("9999999999.99");
        return true;
    }
    const auto fim = valorDigitado(txtValorFinal->text());
    if (!fim) return aviso(t8("Valor inválido. Corrija e tente novamente."), txtValorFinal);
    const auto ini = valorDigitado(txtValorInicial->text());
    // Equal ends are allowed: 100.00 to 100.00 passes, 100.00 to 99.99 does not. An unreadable
    // initial amount is passed over here because verificaValorInicial() reports it.
    if (ini && *fim < *ini)
        return aviso(t8("Valor final deverá ser maior ou igual a inicial. Corrija e tente novamente."), txtValorFinal);
    return true;
}

// Repeats the defaults the cria methods give, so a change to one belongs in the other too. The
// origin, value and sign groups are skipped when their pointers are null; the party and status
// fields must exist.
void ConsultaPendentes::limpaPendentes() {
    txtTipoEmpresaInicial->setText("C");
    txtTipoEmpresaFinal->setText("T");
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
    if (txtOrigemInicial) {
        txtOrigemInicial->clear();
        txtOrigemFinal->setText("ZZ");
    }
    if (OptEntre[0]) {
        OptEntre[0]->setChecked(true);
        dicasValor();
        txtValorInicial->setText("0");
        txtValorFinal->setText("9999999999.99");
    }
    if (ChkDebito) {
        ChkDebito->setChecked(true);
        ChkCredito->setChecked(true);
    }
    ChkAImp->setChecked(true);
    ChkImp->setChecked(false);
}

// Reads the fields as they are, without checking them. The sign, status and value groups are used
// without a null test, so a window that calls this has to have created them.
void ConsultaPendentes::filtro(FiltroPendentes& f) const {
    f.empresa = sessao().EmpresaCodigo;
    f.plano = plano();
    f.inicio = dataInicial();
    f.fim = dataFinal();
    f.partidaInicial = txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text();
    f.partidaFinal = txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text();
    // In a window without origins, the origin limits already in f are left alone.
    if (txtOrigemInicial) {
        f.origemInicial = txtOrigemInicial->text();
        f.origemFinal = txtOrigemFinal->text();
    }
    f.debito = ChkDebito->isChecked();
    f.credito = ChkCredito->isChecked();
    f.estado = {ChkAImp->isChecked(), ChkImp->isChecked()};
    f.valorIgual = OptEntre[1]->isChecked();
    // An amount that cannot be read turns into a default Money() without a message, so
    // validaValores() should come first.
    f.valorInicial = valorDigitado(txtValorInicial->text()).value_or(Money());
    f.valorFinal = valorDigitado(txtValorFinal->text()).value_or(Money());
}

// An enabled print button is the sign that a result is on the screen. Before that, changing an
// option starts no query, and neither does a change made during validation.
void ConsultaPendentes::consultaDeNovo() {
    if (!validando() && cmdImprimir->isEnabled()) consultar();
}

// Equal flags are read as both states. That fits because completaMarcas() does not leave the pair
// empty.
QString ConsultaPendentes::statusImpresso() const {
    const EstadoImportacao& e = ultimo_.estado;
    return e.aImportar == e.importados ? t8("- A IMPORTAR E IMPORTADOS")
           : e.importados              ? t8("- IMPORTADOS")
                                       : t8("- A IMPORTAR");
}

QString ConsultaPendentes::sinalImpresso() const {
    // With both signs selected there is no restriction to print. tituloValores() and valores() use
    // the same test to choose between two columns and one, so the three must stay in step.
    if (ultimo_.debito == ultimo_.credito) return QString();
    return ultimo_.debito ? t8(" - SÓ DÉBITOS") : t8(" - SÓ CRÉDITOS");
}

// Either date may be empty, which gives four wordings; with neither, a single blank is returned
// instead of an empty text.
QString ConsultaPendentes::periodoImpresso() const {
    const QString& i = dataInicialUltima_;
    const QString& f = dataFinalUltima_;
    if (!i.isEmpty() && !f.isEmpty()) return t8("PERÍODO DE: ") + dataMostrada(i) + " A " + dataMostrada(f);
    if (!i.isEmpty()) return t8("PERÍODO A PARTIR DE: ") + dataMostrada(i);
    if (!f.isEmpty()) return t8("PERÍODO ATÉ: ") + dataMostrada(f);
    return QStringLiteral(" ");
}

// Splits the joined key again after its first character: C00000 prints as C-00000.
QString ConsultaPendentes::partidasImpressas() const {
    return t8("EMPRESA DE: ") + ultimo_.partidaInicial.left(1) + "-" + ultimo_.partidaInicial.mid(1) + t8(" ATÉ ") +
           ultimo_.partidaFinal.left(1) + "-" + ultimo_.partidaFinal.mid(1);
}

QString ConsultaPendentes::valorImpresso() const {
    // The final amount is left out for "Igual a", because verificaValorFinal() has put only the
    // upper limit there.
    if (ultimo_.valorIgual) return t8("VALOR DO LANÇAMENTO IGUAL A : ") + valorInicialUltimo_ + " ";
    return t8("VALOR DO LANÇAMENTO DE : ") + valorInicialUltimo_ + t8(" ATÉ ") + valorFinalUltimo_ + " ";
}

// The blanks do the alignment: the three texts have the same length, so the last word ends at the
// same column in each. In the double heading DÉBITO ends 18 characters before CRÉDITO, the same
// distance as between columns 137 and 155 in valores().
QString ConsultaPendentes::tituloValores() const {
    if (ultimo_.debito == ultimo_.credito) return t8("DÉBITO           CRÉDITO");
    return ultimo_.debito ? t8("                  DÉBITO") : t8("                 CRÉDITO");
}

void ConsultaPendentes::valores(std::vector<ui::CampoImpresso>& campos, const QString& debito,
                                const QString& credito) const {
    // Two signs fill columns 121 to 137 and 139 to 155. A single sign takes the right-hand column,
    // under the heading from tituloValores().
    if (ultimo_.debito == ultimo_.credito) {
        campos.push_back({121, debito, 17, true});
        campos.push_back({139, credito, 17, true});
    } else {
        campos.push_back({139, ultimo_.debito ? debito : credito, 17, true});
    }
}

ui::ConsultaBase::Definicao DefinicaoPendentes(const char* nome, const char* titulo, const char* itemMenu,
                                               const char* legendaMenu, const char* codigoAjuda,
                                               const QString& rotuloDatas) {
    ui::ConsultaBase::Definicao d = DefinicaoConsulta(nome, titulo, itemMenu, legendaMenu, codigoAjuda, true);
    // periodoImpresso() has wordings for an open start, an open end and no dates at all, which
    // this setting allows.
    d.datasOpcionais = true;
    d.rotuloDatas = rotuloDatas;
    d.dataInicialInvalida = QString::fromUtf8("Data Inválida. Verifique e corrija.");
    d.dataFinalInvalida = QString::fromUtf8("Data final inválida. Verifique e corrija.");
    d.datasForaDeOrdem = QString::fromUtf8("Data final deve ser maior ou igual a data inicial. Verifique e corrija");
    return d;
}

QLineEdit* CampoFaixa(QWidget* pai, const char* nome, const QString& padrao, int largura) {
    auto* c = new QLineEdit(padrao, pai);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    ui::DimensionaCampo(c, largura, false);
    return c;
}

// Builds a start and end pair for a text range and returns the pointers. The parameter normaliza
// hides the function of the same name above and must hold a callable, because both handlers call
// it without a test.
ConsultaPendentes::LinhaFaixa ConsultaPendentes::criaFaixa(const QString& rotulo, const char* nomeInicial,
                                                           const char* nomeFinal, int largura,
                                                           std::function<void(QLineEdit*)> normaliza) {
    LinhaFaixa f;
    f.painel = new QWidget(this);
    auto* lay = new QGridLayout(f.painel);
    lay->setContentsMargins(0, 0, 0, 0);
    f.inicial = CampoFaixa(this, nomeInicial, QString(), largura);
    // The upper end is filled with Z to the full width, such as ZZZZ for 4, while the lower end
    // starts empty.
    f.fim = CampoFaixa(this, nomeFinal, QString(largura, 'Z'), largura);
    lay->addWidget(new QLabel(rotulo, this), 0, 0);
    lay->addWidget(f.inicial, 0, 1);
    lay->addWidget(f.fim, 0, 2);
    lay->setColumnStretch(3, 1);
    aoEnterFoca(f.inicial, [f, normaliza] {
        normaliza(f.inicial);
        f.fim->setFocus();
    });
    // After the upper end Enter goes on to the initial date, and focoAposDatas() leads from the
    // dates to the parties.
    aoEnterFoca(f.fim, [this, f, normaliza] {
        normaliza(f.fim);
        txtInicial->setFocus();
    });
    return f;
}

// criaTipo() fills OptTipo, so it has to run before Enter on the plan can lead here.
QWidget* ConsultaPendentes::focoAposPlano() { return OptTipo[0]; }
QWidget* ConsultaPendentes::focoAposDatas() { return txtTipoEmpresaInicial; }

// Only builds the group; what a choice does is left to the window's escolhe.
QGroupBox* ConsultaPendentes::criaTipo(std::function<void(int)> escolhe) {
    auto* opcao = ui::CaixaOpcoes(this, "frmOpcao", "Opção");
    botoesOpcao(opcao, "OptTipo", {t8("Analítico"), t8("Sintético")}, OptTipo, {t8("Escolha uma opção de consulta")},
                std::move(escolhe));
    return opcao;
}

// Walks the grid rows below the fixed ones and prints each through linhaImpressa(), with
// cabecalhoGrupo() in front when a new group begins.
std::vector<reports::LinhaRelatorio> ConsultaPendentes::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas;
    QString ultimo;
    for (int r = grade()->fixedRows(); r < grade()->rows(); ++r) {
        // The first line printed for a grid row carries the 3 and the rest carry 0. A row that
        // opens a group and has two lines of text gives 3 for the heading, then 0 and 0.
        int reserva = 3;
        const QString grupo = grupoImpresso(r);
        // A row with a blank group prints no heading and does not change ultimo, so the groups A,
        // blank, A print one heading for A, while A, B, A print three.
        if (!grupo.trimmed().isEmpty() && grupo != ultimo) {
            ultimo = grupo;
            linhas.push_back({cabecalhoGrupo(r), reserva});
            reserva = 0;
        }
        // A row may hold several printed lines separated by line breaks. An empty text still
        // splits into one empty part, so such a row prints as a blank line.
        for (const QString& l : linhaImpressa(r).split('\n')) {
            linhas.push_back({l, reserva});
            reserva = 0;
        }
    }
    return linhas;
}

} // namespace zeko::accounting
