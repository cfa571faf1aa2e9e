/*
 * Window that registers accounting batches: a header keyed by plan and code, a grid of its lines
 * and the totals that compare both. Enter on the plan and code runs verificaPlano and
 * verificaCodigo; a code found goes through exibeLote to carregaGradeLinhas, which ends in
 * mostraTotais. Saving goes through escreve, which leaves its outcome in members, and aposGravar,
 * which turns it into messages and the next state. `modo_` is shared by the checks: empty means
 * the user pressed Enter, so focus may move and data may load; "V" and "C" mark checks run from
 * code.
 */
#include "accounting/batches/frmMovCTBLot.h"

#include "accounting/batches/GradeLote.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/VerificaLote.h"
#include "accounting/batches/frmMovCTBLotDet.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Campos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/LoteLinhas.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLot> registerFrmMovCTBLot("frmMovCTBLot");

using lote::aviso;

namespace {

const QColor Vermelho(0xFF, 0, 0);
const QColor VermelhoEscuro(130, 0, 0); // colour value 130
const QString MsgEfetivado = QString::fromUtf8("Lote já foi efetivado. Nenhuma operação estará disponível.");

} // namespace

frmMovCTBLot::frmMovCTBLot(QWidget* parent)
    : frmMovCTBLot(parent, {"frmMovCTBLot", "Cadastro de Lotes", "7211", lote::ItemMenuLote, false}) {}

