/*
 * Keeps a company's charts of accounts: looks a plan up by code, stores it, and leads on to its
 * accounts and their classifications. Enter on the code reads the row and decides between an
 * insert and an alteration or deletion; valida repeats the checks before a write, escreve passes
 * the values to GravacaoPlano, and aposGravar settles what stays on the screen. A click in the
 * tree opens a menu whose items raise session flags, and these choose between the account window
 * and filling the grid. The code label's colour is shared state: red means the code was checked
 * since the field last got the focus.
 */
#include "accounting/chart/frmTabCTBPla.h"

#include "accounting/chart/ArvorePlano.h"
#include "accounting/chart/GravacaoPlano.h"
#include "accounting/chart/frmTabCTBPlaDet.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Moedas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmTabCTBPla> registerFrmTabCTBPla("frmTabCTBPla");

namespace {

const QString MsgCodigoBranco = QString::fromUtf8("Código inválido, não pode estar em branco.");
// Names under which the two satellite windows are opened. The classification name is also looked
// up in the FormRegistry, so its menu item is off when no such window is registered.
const QString JanelaConta = "frmTabCTBPlaDet";
const QString JanelaClassificacao = "frmTabCTBPlaCon";

// The widths go with the padding done later: plano() brings the code to 3 characters, valida the
// description to 50 and verificaMoeda the currency to 5. Change a width together with its method.
const QList<ui::Campo> FormularioPlano = {
    {.nome = "txtCódigo", .rotulo = "Código", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .tipo = ui::TipoCampo::Codigo, .colunas = 3, .nomeRotulo = "lblCódigo"},
    {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Plano de Contas (até 50 caracteres)", .colunas = 3, .nomeRotulo = "lblDescrição"},
    {.nome = "txtMoeda", .rotulo = "Moeda", .largura = 5, .dica = "Informe o código da moeda usada pelo Plano de Contas, F2 - Consulta Moedas.", .colunas = 3, .nomeRotulo = "lblMoeda"},
};

// Gives ui::Aviso no field, so each caller sets the focus itself.
void aviso(const QString& texto) { ui::Aviso(texto, nullptr); }

// Apostrophes to blanks, then blank-padded or cut to the column.
QString chaveDigitada(const QString& texto, int largura) { return PreencheChave(SemAspas(texto), largura); }

// Works through the object name and the Qt property "text", so the class of the opened window need
// not be known here. A name that is not found is skipped without an error: a field renamed in the
// classification window would just stay empty.
void defineTexto(QWidget* janela, const QString& nome, const QString& texto) {
    if (QObject* o = janela->findChild<QObject*>(nome)) o->setProperty("text", texto);
}

} // namespace

// Builds the window from top to bottom, with `linha` as the next free layout row, then connects
// the events. Buttons, tree and grid start switched off; they come on once a code was checked.
frmTabCTBPla::frmTabCTBPla(QWidget* parent) : ui::FrmCadastro(parent) {
    setObjectName("frmTabCTBPla");
    setCodigoAjuda("712");
    // The key is a lambda so that it is built from the field at the time of the call. Its values
    // must stay in the order of `chaves`: company, then plan.
    defineRegistro({.tabela = "PLANO",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, plano()}; },
                    .msgExclusao = QString::fromUtf8("Plano de Contas não pode ser excluído, há registros associados a ele."),
                    .pontoBloqueioExclusao = true});
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados mc = ui::MontaCampos(this, lay, 0, FormularioPlano);
    int linha = mc.linha;
    ui::Liga(mc, &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição", &txtMoeda, "txtMoeda",
             &lblCodigo, "lblCódigo");

    detPlanodeContas = new ArvorePlano(this);
    lay->addWidget(detPlanodeContas, linha++, 0, 1, 4);
    setDica(detPlanodeContas, "Clique duas vezes para editar as contas do plano atual");
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    lay->addWidget(grdconsulta, linha++, 0, 1, 4);
    setDica(grdconsulta, QString::fromUtf8("Selecione uma Classificação Contábil para atualizar. F2-Copia seleção"));

    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir um novo Plano de Contas.",
                        .dicaAlterar = "Alterar os dados do Plano de Contas.",
                        .dicaExcluir = "Excluir o Plano de Contas.",
                        .navegacao = true,
                        .porLinha = 4});
    criaComentario(lay, linha, 4);
    // Plans are walked within the company: the frame's walk over one column
    // does not fit the key.
    navegacaoPropria([this] { navegaPlano(false); }, [this] { navegaPlano(true); });

    // The tree's pop-up menu: each item only raises its session flag.
    mnuAtualizarCadastro = new QMenu("&Atualizar Cadastro CTB", this);
    mnuAtualizarCadastro->setObjectName("mnuAtualizarCadastro");
    mnuAtualizarContas = mnuAtualizarCadastro->addAction("Atualizar Contas");
    mnuAtualizarContas->setObjectName("mnuAtualizarContas");
    mnuAtualizarClassificacao = mnuAtualizarCadastro->addAction(QString::fromUtf8("Atualizar Classificação"));
    mnuAtualizarClassificacao->setObjectName(QString::fromUtf8("mnuAtualizarClassificação"));
    mnuAtualizarClassificacao->setEnabled(ui::FormRegistry::has(JanelaClassificacao));
    // The menu returns after the item raised its flag; the flags then choose.
    auto retorno = [this] {
        mnuAtualizarCadastro->hide();
        // Without a current node there is no account to act on, so the choice is dropped.
        QTreeWidgetItem* item = detPlanodeContas->currentItem();
        if (!item) return;
        // cliqueNo lowers both flags before it shows the menu, so the one found raised here
        // belongs to the item just chosen.
        if (sessao().PopupAtualizarContas) {
            abreConta(ArvorePlano::contaDoNo(item), false);
        } else if (sessao().PopupAtualizarClassificacao) {
            // CarregaClassificacoes has already shown the error when it returns false; only the
            // closing is left to do.
            if (!CarregaClassificacoes(ArvorePlano::contaDoNo(item))) close();
        }
    };
    connect(mnuAtualizarContas, &QAction::triggered, this, [retorno] {
        sessao().PopupAtualizarContas = true;
        retorno();
    });
    connect(mnuAtualizarClassificacao, &QAction::triggered, this, [retorno] {
        sessao().PopupAtualizarClassificacao = true;
        retorno();
    });

    // Enter passes false, so the check also loads the row and moves the focus on. valida calls the
    // same methods with true, which does neither when the check succeeds.
    aoEnter(txtCodigo, [this] { return verificaCodigo(false); });
    aoEnter(txtDescricao);
    aoEnter(txtMoeda, [this] { return verificaMoeda(false); });
    aoF2(txtCodigo, [this] {
        ui::AbrePicker(txtCodigo, "frmGridAll", "Selecione um Plano de Contas", GravacaoPlano::BuscaPlanos,
                       {sessao().EmpresaCodigo});
    });
    aoF2(txtMoeda, [this] { ui::AbrePicker(txtMoeda, "frmGridAll", "Selecione uma Moeda", GravacaoPlano::BuscaMoedas); });
    connect(qApp, &QApplication::focusChanged, this, &frmTabCTBPla::focoMudou);
    connect(detPlanodeContas, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { cliqueNo(i); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &frmTabCTBPla::cliqueGrade);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &frmTabCTBPla::duploCliqueGrade);

    setWindowTitle(ui::LegendaJanela("Cadastro de Planos de Contas"));
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    // Row 0 is the heading, so one row means an empty grid. The columns are sequence, unit, centre
    // and application; CarregaClassificacoes fills them and duploCliqueGrade reads them by index,
    // so their order must be kept in all three places.
    grdconsulta->setRows(1);
    grdconsulta->setCols(4);
    grdconsulta->setFormatString(QString::fromUtf8("<Número|<Unidade|<C.Contábil|<Aplicação"));
}

