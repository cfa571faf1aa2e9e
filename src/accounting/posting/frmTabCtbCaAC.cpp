/*
 * Copies the credit and debit accounts set for a category and application over ranges of codes.
 * recebe has to come first: it fills the read-only fields with the source record, and copia later
 * reads the source from those fields. The radio button picks the path, either one record spread
 * over applications of its own category or the rows of that category spread over other categories.
 * copia hands validation, copy and closing message to ExecutaSatelite as callbacks, while the rows
 * themselves are handled by CopiaFaixaAplicacoes and CopiaFaixaCategorias. limpa puts the criteria
 * back to the constructor's defaults and leaves the source record alone.
 */
#include "accounting/posting/frmTabCtbCaAC.h"

#include "accounting/posting/RegrasContabilizacao.h"
#include "accounting/posting/SateliteRegra.h"
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

using namespace zeko::ui;

// The object exists for its constructor, which runs during static initialization and ties the
// class to this name. Nothing else here refers to it.
static const RegisterForm<frmTabCtbCaAC> registerFrmTabCtbCaAC("frmTabCtbCaAC");

namespace {

// Puts a field straight into a grid cell. rotulo is null because the constructor places each label
// in a cell of its own. The tipo passed must be one for which CriaCampo builds a QLineEdit, since
// the cast gives null for any other widget.
QLineEdit* campo(FormBase* j, QGridLayout* lay, int linha, int coluna, const char* nome, int largura,
                 const char* dica, TipoCampo tipo = TipoCampo::Texto) {
    auto* e = qobject_cast<QLineEdit*>(CriaCampo(j, {.nome = nome, .rotulo = nullptr, .largura = largura, .dica = dica, .tipo = tipo}));
    lay->addWidget(e, linha, coluna);
    return e;
}

// The box belongs to pai, which deletes it, and lay has to be the layout of that same widget.
QCheckBox* caixa(QWidget* pai, QGridLayout* lay, int linha, int coluna, const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(nome);
    lay->addWidget(c, linha, coluna);
    return c;
}

// Both application pairs share these two texts, so a change of wording reaches the fields of mode
// 1 and mode 2 together.
const char* const DicaAplicacaoInicial = "Informe o Código da Aplicação inicial. F2 - Consulta Aplicação.";
const char* const DicaAplicacaoFinal = "Informe o Código da Aplicação final. F2 - Consulta Aplicação.";

} // namespace

