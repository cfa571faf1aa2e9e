/*
 * Loads the attributes of one account of a plan into editable controls and, when cmdGera is
 * pressed, hands the edited set to CopiaAtributos for that account. The plan is checked first,
 * then the account, whose stored attributes reach the controls through mostra; coleta turns the
 * controls back into a record. A red account label and an enabled cmdGera together mean that an
 * account was accepted: verificaConta sets both, and focus entering a code field disables the
 * button. While validando_ is set, the same checks run again without advancing the focus or
 * reloading the attributes, so the user's edits survive.
 */
#include "accounting/chart/frmTabPlaCos.h"

#include "accounting/chart/PlanoFerramenta.h"
#include "accounting/chart/FerramentasPlano.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

using namespace zeko::ui;

// Constructed during static initialization, so the form needs no explicit registration call; the
// string is the same name the constructor passes to AbreJanela.
static const RegisterForm<frmTabPlaCos> registerFrmTabPlaCos("frmTabPlaCos");

namespace {

// Must stay the inverse of mostra, which ticks a box just for "S".
QString sn(const QCheckBox* c) { return c->isChecked() ? "S" : "N"; }

} // namespace

frmTabPlaCos::frmTabPlaCos(QWidget* parent) : FormBase(parent) {
    auto* lay = AbreJanela(this, "frmTabPlaCos", "7174", QString::fromUtf8("Copia de Atributos pela Conta Sintética"));
    const CamposMontados mc = MontaCampos(this, lay, 0,
                                          {{.nome = "txtPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .nomeRotulo = "lblCódigo"},
                                           {.nome = "txtCódigoConta", .rotulo = "Conta Sintética", .largura = 10, .dica = "Código da Conta Sintética. F2 - Consulta Contas Sintéticas", .nomeRotulo = "lblCódigoConta"}});
    Liga(mc, &txtPlano, "txtPlano", &txtCodigoConta, "txtCódigoConta", &lblCodigo, "lblCódigo",
         &lblCodigoConta, "lblCódigoConta");
    txtDescricaoPlano = CriaRotulo(this, "txtDescriçãoPlano");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    txtDescricaoConta = CriaRotulo(this, "txtDescriçãoConta");
    lay->addWidget(txtDescricaoPlano, 0, 2);
    lay->addWidget(txtMoeda, 0, 3);
    lay->addWidget(txtDescricaoConta, 1, 2, 1, 2);

    lay->addWidget(CriaRotulo(this, nullptr, "Classificação"), 2, 0);
    CmbGrupo = new QComboBox(this);
    CmbGrupo->setObjectName("CmbGrupo");
    CmbGrupo->setEditable(true);
    CmbGrupo->addItems({"Ativo", "Despesa", "Outro", "Passivo", "Receita"});
    CmbGrupo->setCurrentIndex(-1);
    setDica(CmbGrupo, QString::fromUtf8("Escolha o Grupo de Classificação da Conta."));
    lay->addWidget(CmbGrupo, 2, 1);

    // Fills botoes from index 1, so the array needs one element more than there are captions and
    // element 0 stays null. For optSinal, caption 2 ("Indefinido") becomes optSinal[3] with the
    // object name "optSinal(3)". The buttons have the group box as parent, which keeps the sign
    // and the monetary standard exclusive independently of each other.
    auto grupo = [&](const char* titulo, QRadioButton** botoes, QStringList legendas, const char* nome,
                     const char* dica) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* h = new QHBoxLayout(g);
        for (int i = 0; i < legendas.size(); ++i) {
            botoes[i + 1] = new QRadioButton(legendas[i], g);
            botoes[i + 1]->setObjectName(QString::fromUtf8(nome) + QString("(%1)").arg(i + 1));
            setDica(botoes[i + 1], QString::fromUtf8(dica));
            h->addWidget(botoes[i + 1]);
        }
        return g;
    };
    lay->addWidget(grupo("Sinal Padrão", optSinal, {"Credor", "Devedor", "Indefinido"}, "optSinal",
                         "Informe o Sinal padrão para a Conta"),
                   3, 0, 1, 2);
    lay->addWidget(grupo("Padrão Monetário", optPadrao, {QString::fromUtf8("Valor Histórico"), "Valor Presente"},
                         "optPadrãoMonetário", "Informe o Padrão de conversão monetária da conta"),
                   3, 2, 1, 2);
    auto* atributos = new QGroupBox("Atributos", this);
    auto* ha = new QHBoxLayout(atributos);
    auto marca = [&](const char* nome, const char* legenda, const char* dica) {
        auto* c = new QCheckBox(QString::fromUtf8(legenda), atributos);
        c->setObjectName(nome);
        setDica(c, QString::fromUtf8(dica));
        ha->addWidget(c);
        return c;
    };
    ChkResultado = marca("ChkResultado", "Resultado", "Selecione se a conta for de resultado");
    chkEncerramento = marca("chkEncerramento", "Encerramento", "Selecione se a conta for de Encerramento");
    ChkIRRF = marca("ChkIRRF", "IR", "Selecione se o valor da conta incide sobre o Imposto de Renda");
    ChkAplicacao = marca("ChkAplicacao", "Aplicação", "Selecione se o lançamento para esta Conta exige Aplicação");
    ChkCentroCusto = marca("ChkCentroCusto", "Centro Contábil",
                           "Selecione se o lançamento para esta Conta exige Centro Contábil");
    lay->addWidget(atributos, 4, 0, 1, 4);

    cmdGera = CriaBotao(this, "cmdGera", "&Alterar", "Altera atributos das contas a partir de uma conta sintética.");
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim");
    int n = 0;
    for (QPushButton* b : {cmdGera, cmdLimpar, cmdFim}) lay->addWidget(b, 5, n++);
    lay->addWidget(new RotuloComentario(this), 6, 0, 1, 4);

    aoEnter(txtPlano, [this] { return verificaPlano(); });
    aoEnter(txtCodigoConta, [this] { return verificaConta(); });
    QList<QWidget*> caminho{CmbGrupo, optSinal[1], optSinal[2], optSinal[3], optPadrao[1], optPadrao[2],
                            ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto};
    // Each control is captured by value as the starting point of the walk; returning true reports
    // that Enter was handled, since there is nothing to validate here.
    for (QWidget* w : caminho)
        aoEnter(w, [this, w] {
            avanca(w);
            return true;
        });
    // clicked comes from user action and not from setChecked, so mostra and limpa can change the
    // buttons without setting off a walk of the focus.
    for (QRadioButton* r : {optSinal[1], optSinal[2], optSinal[3], optPadrao[1], optPadrao[2]})
        connect(r, &QAbstractButton::clicked, this, [this, r] { avanca(r); });
    for (QCheckBox* c : {ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto})
        connect(c, &QAbstractButton::clicked, this, [this, c] { avanca(c); });
    LigaBuscaPlanos(this, txtPlano, "Selecione um Plano");
    // The plan code is read when F2 is pressed, not when the window is built, and gets the same
    // three-character key treatment as elsewhere. Accounts with GRAU '5' are left out of the list.
    aoF2(txtCodigoConta, [this] {
        AbrePicker(txtCodigoConta, "frmGridAll", QString::fromUtf8("Selecione uma Conta Sintética"),
                   "SELECT CODIGOCONTA AS Codigo, DESCRICAO AS Nome FROM PLANODETALHE WHERE CODIGOEMP = ? "
                   "AND CODIGOPLANO = ? AND GRAU <> '5' ORDER BY CODIGOCONTA",
                   {sessao().EmpresaCodigo, PreencheChave(SemAspas(txtPlano->text()), 3)});
    });
    // focusChanged reports every focus move in the application, hence the filter on the two code
    // fields. Entering either one withdraws the earlier acceptance: cmdGera is disabled and the
    // label of that field loses its red, so the account has to be checked again before attributes
    // can be written.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtPlano && agora != txtCodigoConta) return;
        cmdGera->setEnabled(false);
        DefineCorTexto(agora == txtPlano ? lblCodigo : lblCodigoConta, palette().color(QPalette::ButtonText));
    });
    connect(cmdGera, &QPushButton::clicked, this, &frmTabPlaCos::altera);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabPlaCos::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdGera->setEnabled(false);
}