// `reduzido_` decides the grid layout for the life of the window: with it set, a reduced code
// column is inserted at 1 and the columns after it shift by one.
frmMovCTBLot::frmMovCTBLot(QWidget* parent, const Variante& v)
    : ui::FrmCadastro(parent), itemMenu_(v.itemMenu), reduzido_(v.reduzido) {
    auto* lay = ui::AbreJanela(this, v.nome, v.codigoAjuda, QString::fromUtf8(v.titulo));
    auto rotulo = [&](const QString& texto, const char* nome, int r, int c) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, r, c);
        return l;
    };
    // These fields never enter the layout; they only keep state as text under an object name.
    auto oculto = [&](const char* nome, const QString& valor) {
        auto* e = new QLineEdit(valor, this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setVisible(false);
        return e;
    };
    using ui::TipoCampo;
    // The plan row, then the window's own rows.
    const QList<ui::Campo> proprios = {
        {.nome = "txtCódigoLote", .rotulo = "Lote", .largura = 10, .dica = "Número do Lote. F2 - Consulta Lotes a Efetivar.", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCódigoLote"},
        {.nome = "txtDescriçãoLote", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Lote de Lançamentos (até 50 caracteres)", .colunas = 3},
        {.nome = "txtLinhas", .rotulo = "Linhas", .largura = 5, .dica = "Informe a quantidade de linhas que o lote irá conter"},
        {.nome = "txtValor", .rotulo = "Valor", .largura = 20, .dica = "Informe o valor total do Lote", .tipo = TipoCampo::ValorColuna}};
    const ui::CamposMontados campos = ui::MontaCampos(this, lay, 0, lote::CamposPlanoLote() + proprios);
    ligaCabecalho(campos);
    // `campos` converts to a row number here; the totals, the grid and the buttons are laid out
    // from it downwards.
    int linha = campos;
    lblCódigoPlano = campos.rotulo("lblCódigoPlano");
    lblCódigoLote = campos.rotulo("lblCódigoLote");
    lblStatusLote = rotulo({}, "lblStatusLote", 3, 2);
    txtLinhas->setAlignment(Qt::AlignRight);
    txtValor->setAlignment(Qt::AlignRight);
    txtLinhas->setText("0");
    txtValor->setText("0");

    rotulo(QString::fromUtf8("Lançamentos "), "lblLancamentos", linha, 0);
    rotulo("Linhas", "lblLinhasDigitadas", linha, 1);
    rotulo(QString::fromUtf8("Débito"), "lblDébito", linha, 2);
    rotulo(QString::fromUtf8("Crédito"), "lblCrédito", linha++, 3);
    txtLinhasDigitadas = rotulo({}, "txtLinhasDigitadas", linha, 1);
    txtDébito = rotulo({}, "txtDébito", linha, 2);
    txtCrédito = rotulo({}, "txtCrédito", linha++, 3);
    rotulo(QString::fromUtf8("Diferença"), "lblDiferença", linha, 0);
    txtDiferençaLinhas = rotulo({}, "txtDiferençaLinhas", linha, 1);
    txtDiferençaDébito = rotulo({}, "txtDiferençaDébito", linha, 2);
    txtDiferençaCrédito = rotulo({}, "txtDiferençaCrédito", linha++, 3);
    for (QLabel* l : {txtLinhasDigitadas, txtDiferençaLinhas, txtDébito, txtDiferençaDébito, txtCrédito,
                      txtDiferençaCrédito})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta, QString::fromUtf8("Selecione o registro para editar os lançamentos do Lote, a coluna para "
                                           "ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 4);

    // The frame's buttons; "&Excluir" asks first, and the batches walk by plan and code.
    linha = criaBotoes(lay, linha, {.dicaIncluir = "Incluir um novo Lote no cadastro", .dicaAlterar = "Alterar os dados de um Lote no cadastro", .dicaExcluir = nullptr, .porLinha = 4});
    ui::BarraBotoes botao(this, lay, linha, true);
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir os dados de um Lote do cadastro", 0);
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", 1);
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", 2);
    ++linha;
    cmdDocNum = botao("cmdDocNum", "&Saldo por Doc./Número", "Consistir o saldo por documento/número no lote.", linha, 0);
    cmdVerLote = botao("cmdVerLote", "&Verifica Lote", "Consistir saldos períodicos e inatividade de contas contábeis.",
                       1);
    ++linha;
    criaComentario(lay, linha, 4);

    pDetalhe = oculto("pDetalhe", {});
    pDetalhe->setMaxLength(1);
    // The chosen sort: 99 means none, since the fills sort only for a column below 99. "C" sorts
    // as text and another type as number; "1" in txtPrimeiro means ascending. ordenaGrade writes
    // the three and limpar puts these defaults back.
    txtColSel = oculto("txtColSel", "99");
    txtTipoCol = oculto("txtTipoCol", "C");
    txtPrimeiro = oculto("txtPrimeiro", "0");

    aoEnter(txtCódigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtCódigoLote, [this] { return verificaCodigo(); });
    aoEnter(txtDescriçãoLote);
    aoEnter(txtLinhas, [this] { return verificaLinhas(); });
    aoEnter(txtValor, [this] { return verificaValor(); });
    // Offers the current plan and the plans equivalent to it. `planoAtual_` is read when F2 is
    // pressed, so its being set only at the end of the constructor does no harm.
    aoF2(txtCódigoPlano, [this] {
        lote::abreListaCodigos(txtCódigoPlano, "Selecione um Plano",
                               "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? "
                               "AND (EXISTS ( SELECT CodigoPlanoEqu FROM CONTAEQUIVALENTE WHERE PLANO.CodigoEmp = "
                               "CodigoEmp AND CodigoPlanoOri = ? AND PLANO.CODIGOPLANO = CodigoPlanoEQU ) "
                               "OR CodigoPlano = ?) ORDER BY 1 ",
                               {sessao().EmpresaCodigo, planoAtual_, planoAtual_});
    });
    // Lists only batches with Processado = 'N', under the plan in the field at the moment F2 is
    // pressed.
    aoF2(txtCódigoLote, [this] {
        lote::abreListaCodigos(txtCódigoLote, "Selecione um Lote a Efetivar",
                               "SELECT CODIGOLOTE AS Codigo, DESCRICAO AS Nome FROM LOTECONTABIL WHERE CodigoEmp = ? "
                               "and CodigoPlano = ? and Processado = 'N' ORDER BY 1 ",
                               {sessao().EmpresaCodigo, txtCódigoPlano->text()});
    });

    connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navegaLote(false); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navegaLote(true); });
    connect(cmdDocNum, &QPushButton::clicked, this, [this] { docNum(); });
    connect(cmdVerLote, &QPushButton::clicked, this, [this] { verLote(); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { ordenaGrade(); });
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, [this] { abreDetalhe(grdconsulta->mouseRow()); });
    // "&Alterar" writes only while the header is as shown (the frame's check);
    // the stamp of line writes is not part of what is shown.
    defineRegistro({.tabela = "LOTECONTABIL",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOLOTE"},
                    .colunas = ColunasCabecalhoComparadas,
                    .chave = [this] { return contexto().chave(); },
                    .msgExclusao = QString::fromUtf8("Lote Contabíl não pode ser excluído, há registros associados a ele."),
                    .pontoBloqueioExclusao = true});
    // Quotes are taken out as the field is left, so the user sees the text that will be saved.
    lote::aoFoco(txtDescriçãoLote, QEvent::FocusOut, [e = txtDescriçãoLote] {
        e->setText(SemAspas(e->text()));
    });
    // Shown in the Brazilian form; a text that is no valid value stays for its check to refuse.
    lote::aoFoco(txtValor, QEvent::FocusOut, [e = txtValor] {
        QString m;
        if (const std::optional<Money> v = LeValorDeclarado(e->text(), m)) e->setText(FormataValorLote(*v));
    });
    // Entering either key field takes both labels back to the plain colour. The labels are held by
    // QPointer because focus can still move while the window's children are being destroyed; a
    // label already gone then reads as null and is skipped.
    for (QLineEdit* chave : {txtCódigoPlano, txtCódigoLote})
        lote::aoFoco(chave, QEvent::FocusIn,
                     [plano = QPointer<QLabel>(lblCódigoPlano), lote = QPointer<QLabel>(lblCódigoLote), chave] {
                         for (QLabel* l : {plano.data(), lote.data()})
                             if (l) ui::DefineCorTexto(l, chave->palette().color(QPalette::ButtonText));
                     });

    desabilitaBotoesLote();
    try {
        // With no current plan, three blanks stand in for the code. The member keeps the blanks,
        // while the field shows the trimmed text and so starts empty.
        planoAtual_ = Mostrado(ObtemPlanoAtual()).value_or(QString(3, ' '));
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
    }
    txtCódigoPlano->setText(planoAtual_.trimmed());
}

frmMovCTBLot::~frmMovCTBLot() {
    // An entry-line window closing now finds no header to refresh.
    encerrando_ = true;
}

// The menu item goes back on whatever state abreDetalhe left it in, so the window can be opened
// again.
void frmMovCTBLot::closeEvent(QCloseEvent* evento) {
    lote::habilitaItemMenu(true, itemMenu_);
    ui::FormBase::closeEvent(evento);
}

// Built from the two key fields on each call, so it names another batch as soon as those fields
// change. Code that needs the same batch across several steps takes a copy first.
ContextoLote frmMovCTBLot::contexto() const {
    return LoteDaSessao(txtCódigoPlano->text(), txtCódigoLote->text());
}

void frmMovCTBLot::normalizaCaptions() {
    ui::DefineCorTexto(lblCódigoPlano, palette().color(QPalette::ButtonText));
    ui::DefineCorTexto(lblCódigoLote, palette().color(QPalette::ButtonText));
}

void frmMovCTBLot::desabilitaBotoesLote() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdIncluir, cmdAlterar, cmdExcluir, cmdDocNum, cmdVerLote,
                                                      grdconsulta})
        w->setEnabled(false);
}

