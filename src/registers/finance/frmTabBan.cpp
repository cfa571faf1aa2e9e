// "Cadastro de Bancos": the bank part and the frame of its tabs.
#include "registers/finance/frmTabBan.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Moedas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/RegrasBanco.h"
#include "common/ui/Copiador.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const char* const MsgValorInvalido = "Valor invalido. Verifique e corrija";
const Money MaiorPercentual = Money::fromUnits(999999999); // NUMERIC(7,2): 99999,99

// The tabs in their order.
const char* const Abas[] = {"Agências",
                            "Contas",
                            "Cart.Cobrança/Forma Pag.",
                            "Espécies de Documentos",
                            "Instruções de Cobrança",
                            "Ocorrências de Remessa",
                            "Ocorrências de Retorno",
                            "Motivos de Rejeição",
                            "Motivos de Ocorrência",
                            "Tipos de Pagamentos"};

// An amount as typed ("1.234,56"), or no value.
std::optional<Money> Valor(const QLineEdit* campo) { return Money::parseBr(campo->text().trimmed()); }

// Both a null column and a value that cannot be converted to an amount become "0". The text feeds
// fields that are parsed again later, so it has to stay a readable number.
QString TextoValor(const db::Value& v) {
    try {
        return v.isNull() ? QString("0") : v.toMoney().toBr(2, false);
    } catch (const std::exception&) {
        return "0";
    }
}

} // namespace

// ---- a register on a tab ----

PastaBanco::PastaBanco(frmTabBan* ban, const char* nome) : FrmCadastro(ban), ban_(ban) {
    // The object name tells the tabs apart, while the help code below is the same one the bank
    // window uses. The layout starts empty, and campoServico is one of the helpers that fill it.
    setObjectName(u(nome));
    // Its hints go to the bank window's comment line.
    setProperty("zekoForm", false);
    setCodigoAjuda("1131");
    lay_ = new QGridLayout(this);
    lay_->setContentsMargins(4, 4, 4, 4);
}

// The actions go off through the virtual desabilitaAcoes, so a tab that adds buttons of its own
// there has them switched off here too. The pointers are tested because a tab need not have every
// button.
void PastaBanco::desabilitaTudo() {
    desabilitaAcoes();
    for (QPushButton* b : {cmdLimpar, cmdAnterior, cmdProximo, cmdFim})
        if (b) b->setEnabled(false);
}

void PastaBanco::desabilitaAcoes() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir})
        if (b) b->setEnabled(false);
}

namespace {
// An empty key part is compared as the empty text: a null one would be bound as
// NULL, and nothing compares with NULL.
db::Params Textos(db::Params p) {
    // Only null strings are replaced; numbers and texts with content pass as they are. The list is
    // taken by value, so the caller's parameters keep their nulls.
    for (db::Param& v : p)
        if (v.value().typeId() == QMetaType::QString && v.value().toString().isNull())
            v = db::Param(QString(""));
    return p;
}

// The row of `sql` from `de`, else from `volta` (past either end), to
// `mostra`; none runs `semLinha`. False after a failed read (the main window
// closes) or when the window closed meanwhile.
bool Caminha(QWidget* janela, const QString& sql, const db::Params& de, const db::Params& volta,
             const std::function<void()>& semLinha, const std::function<void(const db::Recordset&)>& mostra) {
    // The guard is created before anything can open a message or run a callback, so that the last
    // line can tell whether the window survived. After a false result the caller must not touch
    // its members.
    GuardaJanela guarda(janela);
    try {
        db::Recordset rs = banco().snapshot(sql, Textos(de));
        // The second read runs only when the first finds nothing, and that is what makes the walk
        // circular. If `volta` finds nothing either, the query has no row to show and `semLinha`
        // decides what the screen displays.
        if (rs.eof()) rs = banco().snapshot(sql, Textos(volta));
        if (rs.eof()) semLinha();
        else mostra(rs);
    } catch (const std::exception& e) {
        // The error is shown before the main window is unloaded; the other order would leave the
        // message without its window.
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return false;
    }
    return !guarda.fechada();
}
} // namespace