// Reads the field at each call: the key follows what is typed now, not the plan last shown.
QString frmTabCTBPla::plano() const { return PreencheChave(txtCodigo->text(), 3); }

// A window held inside another widget is not among the top-level ones, so a second search goes
// through all widgets. Hidden instances are passed over in both, and null means that no register
// is visible.
frmTabCTBPla* frmTabCTBPla::aberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmTabCTBPla*>(w); f && f->isVisible()) return f;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<frmTabCTBPla*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// Finds the main window and its action by object name, so this class needs no reference to either.
// Nothing happens when one of them is missing.
void frmTabCTBPla::HabilitaItemMenu(bool habilitado) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain")
            if (auto* a = w->findChild<QAction*>("mnuTabCtbPla")) a->setEnabled(habilitado);
}

// For errors after which the program should not go on: the box comes first, then the main window
// is unloaded. The methods here that call it do nothing more with the window afterwards.
void frmTabCTBPla::falhaFatal(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

// A code is either new or stored, so the callers turn on insert or alter and delete, not both.
// Both are off until the code has been checked.
void frmTabCTBPla::habilitaRegistro(bool incluir, bool alterarExcluir) {
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterarExcluir);
    cmdExcluir->setEnabled(alterarExcluir);
}

void frmTabCTBPla::habilitaConsulta(bool habilitado) {
    detPlanodeContas->setEnabled(habilitado);
    grdconsulta->setEnabled(habilitado);
}