// l is the current grid row, and the l++ in the last widget of a row moves on to the next. The
// category row is 0, so its label, field and name use 0 and lblTipoCat, placed with l++, leaves 1
// for the application. A widget added to a row must go before the one that carries the l++.
frmTabCtbCaAC::frmTabCtbCaAC(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCaAC");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Copia por Categoria\\Aplicação")));
    auto* lay = new QGridLayout(this);
    int l = 0;
    lay->addWidget(new QLabel("Categoria", this), l, 0);
    txtCategoria = campo(this, lay, l, 1, "txtCategoria", 2, "", TipoCampo::Leitura);
    lblCategoria = CriaRotulo(this, "lblCategoria");
    lblTipoCat = CriaRotulo(this, "lblTipoCat");
    lay->addWidget(lblCategoria, l, 2, 1, 2);
    lay->addWidget(lblTipoCat, l++, 4);
    lay->addWidget(new QLabel(QString::fromUtf8("Aplicação"), this), l, 0);
    txtAplicacao = campo(this, lay, l++, 1, "txtAplicação", 15, "", TipoCampo::Leitura);
    lay->addWidget(new QLabel(QString::fromUtf8("Conta Contábil para Crédito"), this), l, 0);
    txtCCCredito = campo(this, lay, l, 1, "txtCCCredito", 10, "", TipoCampo::Leitura);
    lay->addWidget(new QLabel(QString::fromUtf8("Conta Contábil para Débito"), this), l, 2);
    txtCCDebito = campo(this, lay, l++, 3, "txtCCDebito", 10, "", TipoCampo::Leitura);

    // Both buttons have the form as parent, so Qt makes them mutually exclusive. Moving one into
    // another container would let both be checked at once.
    optTipoConta[0] = new QRadioButton(QString::fromUtf8("Copia para a mesma Categoria por Faixa de Aplicação"), this);
    optTipoConta[1] = new QRadioButton(
        QString::fromUtf8("Copia dos registros na Categoria para nova Faixa de Categorias\\Aplicações"), this);
    optTipoConta[0]->setObjectName("optTipoConta(0)");
    optTipoConta[1]->setObjectName("optTipoConta(1)");
    lay->addWidget(optTipoConta[0], l++, 0, 1, 5);

    lay->addWidget(new QLabel(QString::fromUtf8("Aplicação"), this), l, 0);
    txtAplicacaoInicial = campo(this, lay, l, 1, "txtAplicacaoInicial", 15, DicaAplicacaoInicial, TipoCampo::Codigo);
    txtAplicacaoFinal = campo(this, lay, l++, 2, "txtAplicacaoFinal", 15, DicaAplicacaoFinal, TipoCampo::Codigo);
    lay->addWidget(optTipoConta[1], l++, 0, 1, 5);
    lay->addWidget(new QLabel("Categoria", this), l, 0);
    txtCategoriaInicial = campo(this, lay, l, 1, "txtCategoriaInicial", 2,
                                "Informe o Código da Categoria inicial. F2 - Consulta Categorias.", TipoCampo::Codigo);
    txtCategoriaFinal =
        campo(this, lay, l++, 2, "txtCategoriaFinal", 2, "Informe o Código da Categoria final. F2 - Consulta Categorias.",
              TipoCampo::Codigo);
    lay->addWidget(new QLabel(QString::fromUtf8("Aplicação"), this), l, 0);
    txtAplicacaoSInicial = campo(this, lay, l, 1, "txtAplicacaoSInicial", 15, DicaAplicacaoInicial, TipoCampo::Codigo);
    txtAplicacaoSFinal = campo(this, lay, l++, 2, "txtAplicacaoSFinal", 15, DicaAplicacaoFinal, TipoCampo::Codigo);

    // The group has its own grid, so rows restart at 0. Each row holds a pair of opposites, but
    // they are check boxes and not radio buttons: both sides may be ticked together.
    auto* categorias = new QGroupBox("Categorias por faixa", this);
    auto* layCat = new QGridLayout(categorias);
    chkCatReceita = caixa(categorias, layCat, 0, 0, "chkCatReceita", "Receita");
    chkCatDespesa = caixa(categorias, layCat, 0, 1, "chkCatDespesa", "Despesa");
    chkCatAdt = caixa(categorias, layCat, 1, 0, "chkCatAdt", "Permite Adiantamento");
    chkNCatAdt = caixa(categorias, layCat, 1, 1, "chkNCatAdt", "Não Permite Adiantamento");
    chkCatTransf = caixa(categorias, layCat, 2, 0, "chkCatTransf", "Permite Transferência");
    chkNCatTransf = caixa(categorias, layCat, 2, 1, "chkNCatTransf", "Não Permite Transferência");
    lay->addWidget(categorias, l++, 0, 1, 5);

    OptCContabil = new QCheckBox(QString::fromUtf8("Critica Centro Contábil na faixa de Aplicação"), this);
    OptCContabil->setObjectName("OptCContabil");
    lay->addWidget(OptCContabil, l++, 0, 1, 5);
    lay->addWidget(new QLabel(QString::fromUtf8("Centro Contábil"), this), l, 0);
    txtCContabilInicial = campo(this, lay, l, 1, "txtCContabilInicial", 10,
                                "Informe o Código do Centro Contábil inicial. F2 - Consulta Centro Contábil.", TipoCampo::Codigo);
    txtCContabilFinal = campo(this, lay, l++, 2, "txtCContabilFinal", 10,
                              "Informe o Código do Centro Contábil final. F2 - Consulta Centro Contábil.", TipoCampo::Codigo);

    // The buttons must exist before the toggled connections further down, because
    // defineDicaIncluir writes the tip of cmdIncluir, which changes with the mode.
    const BotoesSatelite b = CriaBotoesSatelite(
        this, lay, l, 5, "&Incluir", "", [this] { copia(); }, [this] { limpa(); });
    cmdIncluir = b.cmdIncluir;
    cmdLimpar = b.cmdLimpar;
    cmdFim = b.cmdFim;

    // Mode 1 first in the tab order, then the ranges in the order Enter follows.
    setTabOrder(optTipoConta[0], optTipoConta[1]);
    setTabOrder(optTipoConta[1], txtAplicacaoInicial);
    const QList<QLineEdit*> cadeia = {txtAplicacaoInicial, txtAplicacaoFinal, txtCategoriaInicial,
                                      txtCategoriaFinal, txtAplicacaoSInicial, txtAplicacaoSFinal,
                                      txtCContabilInicial, txtCContabilFinal};
    // Eight fields give seven links, i from 0 to 6; the last field has no successor and gets its
    // own Enter handler below. The chain runs through the fields of both modes, whichever is
    // selected. proximo is captured by value because cadeia and i no longer exist when Enter is
    // pressed.
    for (int i = 0; i + 1 < cadeia.size(); ++i) {
        setTabOrder(cadeia[i], cadeia[i + 1]);
        QLineEdit* proximo = cadeia[i + 1];
        aoEnter(cadeia[i], [proximo] {
            proximo->setFocus();
            return true;
        });
    }
    // With cmdIncluir disabled, focus goes to cmdFim instead.
    aoEnter(txtCContabilFinal, [this] {
        FocaPrimeiroHabilitado({cmdIncluir, cmdFim});
        return true;
    });
    for (QLineEdit* e : {txtAplicacaoInicial, txtAplicacaoFinal})
        aoF2(e, [e] { AbrePicker(e, QString::fromUtf8("frmGridAplicação")); });
    // Offers just the applications that already have a row for this company and the source
    // category. The lambda captures this because txtCategoria is read when F2 is pressed: the
    // constructor runs before recebe fills it. The parameters follow the order of the question
    // marks, company and then category.
    for (QLineEdit* e : {txtAplicacaoSInicial, txtAplicacaoSFinal})
        aoF2(e, [this, e] {
            AbrePicker(e, "frmGridAll", {.titulo = QString::fromUtf8("Selecione uma Aplicação da Categoria informada "), .sql = "SELECT DISTINCT C.Aplicacao AS Codigo, A.AAPLC_DESCRICAO AS Nome FROM CCategoriaAplicacao C, "
                                                                                                                                "GRLAAPLC A WHERE C.CodigoEmp = ? AND C.Categoria = ? AND A.AAPLC_CODIGO = C.Aplicacao "
                                                                                                                                "ORDER BY 1",
                                         .parametros = {sessao().EmpresaCodigo, txtCategoria->text()},
                                         .ordemTexto = true});
        });
    for (QLineEdit* e : {txtCategoriaInicial, txtCategoriaFinal})
        aoF2(e, [e] { AbrePicker(e, "frmGridCategoria", {.marcadas = {"CheckTipo(1)", "CheckTipo(2)"}}); });
    for (QLineEdit* e : {txtCContabilInicial, txtCContabilFinal})
        aoF2(e, [e] {
            // By description, as the reader files it.
            AbrePicker(e, "frmGridAll",
                       {.titulo = QString::fromUtf8("Selecione um Centro Contábil"),
                        .sql = "SELECT DISTINCT CodigoCentro as Codigo, Descricao AS Nome FROM CENTRODECUSTO "
                               "WHERE CodigoEmp = ? ORDER BY 2, 1",
                        .parametros = {sessao().EmpresaCodigo},
                        .ordemTexto = true,
                        .colunaTexto = 1});
        });
    // A change of mode toggles both buttons, so the tip is set twice. This is harmless, as it is
    // worked out afresh from modo1 each time.
    for (QRadioButton* o : optTipoConta)
        connect(o, &QRadioButton::toggled, this, [this] { defineDicaIncluir(); });

    optTipoConta[0]->setChecked(true);
    // The upper limits are filled with Z to the width given to each field: 15 for an application,
    // 2 for a category, 10 for a centre. An untouched range thus reaches up to the codes that sort
    // no higher than Z. limpa repeats these values, so change both places together.
    txtAplicacaoFinal->setText(QString(15, 'Z'));
    txtCategoriaFinal->setText("ZZ");
    txtAplicacaoSFinal->setText(QString(15, 'Z'));
    txtCContabilFinal->setText(QString(10, 'Z'));
    defineDicaIncluir();
}