// Three states are used: (true, false) for a code not yet registered, (false, true) for a batch
// still open, (false, false) for a posted one or one that must be read again. The grid is enabled
// separately.
void frmMovCTBLot::botoesDoLote(bool incluir, bool demais) {
    cmdIncluir->setEnabled(incluir);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdDocNum, cmdVerLote}) b->setEnabled(demais);
}

// Confirms the plan and fills its description and currency. The answer is also kept in
// `planoInvalido_`, which abreDetalhe reads after ignoring the returned value.
bool frmMovCTBLot::verificaPlano() {
    const std::optional<PlanoLote> p = lote::confirmaPlano(
        txtCódigoPlano, txtDescriçãoPlano, txtMoedaPlano, lblCódigoPlano, [this](const QString& plano, QString& m) {
            return VerificaPlanoLote(sessao().EmpresaCodigo, planoAtual_, plano, m);
        });
    planoInvalido_ = !p;
    if (!p) return false;
    // With a mode set only the answer counts. Going further would move the focus and, with a blank
    // code, clear the header that the calling code is working on.
    if (!modo_.isEmpty()) return true;
    // A code already typed is left alone: its own Enter loads the batch, so nothing is cleared
    // here.
    if (!txtCódigoLote->text().trimmed().isEmpty()) {
        txtCódigoLote->setFocus();
        return true;
    }
    // The header is reset before the grid is filled, because mostraTotais runs at the end of the
    // fill and compares the lines with these two fields.
    txtDescriçãoLote->clear();
    txtLinhas->setText("0");
    txtValor->setText("0");
    for (QLabel* l : {txtLinhasDigitadas, txtDiferençaLinhas, txtDébito, txtDiferençaDébito, txtCrédito,
                      txtDiferençaCrédito})
        l->clear();
    // The fill can show a box, and the window may be closed while it is up. Without the guard the
    // next lines would use fields that no longer exist.
    GuardaJanela guarda(this);
    carregaGradeLinhas();
    if (guarda.fechada()) return false;
    if (!lote::propoeCodigoLote(p->codigo, txtCódigoLote)) return false;
    txtCódigoLote->setFocus();
    return true;
}

// Returns true both for an open batch and for a code not registered; `loteAchado_` tells the two
// apart. The three flags are reset first, so validaCamposLote and abreDetalhe can read them after
// the call as the result of this check alone.
bool frmMovCTBLot::verificaCodigo() {
    loteEfetivado_ = loteAchado_ = false;
    codigoBranco_ = false;
    if (txtCódigoLote->text().trimmed().isEmpty()) {
        codigoBranco_ = true;
        return aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCódigoLote);
    }
    std::optional<CabecalhoLote> c;
    try {
        ui::CodigoDoCampo<codigo::Lote>(txtCódigoLote);
        c = LeCabecalhoLote(contexto());
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    if (c) {
        loteAchado_ = true;
        // The stored header replaces the fields only on the user's own Enter, or in mode "C" while
        // the first grid row is empty. In mode "V", used before a save, it must not: the values
        // just typed would be overwritten by the old ones.
        if (modo_.isEmpty() || (modo_ == "C" && grdconsulta->textMatrix(1, 0).isEmpty())) exibeLote(*c);
        if (c->processado == "S") {
            // A posted batch is still shown, but with its buttons off, and the check fails so that
            // neither a save nor the entry-line window goes ahead.
            loteEfetivado_ = true;
            aviso(MsgEfetivado);
            botoesDoLote(false, false);
            if (cmdLimpar->isEnabled()) cmdLimpar->setFocus();
        } else {
            botoesDoLote(false, true);
        }
        // No paint forced here: the window paints once, with the grid ready, when the Enter returns.
        grdconsulta->setEnabled(true);
    } else {
        // An unknown code is not an error: it is how a new batch starts, so only the button to
        // include it is enabled.
        botoesDoLote(true, false);
        lblStatusLote->clear();
    }
    ui::DefineCorTexto(lblCódigoLote, Vermelho);
    if (modo_.isEmpty() && !loteEfetivado_) txtDescriçãoLote->setFocus();
    return !loteEfetivado_;
}

// Puts a stored header on screen with its plan data, lines and totals. It writes the key fields
// first, since contexto() and with it the grid fill depend on them.
void frmMovCTBLot::exibeLote(const CabecalhoLote& c) {
    txtCódigoPlano->setText(c.plano.texto());
    txtCódigoLote->setText(c.lote.texto());
    txtDescriçãoLote->setText(c.descricao);
    txtLinhas->setText(QString::number(c.linhas));
    txtValor->setText(FormataValorLote(c.valor));
    if (c.processado == "S") {
        lblStatusLote->setText("Lote Efetivado");
        ui::DefineCorTexto(lblStatusLote, Vermelho);
    } else {
        lblStatusLote->setText("Lote a Efetivar");
        ui::DefineCorTexto(lblStatusLote, VermelhoEscuro);
    }
    // Mode "V" lets verificaPlano fill the plan's description and currency without moving the
    // focus or proposing a new code. The former mode is put back because a caller may still be
    // inside its own, as abreDetalhe is with "C".
    const QString antes = modo_;
    modo_ = "V";
    verificaPlano();
    modo_ = antes;
    // Called once the fields hold the stored header, as a change is accepted only against the
    // header as shown.
    guardaCarregada();
    carregaGradeLinhas();
}

bool frmMovCTBLot::verificaLinhas() {
    linhasInvalidas_ = false;
    QString mensagem;
    const std::optional<int> n = LeLinhasDeclaradas(txtLinhas->text(), mensagem);
    if (!n) {
        linhasInvalidas_ = true;
        return aviso(mensagem, txtLinhas);
    }
    // The count is rewritten with zeros up to five digits: 12 becomes 00012. A refused text stays
    // as typed, with `linhasInvalidas_` set.
    txtLinhas->setText(QString::number(*n).rightJustified(5, '0'));
    if (modo_.isEmpty()) txtValor->setFocus();
    return true;
}

