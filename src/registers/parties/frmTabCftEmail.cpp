// "Gera email para faixa de empresas": the user gathers parties by type, code
// range, status and the identification of one of their e-mail addresses into
// a selection of their own, may print it, and queues one message per selected
// party for the suite's mail sender.
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "mail/CamposEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/parties/EmailFaixa.h"
#include "registers/parties/RelatorioEmpresasJanela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Runs a window with two grids: candidatas_, the parties matching the criteria, and selecionadas_,
// those the user has picked. The picks live in the database under the user's key, so double clicks
// and buttons write there first, and carrega then reads both lists again and fills the grids. Row
// positions in a grid are tied to positions in its vector, which is how a click finds its party.
// Emptying the selection when the window opens and closes keeps one use from leaking into the
// next. Queuing needs a loaded selection, a sender read by obtemRemetente, a subject and a body;
// afterwards the lists are reloaded.
const QString LegendaMenu = QString::fromUtf8("1.1.6.6- Gera email para faixa de empresas");
const char* const DicaLista = "Informe um ou mais e-mails separados por ; (ponto e virgula) ";
const char* const DicaAnexo = "Selecione ou informe um arquivo a anexar no email";

// The window guards its database actions in two ways. Selection writes go through escreve, while
// the other calls have their own try blocks. Either path may unload the main window, so code that
// continues afterwards asks its GuardaJanela before touching widgets again.
class frmTabCftEmail : public FormBase {
public:
    explicit frmTabCftEmail(QWidget* parent = nullptr) : FormBase(parent) {
        setObjectName("frmTabCftEmail");
        setCodigoAjuda("1166");
        setWindowTitle(LegendaJanela(u("Gera email para faixa de empresas")));
        auto* lay = new QGridLayout(this);
        OpcoesSelecaoJanela o;
        o.dicaFornecedor = "Marque esta opção se deseja Fornecedores";
        o.rotuloInicial = "Código";
        o.rotuloFinal = nullptr;
        o.comOrdem = false;
        // The options are read from o here, so they must be filled in first; the frames it builds
        // are then placed in the first layout row.
        sel_ = std::make_unique<SelecaoEmpresasJanela>(this, o);
        lay->addWidget(sel_->fraTipo, 0, 0);
        lay->addWidget(sel_->fraCodigo, 0, 1);
        lay->addWidget(sel_->fraStatus, 0, 2);

        auto* campos = new QGridLayout;
        lay->addLayout(campos, 1, 0, 1, 3);
        const CamposMontados c =
            MontaCampos(this, campos, 0,
                        {{.nome = "txtIdentificação", .rotulo = "Identificação", .largura = 20, .dica = "Informe a Identificação do email da Empresa. F2 - Consulta Identificações"},
                         {.nome = "txtCC", .rotulo = "Cc", .largura = 250, .dica = DicaLista},
                         {.nome = "txtCCo", .rotulo = "Cco", .largura = 250, .dica = DicaLista},
                         {.nome = "txtAssunto", .rotulo = "Assunto", .largura = mail::LarguraAssunto, .dica = "Informe o assunto"}});
        // Fields are tied to members by name, so each string must match a .nome given to
        // MontaCampos. The identification keeps its accented name there although the member has
        // none.
        Liga(c, &txtIdentificacao, "txtIdentificação", &txtCC, "txtCC", &txtCCo, "txtCCo", &txtAssunto, "txtAssunto");
        for (QLineEdit* e : {txtCC, txtCCo, txtAssunto}) e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 80);
        // c.linha is the row after the fields just built: the body takes it, the attachments start
        // at c.linha + 1, and a.linha then receives the check box.
        campos->addWidget(CriaRotulo(this, "lblMensagem", "Mensagem"), c.linha, 0, Qt::AlignTop);
        txtMensagem = mail::CriaCorpoEmail(this);
        txtMensagem->setFixedHeight(txtMensagem->fontMetrics().height() * 4);
        campos->addWidget(txtMensagem, c.linha, 1, 1, 2);
        const CamposMontados a = MontaCampos(
            this, campos, c.linha + 1,
            {{.nome = "txtAnexo", .rotulo = "Anexo", .largura = mail::LarguraAnexo, .dica = DicaAnexo}, {.nome = "txtAnexo1", .rotulo = "Anexo", .largura = mail::LarguraAnexo, .dica = DicaAnexo}});
        Liga(a, &txtAnexo, "txtAnexo", &txtAnexo1, "txtAnexo1");
        chkComCopia = new QCheckBox("Com Copia", this);
        chkComCopia->setObjectName("chkComCopia");
        campos->addWidget(chkComCopia, a.linha, 1);
        xUsuario = new QLineEdit(this);
        xUsuario->setObjectName("xUsuario");
        xUsuario->setMaxLength(80);
        // Hidden because the user does not type it: obtemRemetente writes the sender's address
        // here, and geraEmails passes the field on as the message's sender.
        xUsuario->hide();

