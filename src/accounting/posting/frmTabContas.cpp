/*
 * Edits the session company's single row of posting accounts and standard histories, one account
 * and one history per event. Opening fills a hidden plan field and then loads the row; the event
 * index ties together the two input fields, their two description labels and the positions in
 * ParamContas. The description helpers look a code up and return either its name or a fixed
 * not-found text, and the per-field checks compare the label with that text to accept or refuse.
 * The same checks serve Enter in a field and the pass over the whole form, while writing collects
 * the fields into a fresh ParamContas.
 */
#include "accounting/common/ContaLancavel.h"
#include "accounting/posting/frmTabContas.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabContas> registerFrmTabContas("frmTabContas");

namespace {
// Doubles as message and failure marker: verificaConta compares the label with this exact text, so
// it must never equal a real account description.
const QString ContaNaoEncontrada =
    QString::fromUtf8("Conta Contábil não cadastrada ou se encontra inativa. Verifique e corrija.");
const QString HistoricoNaoEncontrado = QString::fromUtf8("Código de Histórico não cadastrado. Verifique e corrija.");
} // namespace

frmTabContas::frmTabContas(QWidget* parent) : FrmCadastro(parent) {
    // The key is a lambda, so the company is taken from the session when the key is asked for, not
    // when the window is built. aposGravar ignores both its arguments and reloads the form in
    // either case.
    defineRegistro({.tabela = "PARAMCONTAS",
                    .chaves = {"CODIGOEMP"},
                    .chave = [] { return db::Params{sessao().EmpresaCodigo}; },
                    .aposGravar = [this](Operacao, bool) { limpa(); }});
    auto* lay = AbreJanela(this, "frmTabContas", "7131", QString::fromUtf8("Contas Contábeis para Contabilização"));

    // Never shown, yet descreveConta searches accounts in this plan and dosCampos writes it to the
    // row.
    txtCodigoPlano = new QLineEdit(this);
    txtCodigoPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    txtCodigoPlano->setVisible(false);

    // The 29 events are taller than a 768-line screen: they scroll, the buttons stay.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName("scrEventos");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus); // the tab order walks the fields, not the frame
    auto* quadro = new QWidget(rolagem);
    auto* ev = new QGridLayout(quadro);
    ev->setContentsMargins(0, 0, 0, 0);

    const auto& eventos = Eventos();
    for (int i = 0; i < EventosContabeis; ++i) {
        const EventoContabil& evento = eventos[i];
        const QString sufixo = QString::fromUtf8(evento.sufixo);
        // A null grupo leaves column 0 empty, so a heading stands only beside the events that
        // carry one.
        if (evento.grupo) ev->addWidget(new QLabel(QString::fromUtf8(evento.grupo), this), i, 0);
        ev->addWidget(new QLabel(QString::fromUtf8(evento.rotulo), this), i, 1);
        // The names and hints are kept in local arrays because constData() points into them; the
        // bytes last only until the end of this pass of the loop.
        const QByteArray nomeCC = ("txtCC" + sufixo).toUtf8();
        const QByteArray nomeHist = ("txtHist" + sufixo).toUtf8();
        const QByteArray dicaCC = (QString::fromUtf8("Informe o Código da Conta Contábil para ") +
                                   QString::fromUtf8(evento.dicaConta) + ". F2 - Consulta Contas")
                                      .toUtf8();
        const QByteArray dicaHist =
            (QString::fromUtf8("Informe o código para o Histórico padrão para lançamentos de ") +
             QString::fromUtf8(evento.dicaHistorico) + QString::fromUtf8(". F2 - Consulta Históricos"))
                .toUtf8();
        txtCC[i] = qobject_cast<QLineEdit*>(CriaCampo(this, {.nome = nomeCC.constData(), .rotulo = nullptr, .largura = 10, .dica = dicaCC.constData()}));
        txtHist[i] =
            qobject_cast<QLineEdit*>(CriaCampo(this, {.nome = nomeHist.constData(), .rotulo = nullptr, .largura = 3, .dica = dicaHist.constData()}));
        lblConta[i] = new ui::RotuloValor(this);
        lblConta[i]->setObjectName("lblNome" + sufixo + "(0)");
        lblHist[i] = new ui::RotuloValor(this);
        lblHist[i]->setObjectName("lblNome" + sufixo + "(1)");
        ev->addWidget(txtCC[i], i, 2);
        ev->addWidget(lblConta[i], i, 3);
        ev->addWidget(txtHist[i], i, 4);
        ev->addWidget(lblHist[i], i, 5);

        // The index is captured by value, so each field keeps checking its own event after the
        // loop has moved on.
        aoEnter(txtCC[i], [this, i] { return verificaConta(i); });
        aoEnter(txtHist[i], [this, i] { return verificaHistorico(i); });
        aoF2(txtCC[i], [campo = txtCC[i]] { AbrePicker(campo, "frmBuscaCC"); });
        aoF2(txtHist[i], [campo = txtHist[i]] {
            AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Histórico"),
                       "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo",
                       {sessao().EmpresaCodigo});
        });
    }
    ev->setColumnStretch(3, 1);
    ev->setColumnStretch(5, 1);
    rolagem->setWidget(quadro);
    // The bar's width is added to the content's, so that showing the vertical bar does not take
    // room from the columns at the minimum width.
    const int barra = rolagem->verticalScrollBar()->sizeHint().width();
    rolagem->setMinimumWidth(quadro->sizeHint().width() + barra);
    // Caps only the minimum: content 900 pixels high asks for 560, content 400 high asks for 400.
    rolagem->setMinimumHeight(std::min(quadro->sizeHint().height(), 560));
    lay->addWidget(rolagem, 0, 0, 1, 6);
    lay->setRowStretch(0, 1);
    const int fim = criaBotoes(
        lay, 1,
        {.dicaIncluir = "Incluir Contas Contábeis para contabilização do Contas a Receber, Pagar e Variação Cambial",
         .dicaAlterar = "Alterar Contas Contábeis para contabilização do Contas a Receber, Pagar e Variação Cambial.",
         .dicaExcluir = "Excluir as Contas Contábeis para contabilização do Contas a Receber, Pagar e Variação Cambial",
         .porLinha = 5});
    criaComentario(lay, fim, 6);
    setTabOrder(cmdIncluir, cmdExcluir);
    setTabOrder(cmdExcluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdLimpar);

    // The plan must be set before carrega, because describing the loaded accounts reads it. With
    // no current plan the field holds three blanks. It is filled only here, so the plan stays the
    // one found at opening.
    const Descricao plano = Mostrado(ObtemPlanoAtual());
    txtCodigoPlano->setText(plano.value_or(QString(3, ' ')));
    carrega();
}

