/*
 * Edits one account of a plan: Enter on a code looks it up through estrutura_, and the answer
 * decides whether the form offers insertion or alteration and deletion. definePlano has to come
 * first, since it builds the estrutura_ that the field checks rely on. On a save, valida
 * normalises the texts into campos_, escreve stores them through GravacaoConta, and aposGravar
 * updates the register's tree and chooses where the focus goes. Two pieces of state live in the
 * widgets themselves: a red code label means the code was accepted, and the enabled buttons tell
 * the checks whether this is an insertion or an alteration.
 */
#include "accounting/chart/frmTabCTBPlaDet.h"

#include "accounting/chart/ArvorePlano.h"
#include "accounting/chart/GravacaoConta.h"
#include "accounting/chart/frmTabCTBPla.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::accounting {

// Registers the form under its name during static initialisation, so code that opens windows by
// name needs no reference to this class.
static const ui::RegisterForm<frmTabCTBPlaDet> registerFrmTabCTBPlaDet("frmTabCTBPlaDet");

namespace {

// The same names serve the registry lookup that enables the buttons and the call that opens the
// windows, so both must agree.
const QString JanelaEquivalencia = "frmTabCTBPlaEqu";
const QString JanelaRateio = "frmTabCTBPlaRat";

// The nome values are the link to the members bound in the constructor, accents included:
// txtCódigoConta has one and txtCodigoAlterna has none. A name changed here must change in that
// binding too.
const QList<ui::Campo> FormularioConta = {
    {.nome = "txtCódigoConta", .rotulo = "Código", .largura = 10, .dica = "Código da Conta. F2 - Consulta Contas", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblCódigoConta"},
    {.nome = "txtDescriçãoConta", .rotulo = "Descrição", .largura = 50, .dica = "Descrição da Conta (até 50 caracteres)", .colunas = 3},
    {.nome = "cboGrau", .rotulo = "Grau", .largura = 1, .dica = "Informe o grau da Conta", .tipo = ui::TipoCampo::Combo},
    {.nome = "txtCódigoReduzido", .rotulo = "Código Reduzido", .largura = 6, .dica = "Informe o Cód. Reduzido da Conta, <Enter> para Seq. Automático. F2 - Consulta Contas"},
    {.nome = "txtCodigoAlterna", .rotulo = "Código Alternativo", .largura = 20, .dica = "Código alternativo para a Conta Contábil. F2 - Consulta Códigos alternativos", .colunas = 2},
    {.nome = "txtContaResultado", .rotulo = "Conta de Resultado", .largura = 10, .dica = "Informe o Código da Conta Contábil de Resultado para Fechamento Anual. F2 - Consulta Contas"},
    {.nome = "CmbGrupo", .rotulo = "Classificação", .largura = 10, .dica = "Escolha o Grupo de Classificação da Conta.", .tipo = ui::TipoCampo::Combo},
    {.nome = "txtInicial", .rotulo = "Ult. Atualização", .largura = 8, .dica = "Informe a data de ultima atualização, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
};

// Writes the flag form used by the table. mostraConta does the reverse and takes any value other
// than "S" as unchecked.
QString marca(const QCheckBox* c) { return c->isChecked() ? "S" : "N"; }

} // namespace

frmTabCTBPlaDet::frmTabCTBPlaDet(QWidget* parent) : ui::FrmCadastro(parent) {
    setObjectName("frmTabCTBPlaDet");
    // The plan register that opened it waits, disabled, until it closes.
    new ui::Satelite(this, parent);
    // The key is a lambda, so it is taken from the fields when asked for, not when the form is
    // built. Its three values follow the order of chaves, which is also the order of the
    // placeholders in mostraAtual.
    defineRegistro({.tabela = "PLANODETALHE",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOCONTA"},
                    .chave = [this] {
                        return db::Params{sessao().EmpresaCodigo, plano(), PreencheChave(txtCodigoConta->text(), 10)};
                    }});
    auto* lay = new QGridLayout(this);
    int linha = 0;
    lay->addWidget(new QLabel(QString::fromUtf8("Dados do Plano de Conta "), this), linha, 0);
    // A read-only field rather than a label: the account picker reads the plan from it.
    txtCodigoPlano = static_cast<QLineEdit*>(
        ui::CriaCampo(this, {.nome = "txtCódigoPlano", .rotulo = nullptr, .largura = 3, .tipo = ui::TipoCampo::Leitura}));
    txtCodigoPlano->setFrame(false);
    lay->addWidget(txtCodigoPlano, linha, 1);
    txtDescricaoPlano = new ui::RotuloValor(this);
    txtDescricaoPlano->setObjectName(QString::fromUtf8("txtDescriçãoPlano"));
    lay->addWidget(txtDescricaoPlano, linha, 2);
    txtMoedaPlano = new ui::RotuloValor(this);
    txtMoedaPlano->setObjectName("txtMoedaPlano");
    lay->addWidget(txtMoedaPlano, linha, 3);
    // The field builder returns the row it reached, and the group boxes and buttons below continue
    // from there.
    const ui::CamposMontados mc = ui::MontaCampos(this, lay, linha + 1, FormularioConta);
    linha = mc.linha;
    // Pairs each member with its object name from the table above; a pair out of step would leave
    // a member pointing at the wrong widget.
    ui::Liga(mc, &txtCodigoConta, "txtCódigoConta", &lblCodigoConta, "lblCódigoConta",
             &txtDescricaoConta, "txtDescriçãoConta", &cboGrau, "cboGrau", &txtCodigoReduzido, "txtCódigoReduzido",
             &txtCodigoAlterna, "txtCodigoAlterna", &txtContaResultado, "txtContaResultado", &CmbGrupo, "CmbGrupo",
             &txtInicial, "txtInicial");
    cboGrau->addItems({"1", "2", "3", "4", "5"});
    CmbGrupo->addItems({"Ativo", "Despesa", "Outro", "Passivo", "Passivo PL", "Receita"});
    // Adding items makes the first one current, so without this an untouched form would already
    // hold grade "1" and group "Ativo".
    for (QComboBox* c : {cboGrau, CmbGrupo}) c->setCurrentIndex(-1);

    // Captures linha by reference, so the four boxes land side by side in whatever row it holds at
    // the time of the call.
    auto quadro = [&](const char* titulo, int coluna) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        new QVBoxLayout(g);
        lay->addWidget(g, linha, coluna);
        return g;
    };
    // Radio buttons exclude each other within one parent. Making the group box the parent lets the
    // sign and the monetary standard be chosen independently.
    auto opcao = [&](QGroupBox* g, const char* nome, const char* texto, const char* dica) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), g);
        r->setObjectName(QString::fromUtf8(nome));
        g->layout()->addWidget(r);
        setDica(r, QString::fromUtf8(dica));
        return r;
    };
    auto caixa = [&](QWidget* dono, const char* nome, const char* texto, const char* dica) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), dono);
        c->setObjectName(QString::fromUtf8(nome));
        dono->layout()->addWidget(c);
        setDica(c, QString::fromUtf8(dica));
        return c;
    };
    const char* dicaSinal = "Informe o Sinal padrão para a Conta";
    const char* dicaPadrao = "Informe o Padrão de conversão monetária da conta";
    QGroupBox* sinal = quadro("Sinal Padrão", 0);
    optCredor = opcao(sinal, "optSinal(1)", "Credor", dicaSinal);
    optDevedor = opcao(sinal, "optSinal(2)", "Devedor", dicaSinal);
    optIndefinido = opcao(sinal, "optSinal(3)", "Indefinido", dicaSinal);
    QGroupBox* padrao = quadro("Padrão Monetário", 1);
    optHistorico = opcao(padrao, "optPadrãoMonetário(1)", "Valor Histórico", dicaPadrao);
    optPresente = opcao(padrao, "optPadrãoMonetário(2)", "Valor Presente", dicaPadrao);
    QGroupBox* atributos = quadro("Atributos", 2);
    ChkResultado = caixa(atributos, "ChkResultado", "Resultado", "Selecione se a conta for de resultado");
    chkEncerramento = caixa(atributos, "chkEncerramento", "Encerramento", "Selecione se a conta for de Encerramento");
    ChkIRRF = caixa(atributos, "ChkIRRF", "IR", "Selecione se o valor da conta incide sobre o Imposto de Renda");
    ChkAplicacao = caixa(atributos, "ChkAplicacao", "Aplicação",
                         "Selecione se o lançamento para esta Conta exige Aplicação");
    ChkCentroCusto = caixa(atributos, "ChkCentroCusto", "Centro Contábil",
                           "Selecione se o lançamento para esta Conta exige Centro Contábil");
    QGroupBox* status = quadro("Status", 3);
    ChkInativa = caixa(status, "ChkInativa", "Inativa", "Selecione para bloquear lançamentos para esta Conta.");
    ++linha;

    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir uma nova Conta no cadastro",
                        .dicaAlterar = "Alterar os dados de uma Conta no cadastro",
                        .dicaExcluir = "Excluir os dados de uma Conta do cadastro",
                        .porLinha = 5});
    // Navigation walks the accounts of this plan only.
    ui::BarraBotoes botao(this, lay, linha, true);
    cmdEquivalencia = botao("cmdEquivalência", "&Conta  Equiv.",
                            "Atualizar equivalência desta conta para outros planos de Conta", 0);
    cmdRateio = botao("cmdRateio", "Cta de &Rateio", "Atualizar informações de rateio de valor para esta Conta.", 1);
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", 2);
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", 3);
    criaComentario(lay, linha + 1, 5);

    // Both directions share one method; the flag is true for the next account and false for the
    // previous one.
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navegaConta(false); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navegaConta(true); });
    connect(cmdEquivalencia, &QPushButton::clicked, this, [this] { abreSatelite(JanelaEquivalencia); });
    connect(cmdRateio, &QPushButton::clicked, this, [this] { abreSatelite(JanelaRateio); });

    // Enter moves through the fields in the register's order, each check first.
    aoEnter(txtCodigoConta, [this] { return verificaCodigo(); });
    aoEnter(txtDescricaoConta, [this] { return avanca(cboGrau); });
    aoEnter(cboGrau, [this] { return avanca(txtCodigoReduzido); });
    aoEnter(txtCodigoReduzido, [this] { return verificaReduzido(); });
    aoEnter(txtCodigoAlterna, [this] { return avanca(txtContaResultado); });
    aoEnter(txtContaResultado, [this] { return verificaResultado(); });
    // The target is worked out when Enter is pressed, so the focus lands on the sign chosen at
    // that moment. Landing on a fixed button would make the user move back to the checked one.
    aoEnter(CmbGrupo, [this] { return avanca(sinalEscolhido()); });
    for (QRadioButton* r : {optCredor, optDevedor, optIndefinido})
        aoEnter(r, [this] { return avanca(padraoEscolhido()); });
    for (QRadioButton* r : {optHistorico, optPresente}) aoEnter(r, [this] { return avanca(ChkResultado); });
    const QList<QCheckBox*> caixas = {ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto};
    // Chains the boxes in list order: ChkResultado leads to chkEncerramento and so on, while
    // ChkCentroCusto, at index 4, has no successor and leads to the buttons.
    for (int i = 0; i < int(caixas.size()); ++i) {
        QCheckBox* proxima = i + 1 < int(caixas.size()) ? caixas[i + 1] : nullptr;
        auto segue = [this, proxima] {
            // Without an accepted code the attributes belong to no account, so the focus returns
            // to the code.
            if (!codigoAceito()) return avanca(txtCodigoConta);
            if (proxima) return avanca(proxima);
            vaiParaBotao();
            return true;
        };
        aoEnter(caixas[i], segue);
        // Qt emits clicked for user action but not for setChecked, so filling the boxes from a
        // record does not move the focus.
        connect(caixas[i], &QCheckBox::clicked, this, segue);
    }
    // The two branches have different widget types; the cast gives the conditional a common one.
    auto paraSinal = [this] { return avanca(codigoAceito() ? static_cast<QWidget*>(sinalEscolhido()) : txtCodigoConta); };
    aoEnter(ChkInativa, paraSinal);
    connect(ChkInativa, &QCheckBox::clicked, this, paraSinal);
    connect(CmbGrupo, &QComboBox::activated, this, [this] { avanca(sinalEscolhido()); });
    aoEnter(txtInicial, [this] { return verificaData(); });

    for (QLineEdit* e : {txtCodigoConta, txtCodigoReduzido, txtContaResultado})
        aoF2(e, [e] { ui::AbrePicker(e, "frmBuscaCC"); });
    // Lists the distinct alternative codes of the plan's accounts whose grade is not 5. The blank
    // second column fills the picker's name column, and the plan is read when F2 is pressed.
    aoF2(txtCodigoAlterna, [this] {
        ui::AbrePicker(txtCodigoAlterna, "frmGridAll", "Selecione um Codigo alternativo",
                       "SELECT DISTINCT CODIGOALTERNA AS Codigo, ' ' AS Nome FROM PLANODETALHE WHERE CODIGOEMP = ? "
                       "AND CODIGOPLANO = ? AND GRAU <> '5' ORDER BY CODIGOALTERNA",
                       {sessao().EmpresaCodigo, plano()});
    });
    aoF2(txtInicial, [this] { ui::EscolheData(txtInicial); });
    // This signal covers the whole application, so focoMudou also hears of widgets in other
    // windows and has to compare pointers before acting.
    connect(qApp, &QApplication::focusChanged, this, &frmTabCTBPlaDet::focoMudou);

    setWindowTitle(ui::LegendaJanela(QString::fromUtf8("Cadastro de Planos de Contas, Conta Contábil")));
    // Starts both radio groups with a choice, as limpa does, and keeps the record buttons off
    // until a code is accepted.
    optIndefinido->setChecked(true);
    optHistorico->setChecked(true);
    desabilitaConta();
}