// Chooses the next control from the one being left. Radio groups are entered at their checked
// button, or at the first when none is checked: with "Devedor" chosen, leaving CmbGrupo leads to
// optSinal[2]. From there the walk goes to the monetary standard, the attribute boxes in order,
// and finally cmdGera, or cmdFim if cmdGera is disabled.
void frmTabPlaCos::avanca(QWidget* de) {
    QWidget* para = nullptr;
    if (de == CmbGrupo) {
        para = optSinal[3]->isChecked() ? optSinal[3] : optSinal[2]->isChecked() ? optSinal[2]
                                                                                 : optSinal[1];
    } else if (de == optSinal[1] || de == optSinal[2] || de == optSinal[3]) {
        para = optPadrao[2]->isChecked() ? optPadrao[2] : optPadrao[1];
    } else if (de == optPadrao[1] || de == optPadrao[2]) {
        para = ChkResultado;
    } else {
        // The attribute boxes walk on only once an account was accepted.
        if (CorTexto(lblCodigoConta) != QColor(Qt::red)) {
            txtCodigoConta->setFocus();
            return;
        }
        if (de == ChkResultado) para = chkEncerramento;
        else if (de == chkEncerramento) para = ChkIRRF;
        else if (de == ChkIRRF) para = ChkAplicacao;
        else if (de == ChkAplicacao) para = ChkCentroCusto;
        else para = cmdGera->isEnabled() ? cmdGera : cmdFim->isEnabled() ? cmdFim
                                                                         : nullptr;
    }
    if (para) para->setFocus();
}