// The signal comes from the application, so this also runs for focus changes in other windows and
// must compare with its own fields. Coming back to the code turns the buttons off and takes the
// red away: a changed code cannot be written before Enter has looked it up again.
void frmTabCTBPla::focoMudou(QWidget* antes, QWidget* agora) {
    if (antes == txtDescricao) txtDescricao->setText(SemAspas(txtDescricao->text()));
    if (agora == txtCodigo) {
        habilitaRegistro(false, false);
        ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    } else if (agora == txtMoeda && txtMoeda->text().trimmed().isEmpty()) {
        // The company's currency is proposed; a plan's stored currency is kept.
        txtMoeda->setText(sessao().EmpresaMoeda);
        // Selected as a whole, so typing replaces the proposal.
        txtMoeda->selectAll();
    }
}

// A satellite may have switched the menu item off; closing turns it on again so that the register
// can be reopened.
void frmTabCTBPla::closeEvent(QCloseEvent* evento) {
    HabilitaItemMenu(true);
    ui::FrmCadastro::closeEvent(evento);
}

// The fields are filled before guardaCarregada, so that it finds the row already shown. The guard
// is set up before that call because the window may be closed by the time it returns; the tree
// must then not be touched.
void frmTabCTBPla::mostraPlano(const QString& codigo, const QString& descricao, const QString& moeda) {
    txtCodigo->setText(codigo);
    txtDescricao->setText(SemBrancosFinais(descricao));
    txtMoeda->setText(moeda);
    GuardaJanela guarda(this);
    guardaCarregada();
    if (guarda.fechada()) return;
    CarregaArvorePlano();
}

bool frmTabCTBPla::CarregaArvorePlano() {
    try {
        detPlanodeContas->carrega(txtCodigo->text());
        return true;
    } catch (const std::exception& e) {
        // A wait cursor still set when the load throws is taken off before the box appears. With
        // none set, Qt ignores the call.
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        return false;
    }
}

// Looks the code up and sets the buttons by the result. True means the lookup worked, not that the
// plan exists: a new code also returns true, with only insert enabled. With soVerifica the fields
// keep what the user typed, which matters before a write, since loading the row would overwrite
// the changes.
bool frmTabCTBPla::verificaCodigo(bool soVerifica) {
    codigoInvalido_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        aviso(MsgCodigoBranco);
        codigoInvalido_ = true;
        txtCodigo->setFocus();
        return false;
    }
    const QString codigo = ui::CodigoDoCampo<codigo::Plano>(txtCodigo).texto();
    try {
        db::Recordset rs = GravacaoPlano::le(codigo);
        if (!rs.eof()) {
            if (!soVerifica) mostraPlano(codigo, rs["DESCRICAO"].toString(), rs["MOEDA"].toString());
            habilitaRegistro(false, true);
            habilitaConsulta(true);
        } else {
            // The check before "&Alterar" keeps what was shown: a plan deleted
            // meanwhile is then reported, not written.
            if (!soVerifica) esqueceCarregada();
            habilitaRegistro(true, false);
        }
    } catch (const std::exception& e) {
        codigoInvalido_ = true;
        falhaFatal(e);
        return false;
    }
    // Reached for stored and new codes alike. verificaMoeda later reads this colour to tell
    // whether the code still needs Enter.
    ui::DefineCorTexto(lblCodigo, Qt::red);
    if (!soVerifica) txtDescricao->setFocus();
    return true;
}