// Brings the plan to its key width of 3, so comparisons and queries use one form whatever the
// field shows.
QString frmTabCTBPlaDet::plano() const { return PreencheChave(txtCodigoPlano->text(), 3); }

// The label colour is the stored state, not decoration: verificaCodigo paints it red, and limpa or
// a return to the code field undoes it. Restyling this label would break the checkbox and
// ChkInativa navigation.
bool frmTabCTBPlaDet::codigoAceito() const { return ui::CorTexto(lblCodigoConta) == QColor(Qt::red); }

// Falls back to Indefinido, so callers always get a widget to focus.
QRadioButton* frmTabCTBPlaDet::sinalEscolhido() const {
    return optCredor->isChecked() ? optCredor : optDevedor->isChecked() ? optDevedor
                                                                        : optIndefinido;
}

QRadioButton* frmTabCTBPlaDet::padraoEscolhido() const { return optPresente->isChecked() ? optPresente : optHistorico; }

// Returns true so that a check can end with it, moving the focus and reporting success in one
// statement.
bool frmTabCTBPlaDet::avanca(QWidget* proximo) {
    proximo->setFocus();
    return true;
}

// The order matters: a new code leaves cmdIncluir enabled, an existing one leaves cmdAlterar, and
// cmdFim is the fallback when neither is available.
void frmTabCTBPlaDet::vaiParaBotao() { ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); }