void PastaBanco::caminha(const QString& sql, const db::Params& de, const db::Params& volta,
                         const std::function<void()>& semLinha, QWidget* foco) {
    // mostraLinha runs inside mostraCarregada, so the row is filled in under the frame's handling
    // of a loaded row and not as if it had been typed. A false result leaves at once, since this
    // tab may no longer exist.
    if (!Caminha(this, sql, de, volta, semLinha,
                 [this](const db::Recordset& rs) { mostraCarregada([&] { mostraLinha(rs); }); }))
        return;
    // Walking only displays a row; its key has not been through the tab's own check. The three
    // write actions therefore go off, and the focus returns to the field the caller names.
    desabilitaAcoes();
    foco->setFocus();
}

// Choosing a tab does not enable Incluir, Alterar or Excluir. Those stay as they were, because
// entering a tab says nothing about which key is typed in it.
void PastaBanco::entrouNaPasta() {
    for (QPushButton* b : {cmdLimpar, cmdAnterior, cmdProximo, cmdFim})
        if (b) b->setEnabled(true);
}

QComboBox* PastaBanco::campoServico(int& linha, const char* nome, const QStringList& itens) {
    const ui::CamposMontados s = ui::MontaCampos(
        this, lay_, linha, {{.nome = nome, .rotulo = "Tipo de Movimento:", .largura = 20, .dica = "Informe o Tipo de Movimento", .tipo = ui::TipoCampo::Combo}});
    QComboBox* cbo = s.lista(nome);
    cbo->addItems(itens);
    // Qt selects the first entry when items are added to an empty combo box, so the choice is
    // removed afterwards. servicoEscolhido then sees an empty text until the user picks something.
    cbo->setCurrentIndex(-1);
    // The result of MontaCampos converts to the next row of the grid. Writing it back through the
    // reference lets the caller go on placing fields below this one.
    linha = s;
    return cbo;
}

QString PastaBanco::empresa() const { return sessao().EmpresaCodigo; }
QString PastaBanco::codBanco() const { return ban_->codigoBanco(); }
bool PastaBanco::bancoAceito() { return ban_->bancoAceito(); }
// The label's colour is the state itself: red means that the key was checked, and marcado reads it
// back. Painting one of these labels red for another reason would make the key count as checked.
void PastaBanco::marca(QLabel* rotulo) { DefineCorTexto(rotulo, Qt::red); }
void PastaBanco::desmarca(QLabel* rotulo) { DefineCorTexto(rotulo, palette().color(QPalette::ButtonText)); }
bool PastaBanco::marcado(const QLabel* rotulo) const { return CorTexto(rotulo) == QColor(Qt::red); }

void PastaBanco::aposGravar(Operacao, bool gravou) {
    // A refused or failed write leaves the tab as typed, so the user can correct it without
    // entering everything again.
    if (gravou) limpa();
}

void PastaBanco::fim() {
    // This must come before desabilita, which resets the flag ocultos_. With the flag already
    // false mostraBotoesBanco returns at once, and the bank's hidden buttons would stay hidden.
    ban_->mostraBotoesBanco();
    ban_->desabilita();
    ban_->focaCodigo();
}

void PastaBanco::mostraBotoesBanco() { ban_->mostraBotoesBanco(); }

void PastaBanco::pickersTipoPagamento(QLineEdit* operacao, QLineEdit* pagamento, std::function<bool()> semOperacoes) {
    // When `semOperacoes` is given and returns true, the list is not opened. Without it the list
    // always opens.
    aoF2(operacao, [this, semOperacoes, operacao] {
        if (semOperacoes && semOperacoes()) return;
        AbrePicker(operacao, "frmGridAll", u("Selecione um Tipo de Operação"),
                   "SELECT DISTINCT TipoOperacao AS CODIGO, Descricao AS NOME FROM TipoPagamento "
                   "WHERE CodigoEmp = ? AND CodigoBanco = ? ORDER BY 1",
                   {empresa(), codBanco()});
    });
    // The operation type is read when F2 is pressed, not when the picker is set up, so the list
    // follows what the other field holds at that moment. Both fields must live as long as the
    // connections.
    aoF2(pagamento, [this, operacao, pagamento] {
        AbrePicker(pagamento, "frmGridAll", u("Selecione um Tipo de Pagamento"),
                   "SELECT TipoPagamento AS CODIGO, Descricao AS NOME FROM TipoPagamento WHERE CodigoEmp = ? "
                   "AND CodigoBanco = ? AND TipoOperacao = ? ORDER BY 1",
                   {empresa(), codBanco(), operacao->text()});
    });
}