// Marks the flag that belongs to the field, then passes on the result of Aviso so that a check can
// refuse with a single return statement.
bool frmTabPlaCos::falha(QLineEdit* campo, const QString& mensagem) {
    (campo == txtPlano ? planoInvalido_ : contaInvalida_) = true;
    return Aviso(mensagem, campo);
}

// The outcome depends on validando_ through the next field: when altera repeats the check, none is
// given, because focus on txtCodigoConta would run the focus handler and disable cmdGera in the
// middle of the operation.
bool frmTabPlaCos::verificaPlano() {
    return PlanoFerramentaAceito({.codigo = txtPlano,
                                  .descricao = txtDescricaoPlano,
                                  .moeda = txtMoeda,
                                  .rotulo = lblCodigo,
                                  .proximo = validando_ ? nullptr : txtCodigoConta},
                                 planoInvalido_, [this](const QString& mensagem) { falha(txtPlano, mensagem); });
}

// Refuses, in this order, a code that ContaNumericaDigitada does not accept, a failed read, and an
// account that LeContaSintetica does not find. The description is cleared beforehand, so a refusal
// never leaves the text of a previous account on screen.
bool frmTabPlaCos::verificaConta() {
    contaInvalida_ = false;
    txtDescricaoConta->clear();
    const std::optional<codigo::Conta> digitada = ContaNumericaDigitada(txtCodigoConta);
    if (!digitada) return falha(txtCodigoConta, MsgContaNumerica);
    const codigo::Conta& conta = *digitada;
    std::optional<ContaSintetica> c;
    try {
        c = LeContaSintetica(sessao().EmpresaCodigo, codigo::Plano(txtPlano->text()).texto(), conta.texto());
    } catch (const std::exception& e) {
        // A read error is reported through FalhaLeitura instead of falha, so the flag has to be
        // set by hand.
        contaInvalida_ = true;
        FalhaLeitura(e);
        return false;
    }
    if (!c) return falha(txtCodigoConta, QString::fromUtf8("Conta Sintética não cadastrada, verifique e corrija."));
    txtDescricaoConta->setText(c->descricao);
    // During altera the controls already hold what the user wants written; calling mostra then
    // would replace those edits with the stored values and the copy would change nothing on the
    // chosen account.
    if (!validando_) {
        txtCodigoConta->setText(c->codigo);
        mostra(c->atributos);
    }
    DefineCorTexto(lblCodigoConta, Qt::red);
    cmdGera->setEnabled(true);
    // Accepted: the user goes on to the attributes.
    if (!validando_) CmbGrupo->setFocus();
    return true;
}