// The window is activated first because in Qt a widget gets keyboard focus only once its window is
// active.
void frmTabCTBPlaDet::focaCodigo() {
    activateWindow();
    txtCodigoConta->setFocus();
}

// Must run before any field check. Replacing estrutura_ drops what it held about an account of the
// previous plan, so a code has to be checked again after the plan changes.
void frmTabCTBPlaDet::definePlano(frmTabCTBPla* registro, const QString& plano, const QString& descricao,
                                  const QString& moeda) {
    registro_ = registro;
    txtCodigoPlano->setText(plano);
    txtDescricaoPlano->setText(descricao);
    txtMoedaPlano->setText(moeda);
    estrutura_ = EstruturaConta(PreencheChave(plano, 3));
}

// Empties just the identifying fields; the sign, flags, group and date stay as shown, which lets a
// similar account be entered next. Use limpa to reset those flags and the date.
void frmTabCTBPlaDet::contaNova() {
    txtCodigoConta->clear();
    txtCodigoReduzido->clear();
    cboGrau->setEditText(QString());
    txtDescricaoConta->clear();
}

// Fills the form from a PLANODETALHE row, whether it comes from the code check, from navigation or
// from a reread. It does not enable buttons or accept the code; that is left to verificaCodigo.
void frmTabCTBPlaDet::mostraConta(const db::Recordset& rs) {
    auto texto = [&](const char* coluna) { return rs[coluna].toString(); };
    auto sim = [&](const char* coluna) { return texto(coluna) == "S"; };
    txtCodigoConta->setText(texto("CODIGOCONTA"));
    txtDescricaoConta->setText(texto("DESCRICAO"));
    // Sets the combo's text without moving its current index, which is why the rest of the form
    // reads currentText and not the index.
    cboGrau->setEditText(texto("GRAU"));
    txtCodigoReduzido->setText(texto("CODIGOREDUZIDO"));
    txtCodigoAlterna->setText(texto("CODIGOALTERNA"));
    txtContaResultado->setText(texto("CONTARESULTADO"));
    CmbGrupo->setEditText(texto("GRUPO"));
    ChkInativa->setChecked(sim("INATIVA"));
    ChkResultado->setChecked(sim("RESULTADO"));
    chkEncerramento->setChecked(sim("ENCERRAMENTO"));
    ChkIRRF->setChecked(sim("INCIDEIRRF"));
    ChkAplicacao->setChecked(sim("EXIGEAPLICACAO"));
    ChkCentroCusto->setChecked(sim("EXIGECCUSTO"));
    // Any sign other than C or D shows as Indefinido, which valores would write back as "I".
    // Likewise any monetary standard other than H shows as present value and would be written as
    // "P".
    const QString s = texto("SINAL");
    (s == "C" ? optCredor : s == "D" ? optDevedor
                                     : optIndefinido)
        ->setChecked(true);
    (texto("PADMONETARIO") == "H" ? optHistorico : optPresente)->setChecked(true);
    const QDate d = rs["DATAATUAL"].toDate();
    txtInicial->setText(ui::DataDigitos(d));
    guardaCarregada();
}