// The box belongs to the tab but is not placed in the layout; the caller does that. An empty hint
// sets none, and `dica` must not be null because its first character is read.
QCheckBox* PastaBanco::caixa(const char* nome, const char* texto, const char* dica) {
    auto* b = new QCheckBox(u(texto), this);
    b->setObjectName(u(nome));
    if (*dica) setDica(b, u(dica));
    return b;
}

bool PastaBanco::confirma(const QString& texto, bool padraoNao) {
    // With `padraoNao` the second button, No, is the default, so a hasty Enter does not confirm.
    // Closing the box with any answer but Yes counts as a refusal.
    return msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!"), padraoNao ? 2 : 1) ==
           MsgResult::Yes;
}

std::optional<QString> PastaBanco::servicoEscolhido(QComboBox* cbo, const QString& cobranca, const QString& pagamentos,
                                                    const QString& invalido) {
    // Only the combo's text is put in capitals. `cobranca` and `pagamentos` must therefore be
    // passed in capitals already, or they would not match. A list with nothing chosen gives an
    // empty text and ends in the `invalido` notice.
    const QString s = cbo->currentText().toUpper();
    if (s == cobranca) return QString("1");
    if (s == pagamentos) return QString("2");
    Aviso(invalido, cbo);
    return std::nullopt;
}

bool PastaBanco::leChave(const QString& sql, bool& existe, QLabel* rotulo, QWidget* proximo) {
    // This calls the frame's overload, which reads with an explicit key. No value means that the
    // read failed: `existe`, the label and the focus are then left untouched.
    const std::optional<bool> lida = leChave(sql, chave());
    if (!lida) return false;
    existe = *lida;
    // The label is marked even when no row was found. Red says that the key was checked, not that
    // it exists, because an inclusion needs a checked key that is still free.
    marca(rotulo);
    avanca(proximo);
    return true;
}