// When FalhaLeitura returns true the fields stay as they were and chaveLida is not reached. When
// it returns false, p is still empty and the failure is handled like a company without a row:
// fields and descriptions are cleared.
void frmTabContas::carrega() {
    std::optional<ParamContas> p;
    try {
        p = LeParamContas(sessao().EmpresaCodigo);
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    if (!p) {
        for (int i = 0; i < EventosContabeis; ++i) {
            txtCC[i]->clear();
            txtHist[i]->clear();
            lblConta[i]->clear();
            lblHist[i]->clear();
        }
    }
    // The lambda dereferences p, so it may run only when the first argument is true, and only
    // during this call, since it captures locals by reference.
    chaveLida(bool(p), [&] { mostra(*p); });
}

// Stored codes as they stand; a code that no longer passes shows its not-found
// text, without a box.
void frmTabContas::mostra(const ParamContas& p) {
    // The codes go in before the first lookup, so an error box raised while describing them
    // appears over a complete set of codes.
    for (int i = 0; i < EventosContabeis; ++i) {
        txtCC[i]->setText(p.contas[i]);
        txtHist[i]->setText(p.historicos[i]);
    }
    for (int i = 0; i < EventosContabeis; ++i) lblConta[i]->setText(descreveConta(p.contas[i]));
    for (int i = 0; i < EventosContabeis; ++i) lblHist[i]->setText(descreveHistorico(p.historicos[i]));
}

// Three outcomes give the not-found text: no description, a failure classed as Vazia, and another
// failure, which also shows its own box first. Callers therefore never see an exception from the
// lookup and treat a database error as a refused code.
QString frmTabContas::descreveConta(const QString& codigo) {
    try {
        return DescricaoContaAnalitica(sessao().EmpresaCodigo, txtCodigoPlano->text(), codigo)
            .value_or(ContaNaoEncontrada);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo Conta Contábil"));
        return ContaNaoEncontrada;
    }
}

QString frmTabContas::descreveHistorico(const QString& codigo) {
    try {
        return NomeHistorico(sessao().EmpresaCodigo, codigo).value_or(HistoricoNaoEncontrado);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo histórico"));
        return HistoricoNaoEncontrado;
    }
}

// Blank is refused before the code is normalised. The label is updated even when the account is
// refused, so the reason stays visible beside the field.
bool frmTabContas::verificaConta(int i) {
    QLineEdit* campo = txtCC[i];
    if (campo->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
                     campo);
    // Works on the field itself, so the lookup below reads the text again instead of using a copy
    // taken earlier.
    CodigoDoCampo<codigo::Conta>(campo);
    lblConta[i]->setText(descreveConta(campo->text()));
    if (lblConta[i]->text() == ContaNaoEncontrada) return Aviso(ContaNaoEncontrada, campo);
    avanca(txtHist[i]);
    return true;
}

bool frmTabContas::verificaHistorico(int i) {
    QLineEdit* campo = txtHist[i];
    if (campo->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 3 posições."),
                     campo);
    campo->setText(HistoricoDigitado(campo->text()));
    lblHist[i]->setText(descreveHistorico(campo->text()));
    if (lblHist[i]->text() == HistoricoNaoEncontrado) return Aviso(HistoricoNaoEncontrado, campo);
    // With 29 events, index 27 moves on to account 28, while index 28 has no successor and goes to
    // the save step. The test also keeps txtCC[i + 1] within the array.
    if (i + 1 < EventosContabeis) avanca(txtCC[i + 1]);
    else avancaParaGravar();
    return true;
}

// Apostrophes become blanks, then every account and every history is checked
// in the fixed order, stopping at the first refusal.
bool frmTabContas::valida() {
    // Both columns are normalised for the whole form before the first check. Accounts are then
    // checked before histories, so a bad account in a late event is reported ahead of a bad
    // history in the first one. The checks also refresh labels and move the focus, as they do on
    // Enter.
    for (int i = 0; i < EventosContabeis; ++i) {
        txtCC[i]->setText(ContaDigitada(txtCC[i]->text()));
        txtHist[i]->setText(HistoricoDigitado(txtHist[i]->text()));
    }
    for (int i : OrdemVerificacaoEventos())
        if (!verificaConta(i)) return false;
    for (int i : OrdemVerificacaoEventos())
        if (!verificaHistorico(i)) return false;
    return true;
}

// The plan comes from the hidden field, not from the row that was loaded, so altering a row stored
// under another plan rewrites it with this one.
ParamContas frmTabContas::dosCampos() const {
    ParamContas p;
    p.plano = txtCodigoPlano->text();
    for (int i = 0; i < EventosContabeis; ++i) {
        p.contas[i] = txtCC[i]->text();
        p.historicos[i] = txtHist[i]->text();
    }
    return p;
}

// Failures are not caught here and reach the caller. Exclusion needs only the company and ignores
// what the fields hold.
void frmTabContas::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    switch (op) {
    case Operacao::Inclusao: InsereParamContas(emp, dosCampos()); break;
    case Operacao::Alteracao: AlteraParamContas(emp, dosCampos()); break;
    case Operacao::Exclusao: ExcluiParamContas(emp); break;
    }
}

QWidget* frmTabContas::campoInicial() const { return txtCC[0]; }

// Returns to the stored row instead of blanking the form: unsaved typing is replaced by the saved
// codes, and the fields end up empty only when no row is found.
void frmTabContas::limpa() {
    DesabilitaBotoesCadastro(this);
    carrega();
    campoInicial()->setFocus();
}

} // namespace zeko::accounting