// Cleans and pads the currency before the lookup, so the value tested is the value stored. A
// failed read is kept apart from "not found": the first unloads the main window, the second sends
// the user back to the field.
bool frmTabCTBPla::verificaMoeda(bool soVerifica) {
    moedaInvalida_ = false;
    // Returns false so that a refusal can be written as one return statement.
    const auto recusa = [this](const QString& texto) {
        aviso(texto);
        activateWindow();
        moedaInvalida_ = true;
        txtMoeda->setFocus();
        return false;
    };
    if (txtMoeda->text().trimmed().isEmpty()) return recusa(MsgCodigoBranco);
    txtMoeda->setText(chaveDigitada(txtMoeda->text(), 5));
    const Resposta r = Mostrado(ExisteMoeda(txtMoeda->text()));
    if (r == Resposta::Falha) {
        moedaInvalida_ = true;
        DescarregaJanelaPrincipal();
        return false;
    }
    if (r == Resposta::Nao) return recusa(QString::fromUtf8("Moeda não cadastrada. Verifique e corrija."));
    if (soVerifica) return true;
    // The focus goes where the next step is. For a new plan, verificaCodigo turned insert on, so
    // Enter on the currency lands on that button; for a stored plan it lands on alter. A label
    // that is not red sends the user back to the code.
    if (ui::CorTexto(lblCodigo) != QColor(Qt::red)) txtCodigo->setFocus();
    else if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
    else cmdAlterar->setFocus();
    return true;
}

// The first failing check ends the validation and leaves the focus on its field. The description
// is padded only after the blank test, and escreve then stores the text as it stands in the field.
bool frmTabCTBPla::valida() {
    if (!verificaCodigo(true)) return false;
    if (txtDescricao->text().trimmed().isEmpty()) {
        aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"));
        txtDescricao->setFocus();
        return false;
    }
    txtDescricao->setText(chaveDigitada(txtDescricao->text(), 50));
    return verificaMoeda(true);
}

// With buttons, tree and grid off, no second write and no satellite can be started from them until
// a later step turns them on.
void frmTabCTBPla::preparaGravacao(ui::Operacao) {
    habilitaRegistro(false, false);
    habilitaConsulta(false);
}

void frmTabCTBPla::escreve(ui::Operacao op) {
    // Lowered at the start of each write, so aposGravar sees only what mostraAtual did during this
    // one.
    mostrouAtual_ = false;
    switch (op) {
    case ui::Operacao::Inclusao: GravacaoPlano::insere(plano(), txtDescricao->text(), txtMoeda->text()); break;
    case ui::Operacao::Alteracao: GravacaoPlano::altera(plano(), txtDescricao->text(), txtMoeda->text()); break;
    case ui::Operacao::Exclusao: GravacaoPlano::exclui(plano()); break;
    }
}

// There are three outcomes. A stored insert keeps the plan on the screen and opens the account
// window; a refused insert or alteration whose current row was shown stays as it is; the rest,
// such as a successful alteration or any deletion, clears the window.
void frmTabCTBPla::aposGravar(ui::Operacao op, bool gravou) {
    if (op == ui::Operacao::Inclusao && gravou) {
        txtCodigo->setFocus();
        // preparaGravacao switched the tree and the grid off; the new plan is still shown, so they
        // come back on.
        habilitaConsulta(true);
        // The first accounts of a new plan are typed at once.
        abreConta(QString(), true);
        return;
    }
    // A refused alteration, or a code another station stored first, left the row
    // as it is now on the screen.
    if (op != ui::Operacao::Exclusao && !gravou && mostrouAtual_) return;
    limpa();
}