// Navigation and closing stay available. An accepted code is what turns these buttons on again.
void frmTabCTBPlaDet::desabilitaConta() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdEquivalencia, cmdRateio}) b->setEnabled(false);
}

// Tidies a field when the focus leaves it and withdraws the accepted code when the focus returns
// to it. Either pointer can be null when the focus enters or leaves the application; the
// comparisons then simply fail.
void frmTabCTBPlaDet::focoMudou(QWidget* antes, QWidget* agora) {
    if (antes == txtDescricaoConta || antes == txtCodigoAlterna) {
        auto* e = static_cast<QLineEdit*>(antes);
        e->setText(SemAspas(e->text()));
    } else if (antes == txtInicial) {
        QString t = ui::DigitosCampo(txtInicial);
        txtInicial->setText(ExpandeAnoData(t));
    }
    // Once the user is back in the code field the text may change, so the earlier acceptance no
    // longer holds. This also means that focusing the code after a save turns the record buttons
    // off.
    if (agora == txtCodigoConta) {
        desabilitaConta();
        ui::DefineCorTexto(lblCodigoConta, palette().color(QPalette::WindowText));
    }
}

// For failed reads in mostraAtual and navegaConta. It acts on the main window, whereas
// atualizaArvore closes just this form when it fails.
void frmTabCTBPlaDet::falhaFatal(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

// Looks the code up and sets the form for one of two cases. A refusal puts the focus back on the
// code; an error returns false without touching the focus.
bool frmTabCTBPlaDet::verificaCodigo() {
    const Verificacao v = estrutura_.ValidaCodigoConta(txtCodigoConta->text());
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) txtCodigoConta->setFocus();
        return false;
    }
    // Shows the code as the check left it, so that later reads of the field use the same text that
    // was looked up.
    txtCodigoConta->setText(estrutura_.codigo());
    if (estrutura_.existe()) {
        mostraConta(estrutura_.conta());
        // Exactly one of cmdIncluir and cmdAlterar ends up enabled. The later checks receive these
        // two states as their insertion and alteration flags.
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        // Grade 5 marks the analytic accounts, the ones that can have equivalences and
        // apportionment. The buttons also stay off when the target window is not registered.
        const bool analitica = cboGrau->currentText().trimmed() == "5";
        cmdEquivalencia->setEnabled(analitica && ui::FormRegistry::has(JanelaEquivalencia));
        cmdRateio->setEnabled(analitica && ui::FormRegistry::has(JanelaRateio));
    } else {
        // A new account takes just the date from here; the other fields keep what was on the
        // screen.
        txtInicial->setText(estrutura_.dataServidor());
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        cmdEquivalencia->setEnabled(false);
        cmdRateio->setEnabled(false);
    }
    // Painted before the focus moves on. Sending the focus to the code field after this would undo
    // the acceptance through focoMudou.
    ui::DefineCorTexto(lblCodigoConta, Qt::red);
    return avanca(txtDescricaoConta);
}