bool PastaBanco::codigoDaTabela(QLineEdit* campo, const char* tabela, QLabel* descricao, const QString& invalido,
                                const QString& ausente) {
    // The typed code takes its stored form before it is searched, so "5" is looked up as "05". The
    // padded text also goes back to the field, so that what is shown equals what was searched.
    const std::optional<QString> codigo = bancos::CodigoTabela(campo->text(), bancos::Preenchimento::Zeros, 2);
    if (!codigo) return Aviso(invalido, campo);
    campo->setText(*codigo);
    db::Recordset rs;
    try {
        // `tabela` is joined into the statement because a table name cannot be bound. It must be a
        // fixed name from the code, never typed text; the company, the bank and the code are
        // bound.
        rs = banco().snapshot(QString("SELECT Codigo, Descricao FROM ") + tabela +
                                  " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                              {empresa(), codBanco(), *codigo});
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (rs.eof()) return Aviso(ausente, campo);
    descricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    return true;
}

bool PastaBanco::alteraExistente(bool existe, QWidget* foco) {
    // Only a change needs an existing row here; the other operations pass whatever `existe` says.
    if (operacao() != Operacao::Alteracao || existe) return true;
    return Aviso(u("Registro não cadastrado, verifique e corrija"), foco);
}

// ---- the bank part ----

frmTabBan::frmTabBan(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabBan");
    setCodigoAjuda("1131");
    Ampulheta ocupado;
    setWindowTitle(LegendaJanela("Cadastro de Bancos"));
    // The key columns stand in the same order as the values that chave() returns.
    defineTabela("Banco", {"CodigoEmp", "Codigo"});
    auto* lay = new QGridLayout(this);
    auto* topo = new QGridLayout;
    lay->addLayout(topo, 0, 0);
    const CamposMontados c = MontaCampos(
        this, topo, 0,
        {{.nome = "txtCódigo", .rotulo = "Banco", .largura = 3, .dica = "Código do Banco (de 001 até 999)", .tipo = TipoCampo::Digitos, .nomeRotulo = "lblCódigo"},
         {.nome = "txtNome", .rotulo = nullptr, .largura = 30, .dica = "Nome do Banco (até 30 caracteres)", .coluna = 2, .colunas = 3},
         {.nome = "txtPercImposto", .rotulo = "%     Tarifa de Despesa de Cobrança", .largura = 8, .dica = "Informe o percentual do imposto.", .tipo = TipoCampo::Valor},
         {.nome = "txtValDespCob", .rotulo = nullptr, .largura = 15, .dica = "Informe a tarifa de despesa de cobrança por titulo.", .tipo = TipoCampo::ValorColuna, .coluna = 2},
         {.nome = "txtMoeda", .rotulo = "Moeda", .largura = 5, .dica = "Informe a sigla da moeda a ser usada pelo Banco, F2 - Consulta Moedas."}});
    // The fields are tied to the members by object name. This has to precede the connections
    // below, which use those pointers.
    Liga(c, &txtCodigo, "txtCódigo", &lblCodigo, "lblCódigo", &txtNome, "txtNome", &txtPercImposto, "txtPercImposto",
         &txtValDespCob, "txtValDespCob", &txtMoeda, "txtMoeda");
    chkCPMF = new QCheckBox(u("Imposto sobre Transações Bancarias"), this);
    chkCPMF->setObjectName("chkCPMF");
    setDica(chkCPMF, u("Marque para informar a incidencia de imposto sobre transações."));
    topo->addWidget(chkCPMF, 1, 3);
    auto* plano = new QLineEdit(this);
    plano->setObjectName(u("txtCódigoPlano"));
    plano->hide();

    auto* botoes = new QGridLayout;
    lay->addLayout(botoes, 1, 0);
    criaBotoes(botoes, 0,
               {.dicaIncluir = "Incluir um nova Banco no cadastro",
                .dicaAlterar = "Alterar os dados de um Banco no cadastro",
                .dicaExcluir = "Excluir os dados de um Banco do cadastro",
                .navegacao = true,
                .porLinha = 10});
    BarraBotoes barra(this, botoes, 0);
    cmdCopia = barra("cmdCopia", "&Copiar", "", 7);
    cmdCheque = barra("cmdCheque", "C&heque", "Atualizar dados para o layout de impressão de Cheques do Banco.");
    cmdOutBolBan = barra("cmdOutBolBan", "Info. para &Boletas", "Atualizar dados do Banco para impressão de boletas.");

    Pasta = new QTabWidget(this);
    Pasta->setObjectName("Pasta");
    setDica(Pasta, u("Escolha uma das pastas para alterar os respectivos dados"));
    lay->addWidget(Pasta, 2, 0);
    criaComentario(lay, 3, 1);

    // The tabs must exist before desabilita runs at the end of this constructor, as it goes
    // through pastas_.
    agencias_ = CriaPastaAgencias(this);
    pastas_ = {agencias_,
               CriaPastaContas(this),
               CriaPastaCarteiras(this),
               CriaPastaEspecies(this),
               CriaPastaInstrucoes(this),
               CriaPastaOcorRemessa(this),
               CriaPastaOcorRetorno(this),
               CriaPastaRejeicoes(this),
               CriaPastaMotivos(this),
               CriaPastaTiposPagamento(this)};
    // Titles are matched to tabs by position alone. A tab added, removed or moved in pastas_ needs
    // the same change in Abas; a longer pastas_ would read past the end of the titles.
    for (int i = 0; i < pastas_.size(); ++i) Pasta->addTab(pastas_[i], u(Abas[i]));
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab and would call escolheuPasta during construction.
    connect(Pasta, &QTabWidget::currentChanged, this, [this](int) { escolheuPasta(); });
    // Clicking the tab that is already current does not emit currentChanged, so the click is
    // handled as well.
    connect(Pasta, &QTabWidget::tabBarClicked, this, [this](int) { escolheuPasta(); });
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter would
    // not notice the pointer merely passing over the tabs.
    Pasta->tabBar()->setMouseTracking(true);
    Pasta->tabBar()->installEventFilter(this);
    Pasta->installEventFilter(this);

    // The first action walks backwards and the second forwards; the flag passed is navegaBanco's
    // `anterior`.
    navegacaoPropria([this] { navegaBanco(true); }, [this] { navegaBanco(false); });
    exclusaoPropria([this] { exclui(); });

    aoEnter(txtCodigo, [this] { return verificaCodigo(); });
    aoEnter(txtNome, [this] {
        // A code that is not marked red has not been checked, so Enter on the name goes back to
        // it. The currency field is skipped when verificaCodigo has locked it.
        if (CorTexto(lblCodigo) != QColor(Qt::red)) txtCodigo->setFocus();
        else if (txtMoeda->isEnabled()) txtMoeda->setFocus();
        else avancaParaGravar();
        return false;
    });
    aoEnter(chkCPMF, [this] {
        caixaImposto();
        return false;
    });
    // Qt emits clicked only for the user's action, so the focus moves only then. The toggled
    // signal below also follows setChecked, which keeps the percentage field in step when a row is
    // shown or the form is cleared.
    connect(chkCPMF, &QCheckBox::clicked, this, [this] { caixaImposto(); });
    connect(chkCPMF, &QCheckBox::toggled, this, [this](bool ticado) { txtPercImposto->setEnabled(ticado); });
    aoEnter(txtPercImposto, [this] {
        if (!verificaPercentual()) return false;
        if (txtValDespCob->isEnabled()) txtValDespCob->setFocus();
        else avancaParaGravar();
        return false;
    });
    aoEnter(txtValDespCob, [this] { return verificaTarifa(); });
    aoEnter(txtMoeda, [this] { return verificaMoeda(); });
    ui::TiraAspasAoSair({txtNome});

    aoF2(txtMoeda, [this] {
        AbrePicker(txtMoeda, "frmGridAll", {.titulo = "Selecione uma Moeda", .sql = "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ", .ordemTexto = true});
    });
    aoF2(txtCodigo, [this] {
        db::Params p;
        AbrePicker(txtCodigo, "frmGridAll", "Selecione um Banco", ui::ListaBancos(sessao().EmpresaCodigo, p), p);
    });

    connect(cmdCopia, &QPushButton::clicked, this,
            [this] { AbreCopiador(this, "BANCO", u("TABELA DE BANCOS E DEPENDENCIAS")); });
    connect(cmdCheque, &QPushButton::clicked, this, [this] { Satelite::abre("frmTabCheque", this); });
    connect(cmdOutBolBan, &QPushButton::clicked, this, [this] { Satelite::abre("frmTabBolBan", this); });

    // The bank's own buttons hide while a tab's field has the focus; a blank
    // currency field takes the company's currency when it is entered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // No focus at all, or focus in a widget outside this window, changes nothing. The signal
        // comes from the whole application, so other windows reach this point too.
        if (!agora || !isAncestorOf(agora)) return;
        // The tab bar is a direct child of Pasta, while a tab's fields lie deeper. The parent test
        // therefore keeps the bank's buttons visible while the focus is only on the tab bar.
        if (Pasta->isAncestorOf(agora) && agora->parentWidget() != Pasta) ocultaBotoesBanco();
        else if (!Pasta->isAncestorOf(agora) && agora != Pasta) mostraBotoesBanco();
        if (agora == txtMoeda && txtMoeda->text().trimmed().isEmpty()) txtMoeda->setText(sessao().EmpresaMoeda);
    });

    // Hidden while a tab is edited, they keep their room: the other buttons
    // stay where they are.
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar}) {
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
    }
    const Descricao p = Mostrado(ObtemPlanoAtual());
    // When no current plan is obtained, plano_ is the empty text. The tabs read it through
    // planoAtual().
    plano_ = p.value_or(QString());
    plano->setText(plano_);
    txtValDespCob->setText("0");
    txtPercImposto->setText("0");
    txtPercImposto->setEnabled(false);
    // The company's currency is proposed from the start, as after "&Limpar".
    txtMoeda->setText(sessao().EmpresaMoeda);
    desabilita();
}