// Takes a copy of the caller's record as text; later changes there arrive only through another
// call. Mode 1 uses the category and both accounts from here, mode 2 only the category. marcaTipo
// comes last because it reads lblTipoCat.
void frmTabCtbCaAC::recebe(QWidget* chamador, const Registro& r) {
    Q_UNUSED(chamador)
    txtCategoria->setText(r.categoria);
    lblCategoria->setText(r.nomeCategoria);
    lblTipoCat->setText(r.tipoCategoria);
    txtAplicacao->setText(r.aplicacao);
    txtCCCredito->setText(r.contaCredito);
    txtCCDebito->setText(r.contaDebito);
    marcaTipo();
}

// Looking at the first button is enough: the two exclude each other and the constructor checks the
// first, so unchecked means mode 2.
bool frmTabCtbCaAC::modo1() const { return optTipoConta[0]->isChecked(); }

// Compares the label's exact text, so anything other than "Receita", an empty label included,
// ticks chkCatDespesa. It ticks a box and unticks none, which is why limpa clears them all before
// calling it.
void frmTabCtbCaAC::marcaTipo() {
    (lblTipoCat->text() == "Receita" ? chkCatReceita : chkCatDespesa)->setChecked(true);
}

void frmTabCtbCaAC::defineDicaIncluir() {
    setDica(cmdIncluir,
            modo1() ? QString::fromUtf8("Copia das Contas Contábeis do registro selecionado para a mesma Categoria por "
                                        "faixa de Aplicação.")
                    : QString::fromUtf8("Copia dos registros na Categoria selecionada para nova Faixa de "
                                        "Categorias\\Aplicações."));
}