// The check receives r and may replace it, so even a refusal writes a non-empty r back: the user
// then sees the code it proposes. An empty r leaves the typed text alone.
bool frmTabCTBPlaDet::verificaReduzido() {
    QString r = txtCodigoReduzido->text();
    const Verificacao v = estrutura_.ValidaCodigoReduzido(r, cmdIncluir->isEnabled(), cmdAlterar->isEnabled());
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) {
            if (!r.isEmpty()) txtCodigoReduzido->setText(r);
            txtCodigoReduzido->setFocus();
        }
        return false;
    }
    txtCodigoReduzido->setText(r);
    return avanca(txtCodigoAlterna);
}

bool frmTabCTBPlaDet::verificaResultado() {
    QString c = txtContaResultado->text();
    const Verificacao v = estrutura_.ValidaContaResultado(c);
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) txtContaResultado->setFocus();
        return false;
    }
    txtContaResultado->setText(c);
    return avanca(CmbGrupo);
}

// An error closes this form, while a refusal just returns the focus to the date. On success the
// focus goes to the first usable button, which ends the Enter chain.
bool frmTabCTBPlaDet::verificaData() {
    QString d = ui::DigitosCampo(txtInicial);
    const Verificacao v = estrutura_.ValidaData(d, cboGrau->currentText(), cmdIncluir->isEnabled());
    if (v == Verificacao::Erro) {
        close();
        return false;
    }
    if (v == Verificacao::Recusado) {
        txtInicial->setFocus();
        return false;
    }
    txtInicial->setText(d);
    vaiParaBotao();
    return true;
}