        // The index g is 0 for the candidates and 1 for the selection. The same numbers index
        // colunaEsquerda_ and are passed to enche, so the two grids must keep this order.
        for (int g = 0; g < 2; ++g) {
            auto* grade = new FlexGrid(this);
            grade->setObjectName(g == 0 ? "grdconsulta" : "grdconsultaT");
            grade->setCols(4);
            grade->setRows(1);
            grade->setMinimumHeight(110);
            setRealceComoCampo(grade);
            setDica(grade, g == 0 ? u("Duplo click na empresa para selecionar. F2-Copia seleção")
                                  : u("Duplo click para excluir da seleção. F2-Copia seleção"));
            aoF2(grade, [grade] { CopiaGradeAreaTransferencia(*grade); });
            lay->addWidget(grade, 2 + g, 0, 1, 3);
            (g == 0 ? grdconsulta : grdconsultaT) = grade;
            // Records the horizontal position of this grid so that enche can put it back after a
            // refill. The lambda takes g by value because the loop variable is gone when the
            // signal fires.
            connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    [this, g](int v) { colunaEsquerda_[g] = v; });
        }

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 4, 0, 1, 3);
        BarraBotoes b(this, botoes);
        cmdConsultar = b("cmdConsultar", "&Consultar", "Inicia a consulta com os parâmetros solicitados");
        cmdTodos = b("cmdTodos", "Seleciona &Todos");
        cmdCancelar = b("cmdCancelar", "C&ancela Seleção", "Cancela as seleção para gerar emails");
        cmdCalcular = b("cmdCalcular", "&Gera Emails", "Gerar emails conforme seleção previa ");
        cmdImprimir = b("cmdImprimir", "&Imprimir");
        cmdLimpar = b("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim = b("cmdFim", "&Fim", "Terminar a execução do programa");
        lay->addWidget(new RotuloComentario(this), 5, 0, 1, 3);

        sel_->defineAposFinal(txtIdentificacao);
        sel_->defineAposStatus([this] { txtIdentificacao->setFocus(); });
        // Enter here checks the identification and, if it is accepted, moves towards the query
        // button instead of Cc. The Cc, Cco, subject and body fields form a separate Enter chain
        // below.
        aoEnterFoca(txtIdentificacao, [this] { verificaIdentificacao(false); });
        aoF2(txtIdentificacao, [this] {
            // DISTINCT lists an identification once however many addresses carry it, and the blank
            // NOME only fills the picker's second column.
            AbrePicker(txtIdentificacao, "frmGridAll", {.titulo = u("Selecione uma Identificação"), .sql = "SELECT DISTINCT AMAIL_IDENTIFICA AS CODIGO, ' ' AS NOME FROM SUPAMAIL ORDER BY 1 ", .ordemTexto = true});
        });
        aoEnterFoca(txtCC, [this] { txtCCo->setFocus(); });
        aoEnterFoca(txtCCo, [this] { txtAssunto->setFocus(); });
        aoEnterFoca(txtAssunto, [this] { txtMensagem->setFocus(); });
        TiraAspasAoSair({txtCC, txtCCo, txtAssunto});
        // These four are watched because eventFilter acts on them: the body drops quotes on
        // leaving, the attachment fields open a chooser on a click, and chkCliente triggers
        // reading the sender. The filter compares against these pointers, so it is installed after
        // they are set.
        for (QWidget* w : {static_cast<QWidget*>(txtMensagem), static_cast<QWidget*>(txtAnexo),
                           static_cast<QWidget*>(txtAnexo1), static_cast<QWidget*>(sel_->chkCliente)})
            w->installEventFilter(this);

        connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { selecionaUma(); });
        connect(grdconsultaT, &FlexGrid::dblClicked, this, [this] { retiraUma(); });
        connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
        connect(cmdTodos, &QPushButton::clicked, this, [this] { selecionaTodas(); });
        connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelaSelecao(); });
        connect(cmdCalcular, &QPushButton::clicked, this, [this] { geraEmails(); });
        connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
        connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

        // With no list loaded there is nothing to select, cancel, queue or print. carrega enables
        // these buttons once rows justify it.
        for (QPushButton* p : {cmdImprimir, cmdTodos, cmdCancelar, cmdCalcular}) p->setEnabled(false);
        for (FlexGrid* g : {grdconsulta, grdconsultaT}) g->setVisible(false);
        {
            Ampulheta h;
            // Clears picks left under this user's key, for example by a session that ended without
            // closeEvent running.
            esvazia();
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == sel_->chkCliente && evento->type() == QEvent::FocusIn) {
            // A message box handing the focus back is no new entry.
            if (static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason || !remetenteLido_) {
                // Set before the call, not after: obtemRemetente may show a message box, and
                // closing it returns the focus with ActiveWindowFocusReason. With the flag already
                // true that event is ignored; otherwise the same message could come up again and
                // again.
                remetenteLido_ = true;
                obtemRemetente();
            }
        } else if (alvo == txtMensagem && evento->type() == QEvent::FocusOut) {
            const QString t = txtMensagem->toPlainText();
            // The text is replaced only when it holds a quote, since setPlainText also resets the
            // cursor and the undo history.
            if (t.contains('\'')) txtMensagem->setPlainText(SemAspas(t));
        } else if ((alvo == txtAnexo || alvo == txtAnexo1) && evento->type() == QEvent::MouseButtonRelease) {
            mail::EscolheAnexo(this, static_cast<QLineEdit*>(alvo), alvo == txtAnexo ? "1" : "2");
        }
        // The event goes on to the base class in every case, so the branches above add to the
        // normal handling and do not swallow the focus change or click.
        return FormBase::eventFilter(alvo, evento);
    }

    void closeEvent(QCloseEvent* e) override {
        // Closing drops the picks but not messages already queued. A failed write is reported by
        // escreve and does not stop the close.
        esvazia();
        FormBase::closeEvent(e);
    }