bool frmMovCTBLot::verificaValor() {
    valorInvalido_ = false;
    // A blank value is taken as zero before it is parsed, so leaving the field empty is not
    // refused as an invalid value.
    if (txtValor->text().trimmed().isEmpty()) txtValor->setText("0");
    QString mensagem;
    if (!LeValorDeclarado(txtValor->text(), mensagem)) {
        valorInvalido_ = true;
        return aviso(mensagem, txtValor);
    }
    // On the user's Enter the focus goes to the button that verificaCodigo left enabled: include
    // for a new code, change for a stored batch. With neither enabled it returns to the plan.
    if (modo_.isEmpty()) {
        if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        else if (cmdAlterar->isEnabled()) cmdAlterar->setFocus();
        else txtCódigoPlano->setFocus();
    }
    return true;
}

// Runs the checks of the Enter key again in one go before a save, under mode "V" so that they
// neither move on to the next field nor reload it. Each step runs only if the ones before passed,
// so the user gets one refusal at a time, and the mode is emptied on the way out in either case.
bool frmMovCTBLot::validaCamposLote() {
    modo_ = "V";
    bool ok = verificaPlano() && !planoInvalido_;
    if (ok) {
        // The returned value is not used; the flags say why a code was refused. A code not
        // registered passes, as it must for an inclusion.
        verificaCodigo();
        ok = !codigoBranco_ && !loteEfetivado_;
    }
    if (ok && txtDescriçãoLote->text().trimmed().isEmpty()) {
        aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtDescriçãoLote);
        ok = false;
    }
    if (ok) {
        // Quotes go before the text is filled up to 50, so the removed characters do not count in
        // the width.
        txtDescriçãoLote->setText(PreencheChave(SemAspas(txtDescriçãoLote->text()), 50));
    }
    ok = ok && verificaLinhas() && verificaValor();
    modo_.clear();
    return ok;
}

// Meant for fields that have passed validaCamposLote: it reports nothing, and a line count or
// value that cannot be read becomes zero. The posted mark is not filled in.
CabecalhoLote frmMovCTBLot::cabecalho() const {
    QString m;
    CabecalhoLote c;
    const ContextoLote l = contexto();
    c.plano = l.plano;
    c.lote = l.lote;
    c.descricao = txtDescriçãoLote->text();
    c.linhas = LeLinhasDeclaradas(txtLinhas->text(), m).value_or(0);
    c.valor = LeValorDeclarado(txtValor->text(), m).value_or(Money());
    return c;
}

// Only writes and records the outcome in `resultado_` or `exclusao_`; no box is shown here, as one
// would hold the transaction open while it waits for the user. aposGravar reads the outcome
// afterwards.
void frmMovCTBLot::escreve(ui::Operacao op) {
    // Each writer keeps its own transaction (a savepoint inside the frame's).
    switch (op) {
    case ui::Operacao::Inclusao:
        // Emptied first because aposGravar reads an empty code, after a "code in use" outcome, as
        // no free code left; one kept from an earlier try would be proposed again.
        proximoCodigo_.clear();
        resultado_ = IncluiLote(contexto().empresa, cabecalho(), &proximoCodigo_);
        break;
    case ui::Operacao::Alteracao:
        resultado_ = AlteraLote(contexto().empresa, cabecalho());
        break;
    case ui::Operacao::Exclusao: {
        // The log keeps the value as the database writes it, not as the field shows it.
        QString m;
        const std::optional<Money> v = LeValorDeclarado(txtValor->text(), m);
        // A value that cannot be parsed is passed on as it stands in the field, so a bad text does
        // not stop the deletion.
        exclusao_ = Mostrado(ExclusaoLote::exclui(contexto(), txtDescriçãoLote->text(), txtLinhas->text(),
                                                  v ? ValorParaSql(*v) : txtValor->text()));
        break;
    }
    }
}