// Mixes two sources: the texts come from c, already normalised by valida, while the sign, monetary
// standard and flags are read from the widgets at the time of the call.
ContaPlano frmTabCTBPlaDet::valores(const CamposConta& c) const {
    ContaPlano p;
    p.plano = plano();
    p.codigo = c.codigo;
    p.descricao = c.descricao;
    p.sinal = optCredor->isChecked() ? "C" : optDevedor->isChecked() ? "D"
                                                                     : "I";
    p.grau = c.grau.trimmed();
    p.padMonetario = optHistorico->isChecked() ? "H" : "P";
    p.encerramento = marca(chkEncerramento);
    p.reduzido = c.reduzido;
    p.resultado = marca(ChkResultado);
    p.incideIrrf = marca(ChkIRRF);
    p.exigeAplicacao = marca(ChkAplicacao);
    p.exigeCCusto = marca(ChkCentroCusto);
    p.contaResultado = c.contaResultado;
    p.inativa = marca(ChkInativa);
    p.grupo = c.grupo;
    p.alterna = c.alterna;
    // The date must arrive as eight digits, day first: "05032024" becomes 5 March 2024. Text that
    // does not fit the pattern yields a null QDate.
    p.data = QDate::fromString(c.data, "ddMMyyyy");
    return p;
}

// Repeats the field checks in one pass, since a button can be pressed without going through the
// fields with Enter. On failure it focuses the field at fault; on success it leaves the result in
// campos_ for escreve.
bool frmTabCTBPlaDet::valida() {
    // Initialised by position with eight strings, so two swapped values would still compile. The
    // order has to follow the members of CamposConta.
    CamposConta c{txtCodigoConta->text(), txtDescricaoConta->text(), cboGrau->currentText(),
                  txtCodigoReduzido->text(), txtCodigoAlterna->text(), txtContaResultado->text(),
                  CmbGrupo->currentText(), ui::DigitosCampo(txtInicial)};
    bool erro = false;
    const EstruturaConta::Campo falhou =
        estrutura_.ValidacaoCompleta(c, cmdIncluir->isEnabled(), cmdAlterar->isEnabled(), &erro);
    if (falhou != EstruturaConta::Campo::Nenhum) {
        if (erro) {
            // The date counts close this window; the other checks closed the program.
            if (falhou == EstruturaConta::Campo::Data) close();
            return false;
        }
        // The code field is the default target, used when the failing field has no case of its own
        // below.
        QWidget* campo = txtCodigoConta;
        switch (falhou) {
        case EstruturaConta::Campo::Descricao: campo = txtDescricaoConta; break;
        case EstruturaConta::Campo::Grau: campo = cboGrau; break;
        case EstruturaConta::Campo::Reduzido:
            campo = txtCodigoReduzido;
            // The next free code when the proposed one was taken meanwhile.
            if (!c.reduzido.isEmpty()) txtCodigoReduzido->setText(c.reduzido);
            break;
        case EstruturaConta::Campo::ContaResultado: campo = txtContaResultado; break;
        case EstruturaConta::Campo::Grupo: campo = CmbGrupo; break;
        case EstruturaConta::Campo::Data: campo = txtInicial; break;
        default: break;
        }
        campo->setFocus();
        return false;
    }
    // Puts the normalised texts back on the screen, so what the user sees matches what is written.
    txtCodigoConta->setText(c.codigo);
    txtDescricaoConta->setText(c.descricao);
    txtCodigoReduzido->setText(c.reduzido);
    txtCodigoAlterna->setText(c.alterna);
    txtContaResultado->setText(c.contaResultado);
    txtInicial->setText(c.data);
    // Reached only when every check passed, so a failed validation leaves the previous campos_
    // untouched.
    campos_ = c;
    return true;
}