QString frmTabBan::codigoBanco() const { return txtCodigo->text(); }
QString frmTabBan::moedaBanco() const { return txtMoeda->text(); }
void frmTabBan::focaCodigo() { txtCodigo->setFocus(); }

bool frmTabBan::bancoAceito() {
    // While this object lives the form counts as validating. verificaCodigo then neither unticks
    // the tax box nor looks for a name to propose, so a tab's save does not disturb the bank
    // fields in that way.
    EmValidacao v(this);
    return verificaCodigo();
}

void frmTabBan::desabilita() {
    Pasta->setEnabled(false);
    ocultos_ = false;
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdCheque, cmdOutBolBan, cmdExcluir}) b->setEnabled(false);
    for (PastaBanco* p : pastas_) p->desabilitaTudo();
}

void frmTabBan::ocultaBotoesBanco() {
    // The flag spares repeated hiding, since the focus handler calls this for each move between
    // fields of a tab.
    if (ocultos_) return;
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar}) b->hide();
    ocultos_ = true;
}

void frmTabBan::mostraBotoesBanco() {
    if (!ocultos_) return;
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar}) b->show();
    ocultos_ = false;
}

void frmTabBan::escolheuPasta() {
    // The tabs stay disabled until a registered bank is accepted; hovering or focusing them before
    // that must not enable their buttons.
    if (!Pasta->isEnabled()) return;
    if (auto* p = dynamic_cast<PastaBanco*>(Pasta->currentWidget())) p->entrouNaPasta();
}