// Reads the row again by the code in the field. If it is gone, the flag stays false and aposGravar
// clears the window.
void frmTabCTBPla::mostraAtual() {
    try {
        db::Recordset rs = GravacaoPlano::le(plano());
        if (rs.eof()) return;
        mostrouAtual_ = true;
        mostraPlano(rs["CODIGOPLANO"].toString(), rs["DESCRICAO"].toString(), rs["MOEDA"].toString());
        // Changed again only after Enter on the code.
        txtCodigo->setFocus();
    } catch (const std::exception& e) {
        falhaFatal(e);
    }
}

void frmTabCTBPla::limpa() {
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    txtCodigo->clear();
    txtDescricao->clear();
    txtMoeda->clear();
    esqueceCarregada();
    txtCodigo->setFocus();
    // Last, because the tree is loaded from the code field: by now it is empty, so the old plan's
    // accounts are not loaded again.
    CarregaArvorePlano();
}

// Steps to the neighbouring plan and wraps round at the ends. Past the last plan the search
// restarts from three blanks, which sort before any printable code, and so finds the first; going
// back it restarts from three characters 127, which sort after ASCII letters and digits, and finds
// the last.
void frmTabCTBPla::navegaPlano(bool proximo) {
    const QString codigo = ui::CodigoDoCampo<codigo::Plano>(txtCodigo).texto();
    try {
        db::Recordset rs = GravacaoPlano::vizinho(codigo, proximo);
        if (rs.eof()) {
            // Start again from the other end.
            txtCodigo->setText(proximo ? QString(3, ' ') : QString(3, QChar(127)));
            rs = GravacaoPlano::vizinho(txtCodigo->text(), proximo);
        }
        if (!rs.eof())
            mostraPlano(rs["CODIGOPLANO"].toString(), rs["DESCRICAO"].toString(), rs["MOEDA"].toString());
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    // The plan is only shown: the focus is on the code and the buttons are off, so Enter is needed
    // before it can be altered or deleted.
    txtCodigo->setFocus();
    habilitaRegistro(false, false);
}

// A click on a collapsed node only expands it; the menu needs a click on a node that is already
// open.
void frmTabCTBPla::cliqueNo(QTreeWidgetItem* item) {
    if (!item) return;
    if (!item->isExpanded()) {
        item->setExpanded(true);
        return;
    }
    // The flags live in the session and outlast the menu. Without this reset an earlier choice of
    // "Atualizar Contas" would win again, since it is tested first.
    sessao().PopupAtualizarContas = false;
    sessao().PopupAtualizarClassificacao = false;
    mnuAtualizarClassificacao->setEnabled(ui::FormRegistry::has(JanelaClassificacao));
    // popup() returns at once; the choice arrives later through the actions' triggered signals.
    mnuAtualizarCadastro->popup(QCursor::pos());
}

void frmTabCTBPla::acompanhaSatelite(QWidget* satelite) {
    HabilitaItemMenu(false);
    // With `this` as context, the connection ends if the register is destroyed before the
    // satellite.
    connect(satelite, &QObject::destroyed, this, [] { HabilitaItemMenu(true); });
}

// With `nova` the account code is ignored and an empty account window opens. Otherwise the row is
// read before the window is created, so an account that no longer exists opens nothing.
void frmTabCTBPla::abreConta(const QString& conta, bool nova) {
    try {
        db::Recordset rs;
        if (!nova) {
            rs = GravacaoPlano::conta(plano(), conta);
            if (rs.eof()) return;
        }
        auto* det = qobject_cast<frmTabCTBPlaDet*>(ui::Satelite::abre(JanelaConta, this));
        if (!det) return;
        acompanhaSatelite(det);
        // The plan is handed over before the account, and the focus is set last, when the fields
        // have their contents.
        det->definePlano(this, plano(), txtDescricao->text(), txtMoeda->text());
        if (nova) det->contaNova();
        else det->mostraConta(rs);
        det->focaCodigo();
    } catch (const std::exception& e) {
        // An error while opening a new account counts as fatal; with an existing account only this
        // register closes.
        if (nova) {
            falhaFatal(e);
        } else {
            MostraErro(e);
            close();
        }
    }
}

bool frmTabCTBPla::CarregaClassificacoes(const QString& conta, bool foca) {
    try {
        // Cut back to the heading before the read, so a failed query does not leave another
        // account's rows on view.
        grdconsulta->setRows(1);
        db::Recordset rs = GravacaoPlano::classificacoes(plano(), conta);
        ui::LoteLinhas lote(1, this);
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            // Fields are taken by position, so the query must return them in the order of the
            // grid's headings.
            for (int c = 0; c < 4; ++c) lote.celula(c, ui::alinha::Esquerda, rs.field(c).toString());
        }
        lote.grava();
        // Row 1 exists only when something was found; the fixed row and the current cell are left
        // alone in an empty grid.
        if (grdconsulta->rows() > 1) {
            if (foca) grdconsulta->setFocus();
            grdconsulta->setFixedRows(1);
            grdconsulta->setRow(1);
            grdconsulta->setCol(0);
        }
        return true;
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
}

void frmTabCTBPla::cliqueGrade() {
    // Only a click on the heading sorts, by the column under the mouse.
    if (grdconsulta->mouseRow() != 0) return;
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol(), ui::ColunaOrdem{ui::OrdemPor::Generica});
}