// Has to run after valida, which reads cmdIncluir and cmdAlterar to tell an insertion from an
// alteration; disabling them earlier would change the checks applied.
void frmTabCTBPlaDet::preparaGravacao(ui::Operacao op) {
    if (op == ui::Operacao::Inclusao) cmdIncluir->setEnabled(false);
    else if (op == ui::Operacao::Alteracao) desabilitaConta();
}

// Carries out the write and records in reduzidoEmUso_ and exclusao_ how it ended, because a
// refusal returns normally, without an exception. aposGravar reads both.
void frmTabCTBPlaDet::escreve(ui::Operacao op) {
    reduzidoEmUso_ = false;
    if (op == ui::Operacao::Inclusao) {
        const ContaPlano conta = valores(campos_);
        // Only a duplicate key caused by the reduced code is handled here. Other database errors,
        // including a duplicate account code, go on to the caller.
        try {
            GravacaoConta::insere(conta, estrutura_.elevaSubContas());
        } catch (const db::DbError& e) {
            // The reduced code was stored meanwhile for another account (a
            // code taken by another station is the frame's to report).
            if (e.number() != db::ErrDuplicateKey || !GravacaoConta::reduzidoEmUso(conta)) throw;
            // Nothing was stored, yet this path returns normally, so the flag is what tells
            // aposGravar about it. If no other code can be proposed, the field keeps the rejected
            // one.
            reduzidoEmUso_ = true;
            const QString proximo = estrutura_.PropoeOutroReduzido();
            if (!proximo.isEmpty()) txtCodigoReduzido->setText(proximo);
        }
        return;
    }
    if (op == ui::Operacao::Alteracao) {
        GravacaoConta::altera(valores(campos_), estrutura_.elevaSubContas());
        return;
    }
    // Starts from the refused state, so the early returns below need not set it and an exception
    // cannot leave an earlier result behind.
    exclusao_ = Exclusao::Recusada;
    const QString codigo = PreencheChave(txtCodigoConta->text(), 10);
    if (GravacaoConta::temNivelInferior(plano(), codigo)) {
        ui::Aviso(QString::fromUtf8("Conta com nível inferior. Não pode ser excluida "), nullptr);
        return;
    }
    // Without a current plan the use count cannot be made, so the deletion stops and still counts
    // as refused.
    const Descricao atual = Mostrado(ObtemPlanoAtual());
    if (!atual) return;
    // Set before counting, and changed to Excluida only after exclui returns. A failure in either
    // call therefore never looks like a completed deletion.
    exclusao_ = Exclusao::Usada;
    // The last argument tells the count whether this plan is the current one; both sides are
    // compared at width 3.
    if (GravacaoConta::usos(plano(), codigo, PreencheChave(*atual, 3) == plano()) > 0) {
        ui::Aviso(QString::fromUtf8("Conta não pode ser excluida, há registros associados a ela"), nullptr);
        return;
    }
    GravacaoConta::exclui(plano(), codigo);
    exclusao_ = Exclusao::Excluida;
}

// Must look at the outcome flags as well as gravou, since a write refused inside escreve raises no
// error.
void frmTabCTBPlaDet::aposGravar(ui::Operacao op, bool gravou) {
    if (reduzidoEmUso_) {
        reduzidoEmUso_ = false;
        // preparaGravacao had turned the button off. It is enabled again and the focus goes to the
        // reduced code, not to the account code, which would withdraw the acceptance and force a
        // new lookup before retrying.
        cmdIncluir->setEnabled(true);
        txtCodigoReduzido->setFocus();
        return;
    }
    if (op != ui::Operacao::Exclusao) {
        // The tree is updated before the focus moves, and only after a successful write.
        if (gravou) atualizaArvore(false);
        txtCodigoConta->setFocus();
        return;
    }
    // An account with sub-accounts stays on the screen; any other outcome clears it.
    if (gravou && exclusao_ == Exclusao::Recusada) {
        txtCodigoConta->setFocus();
        return;
    }
    // Comes before limpa because atualizaArvore reads the code and grade from the fields that
    // limpa empties.
    if (gravou && exclusao_ == Exclusao::Excluida) atualizaArvore(true);
    limpa();
}

// Reads the shown account again by its key. If the row no longer exists, the screen stays as it
// is.
void frmTabCTBPlaDet::mostraAtual() {
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ?", chave());
        if (!rs.eof()) mostraConta(rs);
    } catch (const std::exception& e) {
        falhaFatal(e);
    }
}