// Normalizes all eight fields first, whatever the mode, then stops at the first failed check and
// passes the field to correct to Aviso. Only the ranges named in the branch of the chosen mode are
// compared.
bool frmTabCtbCaAC::validaFaixasCopia() {
    // The range fields as the statements compare them.
    for (QLineEdit* e : {txtAplicacaoInicial, txtAplicacaoFinal, txtAplicacaoSInicial, txtAplicacaoSFinal,
                         txtCategoriaInicial, txtCategoriaFinal, txtCContabilInicial, txtCContabilFinal})
        TextoDoCodigo(e);
    if (modo1()) {
        if (!FaixaEmOrdem(txtAplicacaoInicial->text(), txtAplicacaoFinal->text()))
            return Aviso(QString::fromUtf8(
                             "O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"),
                         txtAplicacaoFinal);
    } else {
        if (!FaixaEmOrdem(txtCategoriaInicial->text(), txtCategoriaFinal->text()))
            return Aviso(QString::fromUtf8(
                             "O Código da Categoria inicial deverá ser menor ou igual a final. Verifique e corrija"),
                         txtCategoriaFinal);
        if (!FaixaEmOrdem(txtAplicacaoSInicial->text(), txtAplicacaoSFinal->text()))
            return Aviso(QString::fromUtf8(
                             "O Código do Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"),
                         txtAplicacaoSFinal);
        // One tick among the six is enough, and it need not be a type: chkCatAdt alone passes,
        // with neither Receita nor Despesa ticked.
        bool algum = false;
        for (QCheckBox* c : {chkCatReceita, chkCatDespesa, chkCatAdt, chkNCatAdt, chkCatTransf, chkNCatTransf})
            algum = algum || c->isChecked();
        if (!algum)
            return Aviso(QString::fromUtf8("Pelo menos uma das opções deverá ser selecionada. Verifique e corrija"),
                         chkCatReceita);
    }
    // Applies to both modes, but the centre range counts only while its box is ticked; otherwise
    // its limits may hold anything.
    if (OptCContabil->isChecked() && !FaixaEmOrdem(txtCContabilInicial->text(), txtCContabilFinal->text()))
        return Aviso(QString::fromUtf8(
                         "O Código do Centro Contábil inicial deverá ser menor ou igual a final. Verifique e corrija"),
                     txtCContabilFinal);
    return true;
}