// The order matters: the statements bind the company first and the bank code second.
db::Params frmTabBan::chave() const { return {sessao().EmpresaCodigo, txtCodigo->text()}; }

bool frmTabBan::verificaCodigo() {
    // The code is brought to three digits before the read, so "7" is searched and shown as "007".
    // Anything outside 1 to 999 is refused before the database is touched.
    const std::optional<QString> codigo = bancos::CodigoBanco(SemAspas(txtCodigo->text()));
    if (!codigo) {
        activateWindow();
        return Aviso(u("Código inválido, deve ser de 001 até 999."), txtCodigo);
    }
    txtCodigo->setText(*codigo);
    db::Recordset rs;
    bool movimento = false;
    QString nomePublico;
    try {
        rs = banco().snapshot("SELECT * FROM Banco WHERE CodigoEmp = ? AND Codigo = ?", chave());
        // Movements matter only for a bank that exists. For a new code the flag stays false, and
        // the currency remains editable.
        if (!rs.eof()) movimento = bancos::ExisteMovimento(banco(), sessao().EmpresaCodigo, *codigo);
        else if (!validando() && txtNome->text().trimmed().isEmpty()) {
            // The public list is consulted only for an unregistered code, outside validation and
            // with the name still blank, so a typed name is not replaced. The name is cut to the
            // 30 characters the field takes.
            const db::Recordset publico = banco().snapshot("SELECT Nome FROM BANCOCOMPE WHERE Codigo = ?", {*codigo});
            if (!publico.eof()) nomePublico = SemAspas(publico["Nome"].toString()).left(30).trimmed();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    const bool existe = chaveLida(rs);
    // The tabs and the two satellite windows work on rows of this bank, so they open only when the
    // bank itself is registered.
    Pasta->setEnabled(existe);
    cmdCheque->setEnabled(existe);
    cmdOutBolBan->setEnabled(existe);
    txtMoeda->setEnabled(!movimento);
    if (!existe && !validando()) {
        chkCPMF->setChecked(false);
        // A code new to the company: the public list's name, when the field is empty.
        if (!nomePublico.isEmpty()) txtNome->setText(nomePublico);
    }
    // The tab already in front gets its walk buttons at once, without the user having to choose it
    // again.
    if (existe) escolheuPasta();
    // A free code is marked as well: red means that it is valid and was looked up, which the name
    // field's Enter tests before going on.
    DefineCorTexto(lblCodigo, Qt::red);
    avanca(txtNome);
    return true;
}

void frmTabBan::mostraLinha(const db::Recordset& rs) {
    txtCodigo->setText(rs["Codigo"].toString());
    txtNome->setText(SemBrancosFinais(rs["Nome"].toString()));
    txtPercImposto->setText(TextoValor(rs["PERCIMPOSTO"]));
    txtValDespCob->setText(TextoValor(rs["VALDESPCOB"]));
    txtMoeda->setText(rs["MOEDA"].toString());
    // The tick is not a column of its own; it is derived from the percentage. A stored 1,50 ticks
    // the box, while 0 or null unticks it. The percentage text must therefore be set first.
    const std::optional<Money> pct = Valor(txtPercImposto);
    chkCPMF->setChecked(pct && !pct->isZero());
}

void frmTabBan::caixaImposto() {
    txtPercImposto->setEnabled(chkCPMF->isChecked());
    if (chkCPMF->isChecked()) txtPercImposto->setFocus();
    else if (txtValDespCob->isEnabled()) txtValDespCob->setFocus();
    else avancaParaGravar();
}

bool frmTabBan::verificaPercentual() {
    const std::optional<Money> v = Valor(txtPercImposto);
    // Zero passes here, so Enter can leave the field. valida refuses it later when the box is
    // ticked.
    if (!v || v->isNegative() || *v > MaiorPercentual) return Aviso(u(MsgValorInvalido), txtPercImposto);
    return true;
}

bool frmTabBan::verificaTarifa() {
    std::optional<Money> v = Valor(txtValDespCob);
    // Unreadable text is replaced by "0". During validation the check then succeeds and zero is
    // stored; on Enter it returns false, so the user sees the replaced value first.
    if (!v) {
        txtValDespCob->setText("0");
        return validando();
    }
    if (v->isNegative()) {
        activateWindow();
        return Aviso(u(MsgValorInvalido), txtValDespCob);
    }
    if (!CabeNaColuna(*v)) return Aviso(MsgValorExcedeColuna(u("Tarifa de despesa de cobrança"), *v), txtValDespCob);
    avancaParaGravar();
    return true;
}

bool frmTabBan::verificaMoeda() {
    if (txtMoeda->text().trimmed().isEmpty()) {
        activateWindow();
        return Aviso(u("Moeda inválida. Não pode estar em branco."), txtMoeda);
    }
    // Quotes are removed and the code is padded to five characters, the width at which escreve
    // stores it, before its existence is checked.
    txtMoeda->setText(AjustaLargura(SemAspas(txtMoeda->text()), 5));
    // A failed read is kept apart from a missing currency: it stops the check without telling the
    // user that the currency is not registered.
    switch (Mostrado(ExisteMoeda(txtMoeda->text()))) {
    case Resposta::Falha: return false;
    case Resposta::Nao: activateWindow(); return Aviso(u("Moeda não cadastrada. Verifique e corrija"), txtMoeda);
    case Resposta::Sim: break;
    }
    avancaParaGravar();
    return true;
}

bool frmTabBan::valida() {
    // Padding fills the field with blanks up to 30, which is why the emptiness test below trims
    // the text first.
    txtNome->setText(AjustaLargura(SemAspas(txtNome->text()), 30));
    if (!verificaCodigo()) return false;
    if (txtNome->text().trimmed().isEmpty()) return Aviso(u("Nome inválido, não pode estar em branco"), txtNome);
    if (!verificaMoeda()) return false;
    if (chkCPMF->isChecked()) {
        if (!verificaPercentual()) return false;
        // The value can be read directly because verificaPercentual has just refused text that
        // does not parse. A ticked box with zero is refused, since mostraLinha would show the bank
        // unticked again.
        if (Valor(txtPercImposto)->isZero())
            return Aviso(u("Informe o valor do % para esta opção."), txtPercImposto);
    } else {
        // An unticked box stores zero, the value that mostraLinha turns back into an unticked box.
        txtPercImposto->setText("0");
    }
    return verificaTarifa();
}

void frmTabBan::preparaGravacao(Operacao op) {
    FrmCadastro::preparaGravacao(op);
    // Tabs and actions go off before the write starts. After a successful inclusion,
    // verificaCodigo in aposGravar opens the tabs again.
    desabilita();
}

void frmTabBan::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo, codigo = txtCodigo->text();
    if (op == Operacao::Exclusao) {
        // Rows that still name the bank refuse it in the database.
        banco().execute("DELETE FROM Banco WHERE CodigoEmp = ? AND Codigo = ?", {emp, codigo});
        return;
    }
    // The amounts are parsed again from the fields, and one that does not parse counts as zero.
    // valida must have run before, as it holds the range checks and their messages.
    const Money pct = ValorExatoParaColuna(Valor(txtPercImposto).value_or(Money()));
    const Money tarifa = ValorExatoParaColuna(Valor(txtValDespCob).value_or(Money()));
    const QString nome = AjustaLargura(txtNome->text(), 30), moeda = AjustaLargura(txtMoeda->text(), 5);
    if (op == Operacao::Inclusao) {
        // AGENCIABANCO starts as ten blanks, the width to which agencies are padded, so a new bank
        // names no agency.
        banco().execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, PERCIMPOSTO, VALDESPCOB, MOEDA, AGENCIABANCO) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {emp, codigo, nome, pct, tarifa, moeda, QString(10, ' ')});
        return;
    }
    // AGENCIABANCO is left out on purpose of this statement's scope: changing the bank's own data
    // keeps the agency already recorded there.
    banco().execute("UPDATE Banco SET Nome = ?, PERCIMPOSTO = ?, VALDESPCOB = ?, MOEDA = ? "
                    "WHERE CodigoEmp = ? AND Codigo = ?",
                    {nome, pct, tarifa, moeda, emp, codigo});
    // Bank EDI works in the company's currency only.
    if (moeda.trimmed() != sessao().EmpresaMoeda.trimmed())
        banco().execute("UPDATE CONTA SET GeraEDI = 'N' WHERE CODIGOEMP = ? AND CodigoBanco = ? AND GeraEDI = 'S'",
                        {emp, codigo});
}