void frmTabCTBPlaDet::limpa() {
    desabilitaConta();
    txtCodigoConta->clear();
    txtDescricaoConta->clear();
    cboGrau->setEditText(QString());
    txtCodigoAlterna->clear();
    txtContaResultado->clear();
    // The neutral reduced code is six zeros, matching the field's width of 6, and not an empty
    // text.
    txtCodigoReduzido->setText("000000");
    for (QCheckBox* c : {ChkInativa, ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto})
        c->setChecked(false);
    optIndefinido->setChecked(true);
    optHistorico->setChecked(true);
    txtInicial->setText(ui::DataDigitos(ui::HojeServidor()));
    // Done explicitly, because focusing the code field below raises no focus change when it
    // already has the focus, and focoMudou would then not reset the colour.
    ui::DefineCorTexto(lblCodigoConta, palette().color(QPalette::WindowText));
    esqueceCarregada();
    txtCodigoConta->setFocus();
}

// Shows the neighbouring account in code order and wraps at the ends. The account is only
// displayed: Enter on its code is still needed before it can be altered or deleted.
void frmTabCTBPlaDet::navegaConta(bool proximo) {
    const QString codigo = ui::CodigoDoCampo<codigo::Conta>(txtCodigoConta).texto();
    // The comparison and the sort turn together, so the first row is the nearest neighbour: "> ?"
    // ascending for the next, "< ?" with DESC for the previous. Only these fixed fragments are put
    // into the text; the values stay parameters.
    const QString sql = QString("SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                "AND CODIGOCONTA %1 ? ORDER BY CODIGOCONTA %2")
                            .arg(proximo ? ">" : "<", proximo ? "" : "DESC");
    try {
        // On the last account, next finds no row, and the query runs again from ten spaces, which
        // sort before the codes, giving the first account. Previous on the first account restarts
        // from ten characters 127 and gives the last one. An empty plan yields nothing both times,
        // and the screen does not change.
        db::Recordset rs = banco().snapshot(sql, {sessao().EmpresaCodigo, plano(), codigo});
        // Start again from the other end.
        if (rs.eof())
            rs = banco().snapshot(sql, {sessao().EmpresaCodigo, plano(),
                                        proximo ? QString(10, ' ') : QString(10, QChar(127))});
        if (!rs.eof()) mostraConta(rs);
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    txtCodigoConta->setFocus();
    // Called directly as well, since focoMudou does not run when the code field already had the
    // focus.
    desabilitaConta();
}

// Brings the register's tree in line with a write already made, reading the account from the
// fields, which must still hold it.
void frmTabCTBPlaDet::atualizaArvore(bool excluida) {
    // Uses the register given to definePlano or, if that is gone, the one currently open. With
    // neither, there is no tree to update.
    frmTabCTBPla* registro = registro_ ? registro_.data() : frmTabCTBPla::aberto();
    if (!registro) return;
    try {
        // The saved account's node changes in place; the whole plan is read again
        // only when the tree cannot tell where it goes.
        ArvorePlano* arvore = registro->arvore();
        const QString codigo = txtCodigoConta->text();
        // The plan comparison comes first: if the register now shows another plan, the && skips
        // the change in place and feito is false, so the register's own plan is loaded again.
        const bool feito = registro->plano() == plano() &&
                           (excluida ? arvore->retiraConta(plano(), codigo)
                                     : arvore->gravaConta(plano(), codigo, txtDescricaoConta->text(),
                                                          cboGrau->currentText()));
        if (!feito) arvore->carrega(registro->plano());
        arvore->mostraConta(codigo, cboGrau->currentText());
    } catch (const std::exception& e) {
        // An exception may leave the wait cursor set; Qt ignores this call when there is none. The
        // write is already done by now, so only the form closes.
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        close();
    }
}

// Opens a dependent window; only the apportionment one is given the account here. Its fields are
// found by object name and filled through the text property, so this code needs no knowledge of
// that class, and a field that is not found is skipped.
void frmTabCTBPlaDet::abreSatelite(const QString& nome) {
    QWidget* w = ui::Satelite::abre(nome, this);
    if (!w) return;
    if (nome == JanelaRateio) {
        if (QObject* o = w->findChild<QObject*>("txtContaOrigem"))
            o->setProperty("text", PreencheChave(txtCodigoConta->text(), 10));
        if (QObject* o = w->findChild<QObject*>("txtDescContaOrigem"))
            o->setProperty("text", PreencheChave(txtDescricaoConta->text(), 50));
    }
}

} // namespace zeko::accounting