// r lives in this call and the callbacks hold it by reference: the copy fills it and the message
// reads it. They must not be kept or run after copia returns.
void frmTabCtbCaAC::copia() {
    ResultadoCopiaFaixa r;
    ExecutaSatelite(
        this, cmdIncluir, cmdFim, [this] { return validaFaixasCopia(); },
        [this, &r] {
            // Stays empty when the box is unticked, so the copy receives no centre range at all,
            // not one with default limits.
            std::optional<Faixa> centros;
            if (OptCContabil->isChecked()) centros = Faixa{txtCContabilInicial->text(), txtCContabilFinal->text()};
            // Read for both modes. In mode 2 this pair goes in as aplicacoes, while the S pair
            // goes in as aplicacoesOrigem.
            const Faixa aplicacoes{txtAplicacaoInicial->text(), txtAplicacaoFinal->text()};
            const QString emp = sessao().EmpresaCodigo;
            const QDate hoje = HojeServidor();
            if (modo1()) {
                // Only mode 1 needs the current plan, as it passes the accounts on screen together
                // with the plan; CopiaPorCategoria is given neither.
                const Descricao plano = Mostrado(ObtemPlanoAtual());
                if (!plano) return false; // the box shown, the main window closing: nothing is copied
                r = CopiaFaixaAplicacoes({emp, txtCategoria->text(), *plano,
                                          txtCCCredito->text(), txtCCDebito->text(), aplicacoes, centros, hoje,
                                          sessao().UsuarioMatricula});
            } else {
                CopiaPorCategoria c;
                c.empresa = emp;
                c.categoria = txtCategoria->text();
                c.categorias = {txtCategoriaInicial->text(), txtCategoriaFinal->text()};
                c.aplicacoes = aplicacoes;
                c.aplicacoesOrigem = {txtAplicacaoSInicial->text(), txtAplicacaoSFinal->text()};
                c.centros = centros;
                c.receita = chkCatReceita->isChecked();
                c.despesa = chkCatDespesa->isChecked();
                c.adiantamento = chkCatAdt->isChecked();
                c.semAdiantamento = chkNCatAdt->isChecked();
                c.transferencia = chkCatTransf->isChecked();
                c.semTransferencia = chkNCatTransf->isChecked();
                c.data = hoje;
                c.usuario = sessao().UsuarioMatricula;
                r = CopiaFaixaCategorias(c);
            }
            return true;
        },
        [&r] {
            // The test is on rows found, not rows written. With 5 selected and 0 written the user
            // still gets the "Processamento Efetuado" message, with a count of 0; the warning
            // appears only when nothing matched.
            if (r.selecionados == 0)
                msgBox(QString::fromUtf8("Não existem informações para os parâmetros informados."), MsgButtons::Ok,
                       MsgIcon::Exclamation);
            else msgBox(QString::fromUtf8("Processamento Efetuado. Registros incluídos: %1").arg(r.gravados));
        });
}

// Leaves the source fields as recebe filled them, so another copy of the same record can follow at
// once. cmdIncluir ends enabled whatever its state was before.
void frmTabCtbCaAC::limpa() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* e : {txtAplicacaoInicial, txtCategoriaInicial, txtAplicacaoSInicial, txtCContabilInicial})
        e->clear();
    txtAplicacaoFinal->setText(QString(15, 'Z'));
    txtCategoriaFinal->setText("ZZ");
    txtAplicacaoSFinal->setText(QString(15, 'Z'));
    txtCContabilFinal->setText(QString(10, 'Z'));
    // Checking the first button unchecks the second, and the toggled signal brings the tip of
    // cmdIncluir back to mode 1.
    optTipoConta[0]->setChecked(true);
    // All boxes are cleared before marcaTipo ticks the one for the source category's type; in the
    // reverse order that tick would be lost and mode 2 would start with no option selected.
    for (QCheckBox* c : {OptCContabil, chkCatReceita, chkCatDespesa, chkCatAdt, chkNCatAdt, chkCatTransf, chkNCatTransf})
        c->setChecked(false);
    marcaTipo();
    cmdIncluir->setEnabled(true);
    txtAplicacaoInicial->setFocus();
}

} // namespace zeko::accounting