void frmTabBan::aposGravar(Operacao op, bool gravou) {
    // A bank just included has its agencies and accounts at once: its code
    // need not be confirmed again.
    if (op == Operacao::Inclusao && gravou) {
        // verificaCodigo may show messages, during which the window can be closed. The guard
        // prevents the focus call below from using a window that is gone.
        GuardaJanela guarda(this);
        verificaCodigo();
        if (guarda.fechada()) return;
    }
    txtCodigo->setFocus();
}

void frmTabBan::exclui() {
    if (msgBox(u("O Banco será excluído.\n\rConfirma a exclusão? "), MsgButtons::YesNo, MsgIcon::Exclamation,
               u("ATENÇÃO!!!")) != MsgResult::Yes) {
        txtCodigo->setFocus();
        return;
    }
    // The deletion goes through the same save cycle as the other operations and reaches the DELETE
    // in escreve. This method only adds the question before it.
    grava(Operacao::Exclusao);
}

void frmTabBan::limpa() {
    desabilita();
    // Taking the red away makes the code count as unchecked again, so Enter on the name leads back
    // to it.
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    txtCodigo->clear();
    txtNome->clear();
    chkCPMF->setChecked(false);
    txtPercImposto->setText("0");
    txtValDespCob->setText("0");
    txtMoeda->setText(sessao().EmpresaMoeda);
    // The previous bank may have had movements, which lock this field. Without this line the next
    // new bank would start with a locked currency.
    txtMoeda->setEnabled(true);
    esqueceCarregada();
    txtCodigo->setFocus();
}