// Values outside the expected ones fall to a default: a sinal other than "C" or "D" selects
// "Indefinido", a padMonetario other than "H" selects "Valor Presente", and a flag other than "S"
// leaves its box unticked.
void frmTabPlaCos::mostra(const AtributosConta& a) {
    CmbGrupo->setEditText(a.grupo);
    (a.sinal == "C" ? optSinal[1] : a.sinal == "D" ? optSinal[2]
                                                   : optSinal[3])
        ->setChecked(true);
    (a.padMonetario == "H" ? optPadrao[1] : optPadrao[2])->setChecked(true);
    ChkResultado->setChecked(a.resultado == "S");
    chkEncerramento->setChecked(a.encerramento == "S");
    ChkIRRF->setChecked(a.incideIrrf == "S");
    ChkAplicacao->setChecked(a.exigeAplicacao == "S");
    ChkCentroCusto->setChecked(a.exigeCCusto == "S");
}

// With no button checked, as after limpa, the result is "I" and "P". An account read with an empty
// sinal therefore comes back as "I", because mostra selected the third button for it.
AtributosConta frmTabPlaCos::coleta() const {
    AtributosConta a;
    a.sinal = optSinal[1]->isChecked() ? "C" : optSinal[2]->isChecked() ? "D"
                                                                        : "I";
    a.padMonetario = optPadrao[1]->isChecked() ? "H" : "P";
    a.encerramento = sn(chkEncerramento);
    a.resultado = sn(ChkResultado);
    a.incideIrrf = sn(ChkIRRF);
    a.exigeAplicacao = sn(ChkAplicacao);
    a.exigeCCusto = sn(ChkCentroCusto);
    a.grupo = CmbGrupo->currentText();
    return a;
}

void frmTabPlaCos::altera() {
    // The first function decides whether the work may go on, the second does the writing.
    // validando_ is handed over too, as both checks depend on it to leave focus and attributes
    // alone.
    ExecutaFerramenta(
        this, cmdGera, txtCodigoConta, validando_,
        [this] {
            if (!verificaPlano() || !verificaConta()) return false;
            // The group is an editable combo box, so typed text is possible. It is brought to its
            // ten-character form in the control itself, where coleta later reads it; the test
            // below trims, so a group of spaces is refused as well.
            CmbGrupo->setEditText(PreencheChave(SemAspas(CmbGrupo->currentText()), 10));
            if (CmbGrupo->currentText().trimmed().isEmpty())
                return Aviso(QString::fromUtf8("Grupo de Classificação inválido, selecione uma opção."), CmbGrupo);
            return true;
        },
        [this] { CopiaAtributos(sessao().EmpresaCodigo, txtPlano->text(), txtCodigoConta->text(), coleta()); });
}

void frmTabPlaCos::limpa() {
    cmdGera->setEnabled(false);
    for (QLabel* l : {lblCodigo, lblCodigoConta}) DefineCorTexto(l, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtPlano, txtCodigoConta}) e->clear();
    for (QLabel* l : {txtDescricaoPlano, txtMoeda, txtDescricaoConta}) l->clear();
    CmbGrupo->setEditText("");
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for each button while it is cleared and restored right after.
    for (QRadioButton* r : {optSinal[1], optSinal[2], optSinal[3], optPadrao[1], optPadrao[2]}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    for (QCheckBox* c : {ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto}) c->setChecked(false);
    // Comes last because the focus change itself runs the handler set up in the constructor.
    txtPlano->setFocus();
}

} // namespace zeko::accounting