// Opens the classification window filled from the current grid row. If that row has no sequence,
// the window still gets the plan and the account, but its classification fields stay empty.
// Filling them does not run that window's checks, so its buttons stay off until Enter is pressed
// there.
void frmTabCTBPla::duploCliqueGrade() {
    if (grdconsulta->mouseRow() < 1) return;
    const QString conta = ArvorePlano::contaDoNo(detPlanodeContas->currentItem());
    try {
        db::Recordset rs = GravacaoPlano::conta(plano(), conta);
        const int r = grdconsulta->row();
        const bool linha = r >= 1 && !grdconsulta->textMatrix(r, 0).trimmed().isEmpty();
        const QString seq = linha ? grdconsulta->textMatrix(r, 0) : QString();
        const QString uni = linha ? grdconsulta->textMatrix(r, 1) : QString();
        const QString cen = linha ? grdconsulta->textMatrix(r, 2) : QString();
        const QString apl = linha ? grdconsulta->textMatrix(r, 3) : QString();
        QWidget* w = ui::Satelite::abre(JanelaClassificacao, this);
        if (!w) return;
        acompanhaSatelite(w);
        defineTexto(w, QString::fromUtf8("txtCódigoPlano"), plano());
        defineTexto(w, QString::fromUtf8("txtDescriçãoPlano"), txtDescricao->text());
        defineTexto(w, "txtMoedaPlano", txtMoeda->text());
        defineTexto(w, QString::fromUtf8("txtCódigoConta"), conta);
        defineTexto(w, QString::fromUtf8("txtDescriçãoConta"), rs.eof() ? QString() : rs["DESCRICAO"].toString());
        // The classification window decides by this grade whether the account is analytic.
        defineTexto(w, "txtGrau", rs.eof() ? QString() : rs["GRAU"].toString());
        const QString emp = sessao().EmpresaCodigo;
        defineTexto(w, QString::fromUtf8("txtSequência"), seq);
        defineTexto(w, QString::fromUtf8("txtCódigoUnidade"), uni);
        defineTexto(w, QString::fromUtf8("txtCódigoCentro"), cen);
        defineTexto(w, QString::fromUtf8("txtAplicação"), apl);
        // Descriptions are looked up only for a real row. A missing unit or application
        // description gives an empty text and does not stop the filling.
        defineTexto(w, QString::fromUtf8("txtDescriçãoUnidade"),
                    linha ? Mostrado(ObtemDescricaoUnidade(emp, uni, "N")).value_or(QString()) : QString());
        defineTexto(w, QString::fromUtf8("txtDescriçãoCentro"),
                    linha ? Mostrado(ObtemDescricaoCentro(emp, uni, cen)) : QString());
        defineTexto(w, QString::fromUtf8("txtDescriçãoAplicação"),
                    linha ? Mostrado(ObtemDescricaoAplicacao(apl, "N")).value_or(QString()) : QString());
    } catch (const std::exception& e) {
        MostraErro(e);
        close();
    }
}

} // namespace zeko::accounting