void frmTabBan::navegaBanco(bool anterior) {
    // Going forward from "237" reads the lowest code above it. After the last bank nothing is
    // found, and the second read starts from the empty text, which brings the first bank again.
    const QString sobe = "SELECT * FROM Banco WHERE CodigoEmp = ? AND Codigo > ? ORDER BY Codigo";
    const QString desce = "SELECT * FROM Banco WHERE CodigoEmp = ? AND Codigo < ? ORDER BY Codigo DESC";
    const QString emp = sessao().EmpresaCodigo;
    const QString de = txtCodigo->text().left(3) + (anterior ? "000" : " ");
    if (!Caminha(
            this, anterior ? desce : sobe, {emp, de}, {emp, anterior ? QString("999") : QString("")},
            [this] { txtCodigo->clear(); }, [this](const db::Recordset& rs) { mostraCarregada([&] { mostraLinha(rs); }); }))
        return;
    // The row shown by the walk still has to be confirmed in the code field. verificaCodigo then
    // enables the cheque and boleta buttons again for a registered bank.
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdCheque, cmdOutBolBan, cmdExcluir}) b->setEnabled(false);
    txtCodigo->setFocus();
}

bool frmTabBan::eventFilter(QObject* alvo, QEvent* evento) {
    // Moving over the tabs or focusing them counts as choosing the current one, which restores the
    // walk buttons that desabilitaTudo switched off. The event is not consumed; it goes on to the
    // frame's filter.
    if ((alvo == Pasta || alvo == Pasta->tabBar()) &&
        (evento->type() == QEvent::MouseMove || evento->type() == QEvent::FocusIn))
        escolheuPasta();
    return FrmCadastro::eventFilter(alvo, evento);
}

namespace {
// Being a namespace-scope object, this registers the window under its name during static
// initialisation, without a call from elsewhere in the file.
const RegisterForm<frmTabBan> registraBan("frmTabBan");
}

} // namespace zeko::registers