private:
    // The key of the selection, adjusted to 15 characters. Every read and write of the selection
    // here must use this same form, or rows stored under one key would not be found under the
    // other.
    QString usuario() const { return AjustaLargura(sessao().UsuarioMatricula, 15); }
    // The buttons that work on the lists. cmdLimpar and cmdFim are left out, so disabling this
    // group still lets the user start over or leave.
    QList<QPushButton*> botoesSelecao() const { return {cmdConsultar, cmdCalcular, cmdCancelar, cmdTodos, cmdImprimir}; }
    void habilitaSelecao(bool sim) {
        for (QPushButton* p : botoesSelecao()) p->setEnabled(sim);
    }

    // A write of the selection: a row another station holds is said and passed
    // over; any other failure shows the standard box and closes the main window.
    bool escreve(const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const db::DbError& e) {
            if (e.number() == db::ErrRecordLocked) {
                msgBox(u("Impossível gravar dados, Registro está bloqueado por outro usuário"), MsgButtons::Ok,
                       MsgIcon::Exclamation);
                // A locked row counts as handled: callers go on to reload the lists, which then
                // show what is really stored. False is kept for failures after which callers must
                // stop.
                return true;
            }
            MostraErro(e);
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        DescarregaJanelaPrincipal();
        return false;
    }

    void esvazia() {
        escreve([this] { LimpaSelecaoEmail(banco(), usuario()); });
    }

    // Stores the sender's name and address even when an error text comes with them, and reports
    // the error by returning false. The name goes to nomeRemetente_ and the address to xUsuario,
    // and geraEmails builds the message from both.
    bool obtemRemetente() {
        GuardaJanela guarda(this);
        RemetenteEmail r;
        try {
            r = ObtemRemetenteEmail(banco(), usuario());
        } catch (const std::exception& e) {
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return false;
        }
        nomeRemetente_ = r.nome;
        xUsuario->setText(r.endereco);
        if (r.erro.isEmpty()) return true;
        msgBox(r.erro, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    // validando is true when the check is part of another action, and the focus then stays put on
    // success. It is false when the user pressed Enter in the field, and the focus then moves on
    // to cmdConsultar or cmdFim.
    bool verificaIdentificacao(bool validando) {
        GuardaJanela guarda(this);
        QString ident = txtIdentificacao->text();
        QString erro;
        try {
            erro = VerificaIdentificacaoEmail(banco(), ident);
        } catch (const std::exception& e) {
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return false;
        }
        // The field is rewritten before a refusal is shown, so the user sees the text that was
        // judged. Blanks alone become an empty field.
        if (ident.trimmed().isEmpty()) txtIdentificacao->clear();
        else txtIdentificacao->setText(ident);
        if (!erro.isEmpty()) return Aviso(erro, txtIdentificacao);
        if (!validando) FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
        return true;
    }

    // Fills c only as far as the checks succeed, so it may be used only when the result is true.
    // The identification is taken from the field after verificaIdentificacao, because that call
    // may have rewritten it.
    bool validaSelecao(CriteriosEmail& c) {
        if (!sel_->valida(c.selecao)) return false;
        if (!verificaIdentificacao(true)) return false;
        c.identificacao = txtIdentificacao->text();
        c.usuario = usuario();
        return true;
    }

    // Rebuilds one grid from its vector. Row 0 is the heading and the party at position n goes to
    // row n + 1, an order linhaClicada depends on, so rows must not be sorted or skipped here.
    // Columns 0 and 1 have no title and carry the type and code.
    void enche(FlexGrid& g, int indice, const std::vector<EmpresaEmail>& linhas) {
        g.setVisible(false);
        g.setEnabled(false);
        g.setRows(1);
        g.setCols(4);
        for (int k = 0; k < 4; ++k) g.setColWidth(k, 0);
        LoteLinhas lote(g, this);
        const QStringList titulos = {"", "", "Empresa", "Email"};
        for (int k = 0; k < 4; ++k) {
            g.setTextMatrix(0, k, titulos[k]);
            g.setColWidth(k, LarguraMaximaTextos(this, {titulos[k]}));
        }
        lote.reserva(int(linhas.size()));
        for (const EmpresaEmail& e : linhas) {
            lote.novaLinha();
            lote.celula(0, 1, e.tipo);
            lote.celula(1, 1, e.codigo);
            lote.celula(2, 1, e.razao, SemBrancosFinais(e.razao));
            lote.celula(3, 1, e.email, SemBrancosFinais(e.email));
        }
        lote.grava();
        MostraGradeCheia(g);
        if (colunaEsquerda_[indice] > 0) g.horizontalScrollBar()->setValue(colunaEsquerda_[indice]);
    }

    // Both lists under the criteria; false when the criteria fail or the program is closing.
    bool carrega() {
        CriteriosEmail c;
        if (!validaSelecao(c)) return false;
        try {
            Ampulheta h;
            candidatas_ = CandidatasEmail(banco(), c);
            selecionadas_ = SelecionadasEmail(banco(), c);
        } catch (const std::exception& e) {
            MostraErro(e);
            return false;
        }
        enche(*grdconsulta, 0, candidatas_);
        // This method only switches buttons on; callers disable the group first, so a button stays
        // off when its list came back empty. Three candidates and no picks, for instance, enable
        // cmdTodos but leave cmdCalcular, cmdCancelar and cmdImprimir off.
        if (!candidatas_.empty()) cmdTodos->setEnabled(true);
        enche(*grdconsultaT, 1, selecionadas_);
        if (!selecionadas_.empty())
            for (QPushButton* p : {cmdTodos, cmdCalcular, cmdCancelar, cmdImprimir}) p->setEnabled(true);
        criterios_ = c;
        return true;
    }

    void consultar() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        CriteriosEmail c;
        if (validaSelecao(c)) {
            // Done after the validation, so refused criteria leave the buttons and the lists on
            // screen as they were.
            habilitaSelecao(false);
            carrega();
            // A failure inside carrega may have closed the window, and its widgets must not be
            // touched after that.
            if (guarda.fechada()) return;
            cmdConsultar->setEnabled(true);
            cmdConsultar->setFocus();
        }
        if (guarda.fechada()) return;
        HabilitaBotoesNavegacao(this, "N");
    }

    // The party of the clicked row, when it is one.
    const EmpresaEmail* linhaClicada(FlexGrid& g, const std::vector<EmpresaEmail>& linhas) const {
        const int r = g.row();
        // Rejects the heading row, rows past the vector and rows with a blank type. With 5
        // parties, rows 1 to 5 are accepted and row 5 gives linhas[4]. The pointer is valid only
        // until the vector is next reloaded or cleared.
        if (r < 1 || r > int(linhas.size()) || g.textMatrix(r, 0).trimmed().isEmpty()) return nullptr;
        return &linhas[size_t(r - 1)];
    }

    void selecionaUma() {
        const EmpresaEmail* e = linhaClicada(*grdconsulta, candidatas_);
        if (!e) return;
        // Copied because the pointer leads into candidatas_, which a reload replaces.
        const EmpresaEmail parte = *e;
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        // Starts as true so that a locked row, where escreve returns true without nova being
        // assigned, does not also claim that the party was already selected.
        bool nova = true;
        {
            Ampulheta h;
            grdconsulta->setEnabled(false);
            habilitaSelecao(false);
            // On false the main window is being unloaded, so the buttons are left disabled and
            // nothing is reloaded.
            if (!escreve([&] { nova = SelecionaEmpresaEmail(banco(), usuario(), parte.tipo, parte.codigo); })) return;
        }
        if (!nova)
            msgBox(u("Empresa já se encontra na seleção para geração de email"), MsgButtons::Ok,
                   MsgIcon::Information);
        recarrega(guarda);
    }

    void retiraUma() {
        const EmpresaEmail* e = linhaClicada(*grdconsultaT, selecionadas_);
        if (!e) return;
        const EmpresaEmail parte = *e;
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        {
            Ampulheta h;
            grdconsultaT->setEnabled(false);
            habilitaSelecao(false);
            if (!escreve([&] { RetiraEmpresaEmail(banco(), usuario(), parte.tipo, parte.codigo); })) return;
        }
        recarrega(guarda);
    }

    // Both lists again after a change of the selection.
    void recarrega(const GuardaJanela& guarda) {
        carrega();
        if (guarda.fechada()) return;
        // Enabled whether or not carrega succeeded, so criteria that were refused can be corrected
        // and queried again.
        cmdConsultar->setEnabled(true);
        HabilitaBotoesNavegacao(this, "N");
    }

    void selecionaTodas() {
        GuardaJanela guarda(this);
        CriteriosEmail c;
        if (!validaSelecao(c)) return;
        habilitaSelecao(false);
        {
            Ampulheta h;
            // Uses the criteria just validated from the fields, not the rows on screen. If the
            // user changed a field since the last query, the parties added follow the new values.
            if (!escreve([&] { SelecionaTodasEmail(banco(), c); })) return;
        }
        recarrega(guarda);
    }

    void cancelaSelecao() {
        GuardaJanela guarda(this);
        CriteriosEmail c;
        if (!validaSelecao(c)) return;
        habilitaSelecao(false);
        {
            Ampulheta h;
            esvazia();
            // The result of esvazia is not looked at; whether the window is still open decides if
            // the reload goes ahead.
            if (guarda.fechada()) return;
        }
        recarrega(guarda);
        if (!guarda.fechada()) cmdConsultar->setFocus();
    }

    void limpar() {
        habilitaSelecao(false);
        Ampulheta h;
        for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
            g->setEnabled(false);
            g->setVisible(false);
        }
        // Reset after the grids are hidden, so the next query starts at the left edge instead of
        // at the old position.
        colunaEsquerda_[0] = colunaEsquerda_[1] = 0;
        sel_->limpa();
        for (QLineEdit* e : {txtCC, txtCCo, txtAssunto, txtAnexo, txtAnexo1}) e->clear();
        txtMensagem->clear();
        candidatas_.clear();
        selecionadas_.clear();
        esvazia();
        cmdConsultar->setEnabled(true);
        // Giving chkCliente the focus normally fires eventFilter, which reads the sender again, as
        // on first entry.
        sel_->chkCliente->setFocus();
    }

    // The checks before queuing; the texts as they will be queued written back.
    bool validaGeracao() {
        if (selecionadas_.empty()) {
            msgBox(u("Não existem empresas selecionadas para geração do email, verifique e corrija"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            activateWindow();
            return false;
        }
        // Quotes are stripped again here because text can reach a field without the user leaving
        // it, as when an attachment is chosen. The cleaned text must be in the fields, since the
        // message is built from them.
        for (QLineEdit* e : {txtCC, txtCCo, txtAssunto, txtAnexo, txtAnexo1}) e->setText(SemAspas(e->text()));
        txtMensagem->setPlainText(SemAspas(txtMensagem->toPlainText()));
        // The sender is read afresh for each run and comes before the subject and body checks, so
        // a sender problem is the first of the three to be reported.
        if (!obtemRemetente()) return false;
        if (txtAssunto->text().trimmed().isEmpty()) {
            txtAssunto->clear();
            return Aviso(u("Assunto inválido."), txtAssunto);
        }
        if (txtMensagem->toPlainText().trimmed().isEmpty()) {
            txtMensagem->clear();
            return Aviso(u("Mensagem inválida"), txtMensagem);
        }
        return true;
    }

    void geraEmails() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        if (!validaGeracao()) {
            if (!guarda.fechada()) HabilitaBotoesNavegacao(this, "N");
            return;
        }
        habilitaSelecao(false);
        // "Com Copia": the sender joins the copies, as the field then shows.
        if (chkComCopia->isChecked()) txtCC->setText(CopiaComRemetente(txtCC->text(), xUsuario->text()));
        // The second place, the recipient, is null because no field holds it: the addresses come
        // from the selected parties. The other places point at live fields, so a refusal can be
        // traced back to the one to correct.
        const mail::CamposMensagem campos{xUsuario, nullptr, txtCC, txtCCo,
                                          txtAssunto, txtMensagem, txtAnexo, txtAnexo1};
        const mail::Mensagem m = mail::MensagemDosCampos(campos, nomeRemetente_);
        ResultadoGeracaoEmail r;
        try {
            Ampulheta h;
            // The time is passed as a function, so it is obtained from the server when
            // GeraEmailsFaixa calls it and not fixed beforehand.
            r = GeraEmailsFaixa(banco(), m, selecionadas_, usuario(), [] { return ObtemDataHoraServidor(); });
        } catch (const std::exception& e) {
            // The parties queued before the failure stay queued and leave the selection.
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
        if (!r.erro.isEmpty()) {
            QWidget* foco = mail::CampoDaRecusa(campos, r.campo);
            // A refused recipient has no field of its own, so the focus goes to the grid of
            // selected parties. The same grid serves when the refusal maps to no field.
            if (r.campo == mail::CampoEmail::Para || !foco) foco = grdconsultaT;
            Aviso(r.erro, foco);
            if (guarda.fechada()) return;
        }
        // Reloads after a refusal as well as after success, so the grids and buttons reflect what
        // is left in the selection.
        recarrega(guarda);
    }

    void imprimir() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        CriteriosEmail c;
        // Evaluated left to right, so the print options appear only for valid criteria and the
        // printer setup only once the options are accepted. Giving up at any step prints nothing
        // and restores the navigation buttons.
        if (!validaSelecao(c) || !TelaOptImp().mostra() || !ConfiguraImpressora(OrientacaoPaisagem)) {
            if (!guarda.fechada()) HabilitaBotoesNavegacao(this, "N");
            return;
        }
        activateWindow();
        cmdConsultar->setEnabled(false);
        cmdImprimir->setEnabled(false);
        // Prints the selection as last loaded, without a new query, whereas the heading shows the
        // criteria now in the fields.
        const std::vector<EmpresaEmail> linhas = selecionadas_;
        const QDateTime agora = QDateTime::currentDateTime();
        const SelecaoEmpresas s = c.selecao;
        try {
            Ampulheta h;
            reports::QuadroRelatorio quadro(Impressora(), ParametrosSelecaoEmail(), LegendaMenu, sessao().EmpresaNome,
                                            agora, [s, agora](reports::QuadroRelatorio& q) {
                                                CabecalhoSelecaoEmail(q, s, agora);
                                            });
            quadro.inicia();
            ImprimeSelecaoEmail(quadro, linhas);
            quadro.FinalizaImpressaoRelatorio();
            ReiniciaImpressora();
        } catch (const std::exception& e) {
            // By now quadro has been destroyed, as it lives inside the try block. The unfinished
            // job is discarded here, while the success path ends with FinalizaImpressaoRelatorio
            // and ReiniciaImpressora.
            DescartaImpressora();
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
        EscreveComentario(this, {});
        cmdImprimir->setEnabled(true);
        cmdConsultar->setEnabled(true);
        HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    }

    std::unique_ptr<SelecaoEmpresasJanela> sel_;
    QLineEdit *txtIdentificacao, *txtCC, *txtCCo, *txtAssunto, *txtAnexo, *txtAnexo1, *xUsuario;
    QPlainTextEdit* txtMensagem;
    QCheckBox* chkComCopia;
    FlexGrid *grdconsulta, *grdconsultaT;
    QPushButton *cmdConsultar, *cmdTodos, *cmdCancelar, *cmdCalcular, *cmdImprimir, *cmdLimpar, *cmdFim;
    // Memory copies of the two grids. An emptied selecionadas_ is what makes validaGeracao refuse
    // to queue, so it must be refreshed after each write to the stored selection.
    std::vector<EmpresaEmail> candidatas_, selecionadas_;
    CriteriosEmail criterios_;
    // Name that goes with the address in xUsuario; obtemRemetente sets the two together.
    QString nomeRemetente_;
    int colunaEsquerda_[2] = {0, 0};
    // True once chkCliente has first received the focus, after which focus returned by window
    // activation no longer reads the sender.
    bool remetenteLido_ = false;
};

// Constructed during static initialisation, which registers the form under this name before any
// window needs it.
const RegisterForm<frmTabCftEmail> registraCftEmail("frmTabCftEmail");

} // namespace

} // namespace zeko::registers