// Shows the stored header in place of the one on screen. `recusadoPorOutro_` makes the aposGravar
// that follows return at once; otherwise it would reach limpar() and wipe what was just shown. If
// the batch no longer exists, the window is cleared instead.
void frmMovCTBLot::mostraAtual() {
    // The header as it is now; Enter in the code offers it for a change again.
    recusadoPorOutro_ = true;
    const ContextoLote l = contexto();
    std::optional<CabecalhoLote> atual;
    try {
        atual = LeCabecalhoLote(l);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    if (!atual) {
        limpar();
        return;
    }
    exibeLote(*atual);
    // exibeLote leaves the buttons alone, so they are switched off here: nothing can be saved
    // until Enter in the code runs verificaCodigo, which decides again what is allowed.
    botoesDoLote(false, false);
    normalizaCaptions();
    txtCódigoLote->setFocus();
}

void frmMovCTBLot::travaAntes() {
    // Deleted by another station: no change to compare, said as such.
    const ContextoLote l = contexto();
    if (!LeCabecalhoLote(l)) {
        // Set before the throw, as it is what tells aposGravar to show the "not registered"
        // message.
        loteRemovido_ = true;
        throw db::DbError(db::ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    }
}

// `gravou` alone does not mean that the batch was written: a writer can run without error and
// still refuse, which shows only in `resultado_` or `exclusao_`. That is why both are tested
// together below.
void frmMovCTBLot::aposGravar(ui::Operacao op, bool gravou) {
    // The exchange reads and clears the flag in one step, so it affects this save only and not the
    // next one.
    if (std::exchange(recusadoPorOutro_, false)) return;
    if (std::exchange(loteRemovido_, false)) aviso(MsgLoteNaoCadastrado);
    if (op == ui::Operacao::Inclusao && gravou && resultado_ == ResultadoCabecalho::CodigoEmUso) {
        // Another station took the code: the next free one is proposed, the typed header stays.
        aviso(proximoCodigo_.isEmpty() ? MsgCodigosLoteEsgotados : MensagemCodigoEmUso(proximoCodigo_),
              txtCódigoLote);
        if (!proximoCodigo_.isEmpty()) txtCódigoLote->setText(proximoCodigo_);
        // The include button is switched back on so that the user can save at once under the
        // proposed code, with the rest of the header untouched.
        cmdIncluir->setEnabled(true);
        grdconsulta->setEnabled(true);
        return;
    }
    // After an inclusion the batch is read back with an empty mode, which loads it as if its code
    // had been entered and sets `loteAchado_`, needed by abreDetalhe. Row 1 of a new batch is the
    // blank one, so the entry-line window opens without a line shown.
    if (op == ui::Operacao::Inclusao && gravou) {
        normalizaCaptions();
        modo_.clear();
        GuardaJanela guarda(this);
        verificaCodigo();
        if (guarda.fechada()) return;
        grdconsulta->setEnabled(true);
        ui::DefineCorTexto(lblCódigoPlano, Vermelho);
        ui::DefineCorTexto(lblCódigoLote, Vermelho);
        grdconsulta->setFocus();
        abreDetalhe(1);
        return;
    }
    if (gravou && op == ui::Operacao::Alteracao) {
        if (resultado_ == ResultadoCabecalho::LoteEfetivado) aviso(MsgEfetivado);
        else if (resultado_ == ResultadoCabecalho::LoteInexistente)
            aviso(MsgLoteNaoCadastrado);
    }
    if (gravou && op == ui::Operacao::Exclusao && exclusao_ == ExclusaoLote::Resultado::LoteEfetivado)
        aviso(MsgEfetivado);
    else if (gravou && op == ui::Operacao::Exclusao && exclusao_ == ExclusaoLote::Resultado::LoteInexistente)
        aviso(MsgLoteNaoCadastrado);
    // Changes and deletions end here whether written, refused or failed, and so does an inclusion
    // that failed: the window goes back to empty.
    limpar();
}

// Asks before deleting. A batch with entries in the journal is refused outright; otherwise the
// question is built from the batch's imports. The navigation buttons stay off while the boxes are
// up and come back before the answer is tested, so a "No" leaves the window usable.
void frmMovCTBLot::excluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    const ContextoLote l = contexto();
    bool confirmado = false;
    try {
        if (ExclusaoLote::registradoEmDiario(l)) {
            aviso(QString::fromUtf8("O Lote possui lançamentos registrados em Diário, verifique."));
        } else {
            confirmado = ui::msgBox(ExclusaoLote::confirmacao(ExclusaoLote::importacoes(l)), ui::MsgButtons::YesNo,
                                    ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) ==
                         ui::MsgResult::Yes;
        }
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    ui::HabilitaBotoesNavegacao(this, "S");
    if (!confirmado) return;
    // Done after the navigation buttons are back, so the batch's own buttons are off while the
    // deletion runs.
    desabilitaBotoesLote();
    grava(ui::Operacao::Exclusao);
}

// The order matters: the fill reads the key fields, the declared lines and value and the chosen
// sort, so all of them are reset before it. With the keys blank, it leaves just the heading and
// one blank row.
void frmMovCTBLot::limpar() {
    pickers::Ampulheta a;
    desabilitaBotoesLote();
    normalizaCaptions();
    for (QLineEdit* e : {txtCódigoPlano, txtCódigoLote, txtDescriçãoLote}) e->clear();
    txtDescriçãoPlano->clear();
    txtMoedaPlano->clear();
    lblStatusLote->clear();
    txtLinhas->setText("0");
    txtValor->setText("0");
    for (QLabel* l : {txtLinhasDigitadas, txtDiferençaLinhas, txtDébito, txtDiferençaDébito, txtCrédito,
                      txtDiferençaCrédito})
        l->clear();
    txtColSel->setText("99");
    txtTipoCol->setText("C");
    txtPrimeiro->setText("0");
    GuardaJanela guarda(this);
    carregaGradeLinhas();
    if (guarda.fechada()) return;
    txtCódigoPlano->setFocus();
}

// Steps through the company's batches, posted ones included, across plans. Plan (3) and code (10)
// are joined into one key of 13 characters and compared with the joined columns, so after the last
// batch of a plan comes the first of the next. Going back, the descending order makes the first
// record the nearest lower key.
void frmMovCTBLot::navegaLote(bool proximo) {
    const QString chave =
        PreencheChave(SemAspas(txtCódigoPlano->text()), 3) + PreencheChave(SemAspas(txtCódigoLote->text()), 10);
    auto le = [&](const QString& k) {
        const QString junta = ConcatenaSql("CODIGOPLANO", "CODIGOLOTE");
        return banco().snapshot("SELECT * FROM LOTECONTABIL WHERE CODIGOEMP = ? AND " + junta +
                                    (proximo ? " > ? ORDER BY CODIGOEMP, CODIGOPLANO, CODIGOLOTE"
                                             : " < ? ORDER BY CODIGOEMP, CODIGOPLANO DESC, CODIGOLOTE DESC"),
                                {sessao().EmpresaCodigo, k});
    };
    try {
        db::Recordset rs = le(chave);
        // At either end the search wraps round: forward it starts again from 13 blanks, which sort
        // before the codes, and backward from 13 characters of code 127, which sort after them.
        // Still no record means the company has no batch, and the fields stay as they are.
        if (rs.eof()) rs = le(proximo ? QString(13, ' ') : QString(13, QChar(127)));
        if (!rs.eof()) {
            const std::optional<CabecalhoLote> c =
                LeCabecalhoLote(LoteDaSessao(rs["CODIGOPLANO"].toString(), rs["CODIGOLOTE"].toString()));
            // The batch may be deleted between the two reads; the window then keeps what it was
            // showing.
            if (c) exibeLote(*c);
        }
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    txtCódigoLote->setFocus();
}

// Opens the window by its registered name, so this file needs no header of it. The key is handed
// over through fields found by object name; a name that is not there is skipped, and an
// unregistered window means nothing happens.
void frmMovCTBLot::docNum() {
    QWidget* w = ui::FormRegistry::create("frmMovCtbCdn");
    if (!w) return;
    const ContextoLote l = contexto();
    for (const auto& [nome, valor] :
         {std::pair{"xCodigoEmp", l.empresa.texto()}, std::pair{"xCodigoPlano", l.plano.texto()},
          std::pair{"xCodigoLote", l.lote.texto()}})
        if (auto* e = w->findChild<QLineEdit*>(nome)) e->setText(valor);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
}

void frmMovCTBLot::verLote() {
    if (txtCódigoLote->text().trimmed().isEmpty()) return;
    // Taken before the warnings are shown, because the window may be closed while one of them is
    // up.
    GuardaJanela guarda(this);
    ui::DesabilitaBotoesNavegacao(this, "S");
    {
        pickers::Ampulheta a;
        const ContextoLote l = contexto();
        MostraAvisos(VerificaLote(l, ModoVerificaLote::Cadastro).avisos);
    }
    if (guarda.fechada()) return;
    ui::HabilitaBotoesNavegacao(this, "S");
    cmdVerLote->setFocus();
}

namespace {

// The title is UTF-8 and is converted where it is used.
struct Cabecalho {
    const char* titulo;
    int alinhamento;
};

// The columns a row widens: the codes, the document, the sign and the value;
// the dates take the width of "99/99/9999".
bool ColunaMedida(int c, int d) { return c <= 6 + d || c == 9 + d || c == 10 + d; }

} // namespace

// Fills the whole grid from the database for the key in the fields, then restores the sort, the
// column widths and the totals. The grid is left disabled; verificaCodigo enables it once the
// batch is known.
void frmMovCTBLot::carregaGradeLinhas() {
    // The busy pointer shows at once without the event loop; nothing is painted
    // before the grid is full (a half-changed window painted, then painted again).
    ui::Ampulheta a;
    // By reduced code every column from "C.Contábil" on sits one further right.
    const int d = reduzido_ ? 1 : 0;
    const int colunas = reduzido_ ? ColunasGradeLoteReduzido : ColunasGradeLote;
    // The columns after the sign get width zero. They carry the sortable forms of the two dates
    // and the value: 11, 12 and 13, or 12, 13 and 14 by reduced code.
    const int colSinal = 10 + d;
    ui::FlexGrid& g = *grdconsulta;
    g.setEnabled(false);
    g.setVisible(false);
    g.setRows(1);
    g.setCols(colunas);
    g.setFixedRows(0);
    // The list must have an entry for each grid column, as the loop below indexes it by column
    // number; a new column needs its heading here too.
    QList<Cabecalho> cabecalhos = {{"Linha", 1}, {"C.Contábil", 1}, {"Unidade", 1}, {"Aplicação", 1}, {"Centro Cont.", 1}, {"Documento", 1}, {"Número", 1}, {"Lançamento", 4}, {"Referência", 4}, {"Valor", 7}, {"S", 4}, {"", 1}, {"", 1}, {"", 1}};
    if (reduzido_) cabecalhos.insert(1, {"C.Reduzida", 1});
    for (int c = 0; c < colunas; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(cabecalhos[c].titulo));
        g.setColAlignment(c, cabecalhos[c].alinhamento);
        g.setColWidth(c, c <= colSinal ? ui::LarguraTextoCelula(this, QString::fromUtf8(cabecalhos[c].titulo)) : 0);
    }
    // The rows go straight from the statement into the grid's blocks, each
    // column measured once over its texts.
    class NaGrade : public DestinoGradeLote {
    public:
        // The row count starts from the rows already in the batch, so the heading counts towards
        // the limit.
        NaGrade(ui::FlexGrid& g, QWidget* janela, int d) : lote(g, janela), linhas_(lote.linhas()) {
            for (int c = 0; c < g.cols(); ++c)
                if (ColunaMedida(c, d)) lote.defineMedida(c, ui::LoteLinhas::Medida::SemBrancosFinais);
        }
        // Returns false at the first row that does not fit, which refuses the row; those already
        // taken stay. The box about it waits until the grid is visible again.
        bool linha(const QByteArrayView* celulas, int colunas) override {
            if (!pickers::CabeLinha(linhas_, colunas)) {
                excedeu = true;
                return false;
            }
            lote.linhaUtf8(celulas, colunas);
            ++linhas_;
            return true;
        }
        // Must stay declared before `linhas_`: members are initialised in declaration order, and
        // `linhas_` takes its first value from this one.
        ui::LoteLinhas lote;
        bool excedeu = false;

    private:
        int linhas_; // the grid's and the batch's
    };
    NaGrade dados(g, this, d);
    try {
        // Read before the rows: a line written between the two makes the next
        // save find another mark, and the grid is read again then.
        versaoMostrada_ = LeVersaoLinhas(contexto());
        PercorreGradeLote(contexto(), reduzido_, nullptr, dados);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    const bool excedeu = dados.excedeu;
    // Only the count and the two sums are kept; the rows themselves live in the grid. contaLinha
    // later adjusts these sums row by row.
    mostrados_ = GradeLote();
    mostrados_.quantidade = dados.quantidade;
    mostrados_.debito = dados.debito;
    mostrados_.credito = dados.credito;
    if (mostrados_.quantidade > 0)
        for (const int c : {7 + d, 8 + d}) dados.lote.mede(c, QStringLiteral("99/99/9999"));
    dados.lote.grava();
    // The widths are saved before aplicaLarguras hands out spare room, so they stay the natural
    // ones. The size of this list also tells atualizaLinhas whether the grid was ever filled.
    larguras_.clear();
    for (int c = 0; c < colunas; ++c) larguras_ << (c <= colSinal ? g.colWidth(c) : 0);
    // An empty batch gets one blank row, so there is a row under the heading once that is fixed
    // and row 1 is selected.
    if (g.rows() == 1) g.setRows(2);
    aplicaLarguras();
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRow(1);
    g.setCol(0);
    const int coluna = txtColSel->text().toInt();
    if (coluna < 99)
        ui::OrdenaGrade(g, coluna, txtTipoCol->text() == "C" ? ui::OrdemPor::Texto : ui::OrdemPor::Numero,
                        txtPrimeiro->text() == "1");
    g.setCol(0);
    g.setVisible(true);
    if (excedeu) aviso(QString::fromUtf8("Informação selecionada excede a capacidade da consulta"));
    mostraTotais();
}

// Adds a row to the shown totals with `vezes` 1 and takes it out with -1. Changing a debit of
// 100,00 to 150,00 takes out 100 and adds 150, so the debit rises by 50 and the count stays. The
// amount comes from the hidden value column; one that cannot be read counts as zero, and a sign
// other than D or C changes only the count.
void frmMovCTBLot::contaLinha(const QStringList& linha, int vezes) {
    const int d = reduzido_ ? 1 : 0;
    const QString sinal = linha.value(10 + d).trimmed();
    const Money v = Money::parseBr(linha.value(13 + d)).value_or(Money());
    mostrados_.quantidade += vezes;
    const Money parcela = vezes > 0 ? v : Money() - v;
    if (sinal == "D") mostrados_.debito += parcela;
    else if (sinal == "C") mostrados_.credito += parcela;
}

void frmMovCTBLot::aplicaLarguras() {
    // The value column takes the spare width; it never gives up the width of its
    // amounts (a narrow grid scrolls instead).
    ui::FlexGrid& g = *grdconsulta;
    const int colValor = reduzido_ ? 10 : 9;
    // Works on a copy, so repeated calls start from the natural widths and the spare room is not
    // added twice. With 10000 usable and 8500 taken, the value column grows by 1500.
    QList<int> larguras = larguras_;
    const int util = pickers::LarguraGradeTwips(g) - 400;
    int soma = 0;
    for (int c = 0; c <= colValor + 1 && c < larguras.size(); ++c) soma += larguras[c];
    if (soma < util && colValor < larguras.size()) larguras[colValor] += util - soma;
    for (int c = 0; c < larguras.size(); ++c) g.setColWidth(c, larguras[c]);
}

// Sets the counted lines against the declared ones; a declared field that cannot be read counts as
// zero. `mostrados_` must be up to date before the call.
void frmMovCTBLot::mostraTotais() {
    QString m;
    const TotaisLote t = CalculaTotaisLote(mostrados_, LeLinhasDeclaradas(txtLinhas->text(), m).value_or(0),
                                           LeValorDeclarado(txtValor->text(), m).value_or(Money()));
    txtLinhasDigitadas->setText(t.linhasDigitadas);
    txtDiferençaLinhas->setText(t.diferencaLinhas);
    txtDébito->setText(t.debito);
    txtCrédito->setText(t.credito);
    txtDiferençaDébito->setText(t.diferencaDebito);
    txtDiferençaCrédito->setText(t.diferencaCredito);
    const QColor preto(0, 0, 0);
    ui::DefineCorTexto(txtDiferençaLinhas, t.linhasAbaixo ? Vermelho : preto);
    ui::DefineCorTexto(txtDiferençaDébito, t.debitoAbaixo ? Vermelho : preto);
    ui::DefineCorTexto(txtDiferençaCrédito, t.creditoAbaixo ? Vermelho : preto);
}

// Brings the grid up to date after a save by reading again only the lines in `numeros`. With mark
// 7 shown, a save that went from 7 to 8 is patched in and 8 becomes the shown mark; one that
// started from 9 means that other changes came between, and everything is read again.
void frmMovCTBLot::atualizaLinhas(const QStringList& numeros, const VersaoLinhas& versao) {
    ui::FlexGrid& g = *grdconsulta;
    const int d = reduzido_ ? 1 : 0;
    const int colunas = g.cols();
    // A grid never filled (or of another layout) is filled whole; so is one
    // behind the stored batch: another station's lines (written, changed or
    // gone) moved the mark before this save, and rows and totals must be the
    // batch's.
    if (larguras_.size() != colunas || colunas != (reduzido_ ? ColunasGradeLoteReduzido : ColunasGradeLote) ||
        versao.antes < 0 || versao.antes != versaoMostrada_)
        return carregaGradeLinhas();
    GradeLote lidas;
    try {
        lidas = CarregaGradeLote(contexto(), reduzido_, numeros);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    // An empty batch shows one blank row under the heading.
    if (mostrados_.quantidade == 0 && g.rows() == 2) g.setRows(1);
    bool foraDeOrdem = false, mudou = false;
    for (const QString& numero : numeros) {
        const QString chave = numero.trimmed();
        if (chave.isEmpty()) continue;
        // The row is looked for by its line number, since a chosen sort may have put it anywhere.
        // The search starts at 1 to skip the heading, and -1 means that the line is not shown yet.
        int r = -1;
        for (int i = 1; i < g.rows() && r < 0; ++i)
            if (g.textMatrix(i, 0).trimmed() == chave) r = i;
        const QStringList* nova = nullptr;
        for (const QStringList& l : lidas.linhas)
            if (l[0].trimmed() == chave) nova = &l;
        // The old amounts leave the totals while the grid still holds them; after the row is
        // overwritten or removed they could not be recovered.
        if (r > 0) {
            QStringList antiga;
            for (int c = 0; c < colunas; ++c) antiga << g.textMatrix(r, c);
            contaLinha(antiga, -1);
        }
        // A number that the read did not return belongs to a deleted line: its row goes, and its
        // amounts are already out of the totals.
        if (!nova) {
            if (r > 0) g.removeRow(r);
            continue;
        }
        if (r < 0) {
            // When no further row fits, the full fill takes over, with its own handling of the
            // limit.
            if (!pickers::CabeLinha(g)) return carregaGradeLinhas();
            r = g.rows();
            g.setRows(r + 1);
            // Compared as text, the way column 0 is sorted below. Only a number smaller than the
            // one above it calls for a new sort; a line added at the end does not.
            if (r > 1 && g.textMatrix(r - 1, 0) > (*nova)[0]) foraDeOrdem = true;
        }
        // Widths only grow here: a shorter text or a removed line does not narrow a column until
        // the next full fill.
        for (int c = 0; c < colunas; ++c) {
            g.setTextMatrix(r, c, (*nova)[c]);
            if (ColunaMedida(c, d))
                larguras_[c] = std::max(larguras_[c], ui::LarguraTextoCelula(this, SemBrancosFinais((*nova)[c])));
        }
        for (const int c : {7 + d, 8 + d})
            larguras_[c] = std::max(larguras_[c], ui::LarguraTextoCelula(this, QStringLiteral("99/99/9999")));
        contaLinha(*nova, 1);
        mudou = true;
    }
    // The mark moves on only after the rows are patched, so the next save is compared with what
    // the grid really shows.
    versaoMostrada_ = versao.depois;
    if (g.rows() == 1) g.setRows(2);
    aplicaLarguras();
    // The rows stand as a fill would put them: in line order, then the chosen sort.
    const int coluna = txtColSel->text().toInt();
    // Removing rows does not disturb the order, so without a new or changed line no sort is run.
    if (mudou && (foraDeOrdem || coluna < 99)) ui::OrdenaGrade(g, 0, ui::OrdemPor::Texto, true);
    if (mudou && coluna < 99)
        ui::OrdenaGrade(g, coluna, txtTipoCol->text() == "C" ? ui::OrdemPor::Texto : ui::OrdemPor::Numero,
                        txtPrimeiro->text() == "1");
    g.setRow(1);
    g.setCol(0);
    mostraTotais();
}

// Sorts by the heading clicked; clicks on other rows are ignored. The direction flips with each
// sort, whichever column was clicked.
void frmMovCTBLot::ordenaGrade() {
    ui::FlexGrid& g = *grdconsulta;
    if (g.mouseRow() != 0) return;
    int coluna = g.mouseCol();
    const int d = reduzido_ ? 1 : 0;
    const bool numerica = coluna >= 7 + d && coluna <= 9 + d;
    // Dates and value are sorted by their hidden twins four columns on: 7 goes to 11, 8 to 12 and
    // 9 to 13, or 8 to 12 and so on by reduced code. The shifted number is what gets stored, so a
    // later fill can sort by it directly.
    if (numerica) coluna += 4;
    ui::OrdenaGrade(g, coluna, numerica ? ui::OrdemPor::Numero : ui::OrdemPor::Texto, ascendente_);
    txtColSel->setText(QString::number(coluna));
    txtTipoCol->setText(numerica ? "N" : "C");
    txtPrimeiro->setText(ascendente_ ? "1" : "0");
    ascendente_ = !ascendente_;
}

// Created without a parent: it is a window of its own, freed by the delete-on-close attribute that
// abreDetalhe sets and not by this one.
frmMovCTBLotDet* frmMovCTBLot::criaDetalhe() { return new frmMovCTBLotDet(nullptr); }

// Opens the entry lines of the batch at the given grid row; the heading is ignored. The plan is
// checked in mode "V" and the code in "C", which loads the header only when the grid has no line
// yet. The flags then decide, and `loteAchado_` is needed because verificaCodigo also accepts
// codes that are not registered.
void frmMovCTBLot::abreDetalhe(int linhaGrade) {
    if (linhaGrade <= 0) return;
    modo_ = "V";
    verificaPlano();
    modo_ = "C";
    verificaCodigo();
    modo_.clear();
    if (planoInvalido_ || codigoBranco_ || loteEfetivado_ || !loteAchado_) return;
    frmMovCTBLotDet* det = criaDetalhe();
    det->setAttribute(Qt::WA_DeleteOnClose);
    QString m;
    det->defineLote(this, txtDescriçãoPlano->text(), txtMoedaPlano->text(), txtDescriçãoLote->text(),
                    txtLinhas->text(),
                    FormataValorLote(LeValorDeclarado(txtValor->text(), m).value_or(Money())));
    // The blank row of an empty batch has no number, so the window then opens without a line
    // chosen.
    const QString linha = grdconsulta->textMatrix(linhaGrade, 0);
    if (!linha.trimmed().isEmpty()) det->mostraLinha(linha);
    // This window stays disabled, with its menu item, until the other is destroyed, so the batch
    // cannot be changed here while its lines are being edited.
    setEnabled(false);
    lote::habilitaItemMenu(false, itemMenu_);
    connect(det, &QObject::destroyed, this, [this] {
        if (encerrando_) return;
        setEnabled(true);
        lote::habilitaItemMenu(true, itemMenu_);
        activateWindow();
        cmdLimpar->setFocus();
        // Closed by its "&Fim": the batch is read again, once the entry-line
        // window is gone (and only while this window still exists).
        if (pDetalhe->text() == "S") {
            // Cleared before the delayed read, so one closing leads to a single reload.
            pDetalhe->clear();
            QTimer::singleShot(0, this, [this] {
                // An empty mode is what makes verificaCodigo load the header and grid again
                // instead of only checking the code.
                modo_.clear();
                verificaCodigo();
            });
        }
    });
    det->move(pos() + QPoint(13, 20));
    det->show();
    det->activateWindow();
}

} // namespace zeko::accounting
