/*
 * Maintains the accounts attached to one statement line, whose key is taken from the calling
 * window when this one is built. verificaConta looks up the typed account and finds whether the
 * line already has it, which decides between Incluir and Excluir. Both buttons go through grava,
 * which repeats that check, writes and ends in limpar. Focus coming back to the account field
 * locks the two buttons and reloads the grid, so the list follows what was written. grau_ carries
 * the account's level from the check to the write.
 */
#include "accounting/chart/frmTabCtbDemD.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbDemD> registerFrmTabCtbDemD("frmTabCtbDemD");

frmTabCtbDemD::frmTabCtbDemD(QWidget* parent) : FormBase(parent), satelite_(new Satelite(this, parent)) {
    setObjectName("frmTabCtbDemD");
    setWindowTitle(QString::fromUtf8("Contas Contábeis para apuração do valor do registro de Demonstrativos"));
    // linha_ and sequencia_ have to be set before preencheGrade runs below, since they select the
    // rows; they are not read again, so the window stays on the same line.
    linha_ = {sessao().EmpresaCodigo, satelite_->textoDoChamador({QString::fromUtf8("txtCódigoPlano")}),
              satelite_->textoDoChamador({"txtCodRelatorio"})};
    sequencia_ = satelite_->textoDoChamador({"txtSequencia"});
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(this, lay, 0,
                                          {{.nome = "txtCódigoContaEqu", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta. F2 - Consulta Contas", .nomeRotulo = "lblCódigoContaEqu"}});
    Liga(mc, &txtCodigoContaEqu, "txtCódigoContaEqu", &lblCodigoContaEqu, "lblCódigoContaEqu");
    txtDescricaoContaEqu = CriaRotulo(this, "txtDescriçãoContaEqu");
    lay->addWidget(txtDescricaoContaEqu, 0, 2, 1, 3);
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta, QString::fromUtf8("Selecione o registro a alterar. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 1, 0, 1, 5);
    BarraBotoes botao(this, lay, 2);
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir uma nova Conta Contábil");
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir uma Conta Contábil");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new RotuloComentario(this), 3, 0, 1, 5);

    aoEnterFoca(txtCodigoContaEqu, [this] { verificaConta(false); });
    aoF2(txtCodigoContaEqu, [this] {
        AbrePicker(txtCodigoContaEqu, "frmGridAll", QString::fromUtf8("Selecione uma Conta Contábil"),
                   "SELECT CodigoConta as Codigo, Descricao as Nome FROM PLANODETALHE WHERE CODIGOEMP = ? "
                   "AND CODIGOPLANO = ? ORDER BY 1 ",
                   {linha_.empresa, linha_.plano});
    });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
    // Choosing a row acts like typing its account: column 0 goes to the field and the check, run
    // silently, leaves the focus alone and enables Excluir if the line still has the account.
    LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); },
        [this](int r) {
            txtCodigoContaEqu->setText(grdconsulta->textMatrix(r, 0));
            verificaConta(true);
        });
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
    preencheGrade();
    txtCodigoContaEqu->setFocus();
}

// Other widgets are ignored so that moving on to Incluir or Excluir keeps the outcome of the
// check.
void frmTabCtbDemD::focoMudou(QWidget* agora) {
    if (agora != txtCodigoContaEqu) return;
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
    DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    preencheGrade();
}

// Description and level are cleared first, so a failed check leaves nothing of the previous
// account on show. silencioso holds back just the focus move, not the messages.
bool frmTabCtbDemD::verificaConta(bool silencioso) {
    txtDescricaoContaEqu->clear();
    grau_.clear();
    if (txtCodigoContaEqu->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código da Conta inválido. Corrija e tente novamente."), txtCodigoContaEqu);
    // The cleaned text is written back to the field because grava reads the account from there
    // after this check, so lookup and write use the same code.
    txtCodigoContaEqu->setText(ChaveDaColuna(SemAspas(txtCodigoContaEqu->text()), 10));
    const QString conta = txtCodigoContaEqu->text();
    try {
        const std::optional<ContaDoPlano> c = LeContaDoPlano(linha_.empresa, linha_.plano, conta);
        if (!c) return Aviso(QString::fromUtf8("Conta não cadastrada. Verifique e corrija"), txtCodigoContaEqu);
        txtDescricaoContaEqu->setText(c->descricao);
        grau_ = c->grau;
        // Level 5 is the analytic one; a level of 3, say, makes the account synthetic and the user
        // is told that its analytic accounts are included.
        const bool sintetica = grau_ != "5";
        if (sintetica)
            msgBox(QString::fromUtf8("Conta Sintética. \rTodas as contas analíticas associadas a mesma \rno plano de "
                                     "contas ") +
                   linha_.plano + QString::fromUtf8(" serão consideradas nas operações"));
        // The two buttons are exact opposites: an account the line has can be deleted, one it
        // lacks can be added.
        const bool tem = LinhaTemConta(linha_, sequencia_, conta, sintetica);
        cmdIncluir->setEnabled(!tem);
        cmdExcluir->setEnabled(tem);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    DefineCorTexto(lblCodigoContaEqu, Qt::red);
    if (!silencioso) {
        activateWindow();
        FocaPrimeiroHabilitado({cmdIncluir, cmdExcluir, cmdFim});
    }
    return true;
}

// Does the work of both buttons. The check is run again because it also refills grau_ and
// normalises the field, which the write depends on.
void frmTabCtbDemD::grava(bool inclui) {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (!verificaConta(true)) {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return;
    }
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
    const QString conta = txtCodigoContaEqu->text();
    const bool sintetica = grau_ != "5";
    GuardaJanela guarda(this);
    try {
        Ampulheta a;
        // To the minute, by the server's clock.
        QDateTime agora = ObtemDataHoraServidor();
        agora.setTime(QTime(agora.time().hour(), agora.time().minute()));
        // Deletion handles both kinds of account through the sintetica flag and takes no time
        // stamp, while inclusion has a separate function for each kind.
        if (!inclui) ExcluiContasLinha(linha_, sequencia_, conta, sintetica);
        else if (sintetica) IncluiContasSinteticas(linha_, sequencia_, conta, agora, sessao().UsuarioMatricula);
        else IncluiContaLinha(linha_, sequencia_, conta, agora, sessao().UsuarioMatricula);
    } catch (const std::exception& e) {
        if (FalhaGravacao(e) || guarda.fechada()) return;
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
    limpar();
}

void frmTabCtbDemD::incluir() { grava(true); }
void frmTabCtbDemD::excluir() { grava(false); }

void frmTabCtbDemD::limpar() {
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
    DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    txtCodigoContaEqu->clear();
    txtDescricaoContaEqu->clear();
    // focusChanged fires when focus moves, so if the field already had it, or did not get it,
    // focoMudou is called by hand. If focus did move, the signal has already reloaded the grid and
    // a second load is avoided.
    const bool jaNaConta = QApplication::focusWidget() == txtCodigoContaEqu;
    txtCodigoContaEqu->setFocus();
    if (jaNaConta || QApplication::focusWidget() != txtCodigoContaEqu) focoMudou(txtCodigoContaEqu);
}

void frmTabCtbDemD::preencheGrade() {
    if (!CarregaGrade(this, 5,
                      {{QString::fromUtf8("Código Conta"), alinha::Esquerda}, {QString::fromUtf8("Descrição"), alinha::Esquerda}, {"Ult. Atual.", alinha::Centro}, {"", alinha::Esquerda}, {"", alinha::Esquerda}},
                      [&](LoteLinhas& lote) {
                          const QList<ContaDaLinha> contas = ContasAtribuidas(linha_, sequencia_);
                          lote.reserva(int(contas.size()));
                          for (const ContaDaLinha& c : contas) {
                              lote.novaLinha();
                              lote.celula(0, alinha::Esquerda, c.conta);
                              lote.celula(1, alinha::Esquerda, c.descricao);
                              lote.celula(2, alinha::Centro, c.data.toString("dd/MM/yyyy HH:mm"), "99/99/9999 99:99");
                              lote.celula(3, alinha::Esquerda, c.usuario);
                              // Year first makes this text sort in time order; as displayed, day
                              // 31 of one month would come after day 02 of the next. The column is
                              // given width 0 below, so the user does not see it.
                              lote.texto(4, c.data.toString("yyyyMMddHHmm"));
                          }
                      }))
        return;
    grdconsulta->setColWidth(4, 0);
    TerminaGrade(*grdconsulta, 4, 1);
}

} // namespace zeko::accounting
