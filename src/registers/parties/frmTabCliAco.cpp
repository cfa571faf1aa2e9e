// "Histórico de Acompanhamento da Empresa": the dated follow-up of the party
// shown in the party register (a satellite of it): each contact's date and time,
// status, responsible user, contact, subject, text and attached file, opened
// where it lies, concluded or reopened.
#include "registers/parties/HistoricoCobranca.h"
#include "registers/parties/SateliteCFT.h"

#include "common/Barras.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// The trailing blank is part of the key. The constructor reads the default folder under this name
// and valida writes it under the same one, so both have to keep using this constant.
const QString OpcaoPasta = "TABACOEMP ";
// SemOrdem means that no sort was chosen. It has to stay outside the column numbers clique can
// store in colunaOrdem_, which run from 0 to 20.
constexpr int ColunaAnexo = 7, SemOrdem = 99;

// One answer serves both the attachment check and the writing of the entry, so the path is checked
// under the same backslash rule it is stored with.
bool dobraBarras() { return ServidorDobraBarras(); }

// Keeps the follow-up entries of one party, each identified by party type, party code, date and
// time. Enter on a field runs its check and moves the focus on: an accepted date goes to data_, an
// accepted time to hora_, and the time check then looks the entry up. A double click on a grid row
// takes the same key from the row instead. Saving repeats the checks through valida, writes
// through escreve and reloads the grid in aposGravar. A red label marks an accepted part of the
// key.
class frmTabCliAco : public FrmCadastro {
public:
    explicit frmTabCliAco(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabCliAco");
        setWindowTitle(LegendaJanela(u("Histórico de Acompanhamento da Empresa")));
        // The values returned by chave must stay in the order of chaves. Date and time come from
        // data_ and hora_, the last accepted values, and not from the text in the fields, which
        // may be half typed.
        defineRegistro({.tabela = "HISTCOBRANCA",
                        .chaves = {"TipoEmpresa", "CodigoEmpresa", "REGISTRO", "HORA"},
                        .chave = [this] { return db::Params{tipo(), codigo(), data_, hora_}; },
                        .mostraAtual = [this] { verificaHora(); },
                        .msgExclusao = u("Histórico de Acompanhamento da Empresa não pode ser excluído, há registros "
                                         "associados a ele."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        auto* empresa = new QGridLayout;
        lay->addLayout(empresa, 0, 0, 1, 4);
        lblTipoEmpresa = CriaRotulo(this, "lblTipoEmpresa", "Tipo");
        txtTipoEmpresa = new QComboBox(this);
        txtTipoEmpresa->setObjectName("txtTipoEmpresa");
        // The entries are single letters because pegaEmpresa looks for the first letter of the
        // register's own type among them, and tipo() returns that letter as part of the key.
        for (const char* t : {"C", "F", "T", "R", "O"}) txtTipoEmpresa->addItem(t);
        lblCodigoEmpresa = CriaRotulo(this, "lblCódigoEmpresa", "Código");
        txtCodigoEmpresa = new QLineEdit(this);
        txtCodigoEmpresa->setObjectName(u("txtCódigoEmpresa"));
        txtCodigoEmpresa->setMaxLength(5);
        DimensionaCampo(txtCodigoEmpresa, 5, true);
        lblNomeEmpresa = CriaRotulo(this, "lblNomeEmpresa");
        empresa->addWidget(lblTipoEmpresa, 0, 0);
        empresa->addWidget(txtTipoEmpresa, 0, 1);
        empresa->addWidget(lblCodigoEmpresa, 0, 2);
        empresa->addWidget(txtCodigoEmpresa, 0, 3);
        empresa->addWidget(CriaRotulo(this, "lblNome", "Nome"), 0, 4);
        empresa->addWidget(lblNomeEmpresa, 0, 5);
        empresa->setColumnStretch(5, 1);
        txtTipoEmpresa->setEnabled(false);
        txtCodigoEmpresa->setEnabled(false);
        xChamada = new QLineEdit("Text1", this);
        xChamada->setObjectName("xChamada");
        xChamada->hide();

        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtDataIni", .rotulo = "Registro", .largura = 8, .dica = "Informe a data de referencia. F2 para Consultar o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblDataIni"},
             {.nome = "txtInicio", .rotulo = "Hora", .largura = 4, .dica = "Informe a hora do contato.", .tipo = TipoCampo::Digitos, .mascara = "##:##", .nomeRotulo = "lblHoraIni"},
             {.nome = "txtStatus", .rotulo = "Status", .largura = 2, .dica = "Informe o status do acompanhamento. F2 - Consulta Status", .nomeRotulo = "lblStatus"},
             {.nome = "txtResponsavel", .rotulo = "Responsável", .largura = 15, .dica = "Informe a matrícula do Responsável. F2 - Consulta Matrículas", .nomeRotulo = "lblResponsavel"},
             {.nome = "txtContato", .rotulo = "Contato", .largura = 55, .dica = "Informe o nome do contato no cliente.", .colunas = 3, .nomeRotulo = "lblContato"},
             {.nome = "txtAssunto", .rotulo = "Assunto", .largura = 55, .dica = "Informe o assunto tratado.", .colunas = 3, .nomeRotulo = "lblAssunto"},
             {.nome = "txtHistorico", .rotulo = "Histórico", .largura = 250, .dica = "Informe detalhadamente do assunto tratado.", .colunas = 3, .nomeRotulo = "lblHistorico"},
             {.nome = "txtArqLog", .rotulo = "Nome do Arquivo Anexo", .largura = 80, .dica = "Clique duas vezes para selecionar o Documento a anexar.", .colunas = 3, .nomeRotulo = "Label1"}});
        // Each member pointer is paired with the name given to MontaCampos above. The pointers
        // have to be set before the grid mapping and liga(), which both use them.
        Liga(c, &txtDataIni, "txtDataIni", &txtInicio, "txtInicio", &txtStatus, "txtStatus", &txtResponsavel,
             "txtResponsavel", &txtContato, "txtContato", &txtAssunto, "txtAssunto", &txtHistorico, "txtHistorico",
             &txtArqLog, "txtArqLog");
        lblDataIni = c.rotulo("lblDataIni");
        lblHoraIni = c.rotulo("lblHoraIni");
        // A path longer than its column is refused at the save, never cut.
        txtArqLog->setMaxLength(32767);
        lblNomeStatus = CriaRotulo(this, "lblNomeStatus");
        lay->addWidget(lblNomeStatus, 3, 2, 1, 2);
        chkConcluido = new QCheckBox(u("Concluído"), this);
        chkConcluido->setObjectName(u("chkConcluido"));
        lay->addWidget(chkConcluido, 4, 2);
        int linha = criaBotoes(lay, c.linha, {.dicaIncluir = "Incluir um novo Histórico de Acompanhamento da Empresa", .dicaAlterar = "Alterar o Histórico de Acompanhamento da Empresa", .dicaExcluir = "Excluir o Histórico de Acompanhamento da Empresa", .porLinha = 5});
        grdconsulta = criaGrade(lay, linha++, 4,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação, selecione o "
                                  "anexo para visualização. F2-Copia seleção"));
        // Maps grid columns back to the fields for mostraLinhaGrade. Date and time come from
        // hidden columns 16 and 17, not from the displayed columns 0 and 1. A change in the column
        // order of LinhaHistorico has to be followed here, in carregaGrade and in clique.
        defineGradeCampos(grdconsulta, {{.coluna = 16, .controle = txtDataIni, .como = Celula::Data},
                                        {.coluna = 17, .controle = txtInicio},
                                        {.coluna = 2, .controle = txtStatus},
                                        {.coluna = 3, .controle = lblNomeStatus},
                                        {.coluna = 4, .controle = txtContato},
                                        {.coluna = 5, .controle = txtAssunto},
                                        {.coluna = 6, .controle = txtHistorico},
                                        {.coluna = 7, .controle = txtArqLog},
                                        {.coluna = 8, .controle = chkConcluido, .como = Celula::Marca},
                                        {.coluna = 9, .controle = txtResponsavel}});
        criaComentario(lay, linha, 4);
        setDica(cmdLimpar, u("Cancelar a operação em andamento"));
        setDica(cmdFim, u("Terminar a execução do programa"));

        // Needs the fields and the grid to exist already, since it installs the event filter and
        // the handlers on them.
        liga();
        pegaEmpresa(parent);
        // A stored folder that can't be used is ignored. pasta_ then stays empty until an entry or
        // a chosen file supplies an existing folder.
        const QString pasta = SemBrancosFinais(Mostrado(LePastaPadrao(sessao().UsuarioMatricula, OpcaoPasta)));
        if (PastaUtilizavel(pasta)) pasta_ = pasta;
        // The register buttons start disabled, because no key has been accepted yet.
        DesabilitaBotoesCadastro(this);
    }

protected:
    void showEvent(QShowEvent* e) override {
        FrmCadastro::showEvent(e);
        // A window can be shown more than once, but only the first showing moves the focus. That
        // focus reaches eventFilter, which loads the grid for the first time.
        if (!mostrada_) {
            mostrada_ = true;
            txtDataIni->setFocus();
        }
    }

    bool eventFilter(QObject* alvo, QEvent* e) override {
        // The time field given the focus by the window itself (after a grid
        // choice) keeps the buttons that choice offered.
        const bool doUsuario =
            e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::OtherFocusReason;
        // The date field reacts to focus from any source, so every arrival there starts the key
        // over: buttons off, label back to its plain colour and grid reloaded. The time field
        // reacts only when the user moves to it, because duploClique enables buttons and then
        // calls setFocus(), whose reason is OtherFocusReason.
        if (e->type() == QEvent::FocusIn && (alvo == txtDataIni || (alvo == txtInicio && doUsuario))) {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(alvo == txtDataIni ? lblDataIni : lblHoraIni, palette().color(QPalette::ButtonText));
            if (alvo == txtDataIni) carregaGrade();
        } else if (e->type() == QEvent::FocusOut && alvo == txtDataIni) {
            // Only an entry of exactly six digits gets its year expanded on leaving. Other lengths
            // stay as typed, for verificaData to judge.
            QString d = DigitosCampo(txtDataIni);
            if (d.size() == 6) txtDataIni->setText(ExpandeAnoData(d));
        } else if (e->type() == QEvent::KeyPress && alvo == txtStatus) {
            // The description belongs to the code being changed, so it goes at the first key. The
            // event isn't consumed and the key still reaches the field; verificaStatus fills the
            // description in again.
            lblNomeStatus->clear();
        } else if (e->type() == QEvent::KeyPress && alvo == txtArqLog &&
                   static_cast<QKeyEvent*>(e)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_K)) {
            // Ctrl+K leaves the attachment without the file dialog.
            avancaParaGravar();
            // Consuming the key keeps it from QLineEdit, where Ctrl+K can delete the text to the
            // end of the line and so lose part of the path.
            return true;
        } else if (e->type() == QEvent::MouseButtonDblClick && alvo == txtArqLog) {
            escolheAnexo();
            // Consumed as well, so that the field doesn't go on to select a word after the dialog
            // has closed.
            return true;
        }
        return FrmCadastro::eventFilter(alvo, e);
    }

private:
    // The party the register shows; disabled here.
    void pegaEmpresa(QWidget* parent) {
        // Without a calling register the function returns early, leaving the type at its initial
        // entry and the code empty.
        Satelite* s = SateliteEmpresaCFT(this, parent, "cmdHistorico");
        QWidget* cadastro = s->chamador();
        if (!cadastro) return;
        xChamada->setText("Cadastro Geral");
        if (auto* t = cadastro->findChild<QComboBox*>("txtTipoEmpresa")) txtTipoEmpresa->setEditText(t->currentText());
        if (auto* t = cadastro->findChild<QComboBox*>("txtTipoEmpresa")) {
            // Only the first letter is compared, so a register showing a longer text that begins
            // with C selects "C". With no match findText gives -1, no entry is current and tipo()
            // returns an empty string.
            const int i = txtTipoEmpresa->findText(t->currentText().left(1));
            txtTipoEmpresa->setCurrentIndex(i);
        }
        txtCodigoEmpresa->setText(s->textoDoChamador({u("txtCódigoEmpresa")}));
        lblNomeEmpresa->setText(s->textoDoChamador({"txtRazaoSocial"}));
    }

    QString tipo() const { return txtTipoEmpresa->currentText().left(1); }
    // Quotes and outer blanks go first, then zeros fill the left side up to five characters: "42"
    // becomes "00042". The grid, the lookups and the writes all use this form of the code.
    QString codigo() const { return ZerosEsquerda(SemAspas(txtCodigoEmpresa->text()).trimmed(), 5); }

    void liga() {
        for (QWidget* w : {static_cast<QWidget*>(txtDataIni), static_cast<QWidget*>(txtInicio),
                           static_cast<QWidget*>(txtStatus), static_cast<QWidget*>(txtArqLog)})
            w->installEventFilter(this);
        // Each check moves the focus on by itself when it succeeds, so the chain runs from date to
        // time, status, responsible user, contact, subject and text. Reordering the fields means
        // changing the avanca calls too.
        aoEnter(txtDataIni, [this] { return verificaData(); });
        aoEnter(txtInicio, [this] { return verificaHora(); });
        aoEnter(txtStatus, [this] { return verificaStatus(); });
        aoEnter(txtResponsavel, [this] { return verificaResponsavel(); });
        aoEnter(txtContato, [this] { avanca(txtAssunto); return true; });
        aoEnter(txtAssunto, [this] { avanca(txtHistorico); return true; });
        aoEnter(txtHistorico, [this] { avancaParaGravar(); return true; });
        // Enter here opens the file dialog even when a path is already filled in. Closing the
        // dialog without a choice keeps that path.
        aoEnter(txtArqLog, [this] {
            escolheAnexo();
            return true;
        });
        TiraAspasAoSair({txtContato, txtAssunto, txtHistorico});
        aoF2(txtDataIni, [this] { EscolheData(txtDataIni); });
        aoF2(txtStatus, [this] {
            db::Params p;
            AbrePicker(txtStatus, "frmGridAll", "Selecione um Status",
                       ListaPorTexto("SELECT Codigo AS CODIGO, Descricao AS NOME FROM STATUSHCOB", "Codigo", p), p);
        });
        // The list offers only users marked active. A code typed by hand doesn't pass through it
        // and is judged by verificaResponsavel.
        aoF2(txtResponsavel, [this] {
            db::Params p;
            AbrePicker(txtResponsavel, "frmGridAll", u("Selecione uma Matrícula"),
                       ListaPorTexto("SELECT AMATR_MATRICULA AS Codigo, AMATR_NOME AS Nome FROM GRLAMATR "
                                     "WHERE AMATR_STS_ATIVA = 'S'",
                                     "AMATR_NOME", p),
                       p);
        });
        connect(grdconsulta, &FlexGrid::clicked, this, [this] { clique(); });
        connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { duploClique(); });
    }

    // A refused field: the box, then the grid again and the focus back (not
    // while a save checks).
    bool recusa(const QString& msg, QWidget* campo) {
        msgBox(msg, MsgButtons::Ok, MsgIcon::Exclamation);
        if (campo == txtDataIni && !validando()) carregaGrade();
        campo->setFocus();
        // The constant false lets a check show its message and end in failure with a single return
        // statement.
        return false;
    }

    bool verificaData() {
        QString digitos = DigitosCampo(txtDataIni);
        QDate d;
        // The check may rewrite the digits, which go back to the field once accepted. The date is
        // received in a local, so a refused entry leaves data_ as it was.
        const QString msg = ConfereDataHistorico(digitos, HojeServidor(), &d);
        if (!msg.isEmpty()) return recusa(msg, txtDataIni);
        data_ = d;
        txtDataIni->setText(digitos);
        DefineCorTexto(lblDataIni, Qt::red);
        avanca(txtInicio);
        return true;
    }

    // Accepts the time and then looks the entry up with data_, so a date must have been accepted
    // before. It is also the mostraAtual action of the record, which shows the current entry by
    // reading it again.
    bool verificaHora() {
        QString h = DigitosCampo(txtInicio);
        const QString msg = ConfereHoraHistorico(h);
        if (!msg.isEmpty()) return recusa(msg, txtInicio);
        hora_ = h;
        txtInicio->setText(h);
        std::optional<EntradaHistorico> e;
        // When the read fails the check stops here, before the buttons, the label or the focus
        // change.
        if (!LeituraCFT([&] {
                e = LeHistorico(banco(), tipo(), codigo(), data_, hora_);
                return true;
            }))
            return false;
        // The empty optional means that no entry has this key. mostra dereferences it, so the
        // callback may run only when the first argument is true.
        chaveLida(e.has_value(), [this, &e] { mostra(*e); });
        DefineCorTexto(lblHoraIni, Qt::red);
        avanca(txtStatus);
        return true;
    }

    bool verificaStatus() {
        QString s = txtStatus->text(), descricao;
        QString msg;
        if (!LeituraCFT([&] {
                msg = ConfereStatusHistorico(banco(), s, &descricao);
                return true;
            }))
            return false;
        // The code as adjusted by the check goes back to the field even when it is refused, unlike
        // the responsible user below, which is written back only on success. Setting the text from
        // code raises no key press, so eventFilter doesn't clear the description.
        txtStatus->setText(s);
        if (!msg.isEmpty()) return recusa(msg, txtStatus);
        lblNomeStatus->setText(descricao);
        avanca(txtResponsavel);
        return true;
    }

    bool verificaResponsavel() {
        QString m = txtResponsavel->text();
        QString msg;
        if (!LeituraCFT([&] {
                msg = ConfereResponsavelHistorico(banco(), m);
                return true;
            }))
            return false;
        if (!msg.isEmpty()) return recusa(msg, txtResponsavel);
        txtResponsavel->setText(m);
        avanca(txtContato);
        return true;
    }

    void mostra(const EntradaHistorico& e) {
        txtDataIni->setText(DataDigitos(e.registro));
        txtInicio->setText(e.hora);
        txtStatus->setText(e.status);
        txtResponsavel->setText(e.responsavel);
        txtContato->setText(e.contato);
        txtAssunto->setText(e.assunto);
        txtHistorico->setText(e.historico);
        chkConcluido->setChecked(e.concluido);
        txtArqLog->setText(e.documento);
        lembraPastaDe(e.documento);
        // The status check is reused here to fill in the description of the loaded code. The guard
        // must be created before that call and lasts until the function ends.
        EmValidacao silencio(this);
        verificaStatus();
    }

    // Changes only the folder the next file dialog starts in. A blank path or a folder that no
    // longer exists keeps the previous one, while "/docs/a/x.pdf" gives "/docs/a" if that folder
    // is there.
    void lembraPastaDe(const QString& caminho) {
        if (caminho.trimmed().isEmpty()) return;
        const QString pasta = QFileInfo(caminho).absolutePath();
        if (ExisteCaminho(pasta)) pasta_ = pasta;
    }

    void escolheAnexo() {
        const QString arquivo = dialogs().openFileName(u("Anexo"), pasta_, u("Todos os Arquivos (*)")).trimmed();
        if (!arquivo.isEmpty()) {
            txtArqLog->setText(arquivo);
            lembraPastaDe(arquivo);
            // Records that the path came from the dialog. valida stores a new default folder only
            // in that case, not for a path that was typed or loaded with an entry.
            escolhido_ = arquivo;
        }
        avancaParaGravar();
    }

    bool valida() override {
        txtCodigoEmpresa->setText(codigo());
        for (QLineEdit* campo : {txtContato, txtAssunto, txtHistorico}) campo->setText(SemAspas(campo->text()));
        // The order matters: verificaHora looks the entry up with the date verificaData has just
        // accepted. The first refusal skips the remaining checks, so these fields raise one
        // message at a time.
        bool ok = verificaData() && verificaHora() && verificaStatus() && verificaResponsavel();
        const QString anexo = txtArqLog->text().trimmed();
        if (!anexo.isEmpty()) {
            const QString msg = ConfereAnexoHistorico(anexo, dobraBarras());
            if (!msg.isEmpty()) {
                // The wording decides the icon: a message beginning with "Tamanho" is shown
                // without one. Rewording that message where it is produced would change the box
                // here.
                msgBox(msg, MsgButtons::Ok,
                       msg.startsWith("Tamanho") ? MsgIcon::None : MsgIcon::Exclamation);
                txtArqLog->setFocus();
                return false;
            }
            // The user's default folder is updated only when the other fields passed and a file
            // was picked in the dialog. It is stored with a final slash: "/docs/a/x.pdf" gives
            // "/docs/a/".
            if (ok && !escolhido_.isEmpty())
                Mostrado(GravaPastaPadrao(sessao().UsuarioMatricula, OpcaoPasta, QFileInfo(escolhido_).absolutePath() + "/"));
        }
        return ok;
    }

    // Takes the key from data_ and hora_, which valida refreshes, and everything else from the
    // controls as they stand.
    EntradaHistorico daTela() const {
        EntradaHistorico e;
        e.tipo = tipo();
        e.codigo = codigo();
        e.registro = data_;
        e.hora = hora_;
        e.status = txtStatus->text();
        e.contato = txtContato->text();
        e.assunto = txtAssunto->text();
        e.historico = txtHistorico->text();
        e.documento = txtArqLog->text().trimmed();
        e.responsavel = txtResponsavel->text();
        e.concluido = chkConcluido->isChecked();
        return e;
    }

    // Inclusion and alteration carry the user, fitted to 15 characters, and the server's date and
    // time, so the workstation clock plays no part. Exclusion needs nothing but the key.
    void escreve(Operacao op) override {
        const QString usuario = AjustaLargura(sessao().UsuarioMatricula, 15);
        switch (op) {
        case Operacao::Inclusao:
            IncluiHistorico(banco(), daTela(), usuario, dobraBarras(), ObtemDataHoraServidor());
            break;
        case Operacao::Alteracao:
            AlteraHistorico(banco(), daTela(), usuario, dobraBarras(), ObtemDataHoraServidor());
            break;
        case Operacao::Exclusao:
            ExcluiHistorico(banco(), tipo(), codigo(), data_, hora_);
            break;
        }
    }

    void aposGravar(Operacao, bool gravou) override {
        // The explicit reload is needed because setFocus() raises no focus event when the date
        // field already has the focus, and eventFilter would then not load the grid.
        if (gravou) carregaGrade();
        txtDataIni->setFocus();
    }

    // Type and code stay, because carregaGrade reads them to list the same party again.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblDataIni, palette().color(QPalette::ButtonText));
        DefineCorTexto(lblHoraIni, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : {txtDataIni, txtInicio, txtContato, txtStatus, txtAssunto, txtHistorico, txtResponsavel,
                             txtArqLog})
            e->clear();
        lblNomeEmpresa->clear();
        lblNomeStatus->clear();
        chkConcluido->setChecked(false);
        // Has to come before carregaGrade, which would otherwise sort the new rows by the last
        // column chosen.
        colunaOrdem_ = SemOrdem;
        carregaGrade();
        txtDataIni->setFocus();
    }

    // Reads the party's entries into 16 displayed columns, 0 to 15, followed by hidden ones that
    // hold sort keys and the key of the row. It runs after each save and whenever the date field
    // gains the focus, and so puts the chosen sort back at the end.
    void carregaGrade() {
        static const QList<TituloGrade> titulos = {
            {u("Registro")}, {"Hora", 4}, {"Status", 4}, {""}, {"Contato"}, {"Assunto"}, {u("Histórico")}, {"Anexo"}, {u("Concluído"), 4}, {u("Responsável")}, {"Cadastrada por"}, {""}, {u("Última Alteração")}, {""}, {u("Concluída por")}, {""}};
        const QString tp = tipo(), cd = codigo();
        const bool segue = CarregaGrade(this, ColunasHistorico, titulos, [&](LoteLinhas& lote) {
            db::Recordset rs = LeGradeHistorico(banco(), tp, cd);
            lote.reserva(rs.recordCount());
            for (; !rs.eof(); rs.moveNext()) {
                // At the grid's capacity the user is told and the rows read so far stay on show.
                // The remaining entries aren't read.
                if (!pickers::CabeLinha(lote.linhas(), ColunasHistorico)) {
                    msgBox(pickers::MsgCapacidadeMostraParte, MsgButtons::Ok);
                    break;
                }
                const QStringList t = LinhaHistorico(rs);
                lote.novaLinha();
                for (int c = 0; c <= 15; ++c) {
                    const bool centro = c == 1 || c == 2 || c == 8 || c == 11 || c == 13 || c == 15;
                    if (c >= 4 && c <= 6) lote.celula(c, 1, t[c], QString(c == 6 ? 120 : 60, ' '));
                    else lote.celula(c, centro ? 4 : 1, t[c]);
                }
                for (int c = 16; c < ColunasHistorico; ++c) lote.texto(c, t[c]);
            }
        });
        if (!segue) return;
        // Zero width hides these columns but leaves their text readable, which clique relies on
        // for sorting and duploClique for the key.
        for (int c = 16; c < ColunasHistorico; ++c) grdconsulta->setColWidth(c, 0);
        TerminaGrade(*grdconsulta, 16, 6);
        // With no entries the grid still has its title row and one blank row. The date and time
        // columns are fixed only when there is something to show: more than two rows, or two rows
        // with a date in the second.
        if (grdconsulta->rows() > 2 || !grdconsulta->textMatrix(1, 0).trimmed().isEmpty())
            grdconsulta->setFixedCols(2);
        if (colunaOrdem_ != SemOrdem) OrdenaGrade(*grdconsulta, colunaOrdem_, porOrdem_, crescente_);
        grdconsulta->setCol(0);
    }

    void clique() {
        // Only the title row sorts. A single click on an entry does nothing here; opening one is
        // left to the double click.
        if (grdconsulta->mouseRow() != 0) return;
        const int c = grdconsulta->mouseCol();
        if (c < 0 || c > 15) return;
        // Displayed dates and times sort by hidden columns: 0 by 16, 1 by 17, 11 by 18, 13 by 19
        // and 15 by 20. Column 16 holds yyyyMMdd, so numeric order is also date order. A click on
        // column 11 gives 18, which differs from 11 and therefore sorts as a number; column 4
        // stays 4 and sorts as text.
        const int chave = c == 0 ? 16 : c == 1 ? 17
                                    : c == 11  ? 18
                                    : c == 13  ? 19
                                    : c == 15  ? 20
                                               : c;
        porOrdem_ = chave == c ? OrdemPor::Texto : OrdemPor::Numero;
        // The first click sorts descending, then each way in turn.
        crescente_ = colunaOrdem_ == SemOrdem && !jaOrdenou_ ? false : !crescente_;
        // The direction is shared by all columns. Clicks on columns 4, 5 and 5 sort descending,
        // ascending and descending. limpa forgets the column but not this flag, so the alternation
        // continues after it.
        jaOrdenou_ = true;
        colunaOrdem_ = chave;
        OrdenaGrade(*grdconsulta, chave, porOrdem_, crescente_);
    }

    void duploClique() {
        const int r = grdconsulta->mouseRow();
        if (r < 1 || r >= grdconsulta->rows()) return;
        // The empty grid's blank row opens an inclusion: no map says that.
        if (grdconsulta->textMatrix(r, 0).trimmed().isEmpty()) {
            for (QLabel* l : {lblTipoEmpresa, lblCodigoEmpresa, lblDataIni, lblHoraIni})
                DefineCorTexto(l, palette().color(QPalette::ButtonText));
            cmdIncluir->setEnabled(true);
            cmdAlterar->setEnabled(false);
            cmdExcluir->setEnabled(false);
            // The time field is chosen over the date field on purpose: focus set from code leaves
            // the buttons alone there, while the date field would disable them at once.
            txtInicio->setFocus();
            return;
        }
        // The attachment column opens the file instead of loading the row, so the fields and the
        // key stay as they were.
        if (grdconsulta->mouseCol() == ColunaAnexo) {
            abreAnexo(grdconsulta->textMatrix(r, ColunaAnexo).trimmed());
            return;
        }
        // The key is set straight from the row's hidden columns, without the date and time checks.
        // Alteration and exclusion then act on the entry that was clicked.
        data_ = QDate::fromString(grdconsulta->textMatrix(r, 16), "yyyyMMdd");
        hora_ = grdconsulta->textMatrix(r, 17);
        mostraCarregada([&] {
            mostraLinhaGrade(r);
            lembraPastaDe(txtArqLog->text());
        });
        for (QLabel* l : {lblTipoEmpresa, lblCodigoEmpresa, lblDataIni, lblHoraIni}) DefineCorTexto(l, Qt::red);
        // The row already exists, so it can be altered or excluded but not included again.
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        txtInicio->setFocus();
    }

    // The attachment opens where it lies, through the desktop's handler, and
    // only when a file is there: the path is never a command line.
    void abreAnexo(const QString& caminho) {
        if (caminho.isEmpty()) {
            txtArqLog->clear();
            txtInicio->setFocus();
            return;
        }
        // isFile() is false for a folder as well as for a missing path, so neither reaches the
        // desktop's handler.
        if (!QFileInfo(caminho).isFile()) {
            msgBox(u("Anexo do histórico se encontra em local inválido, verifique e corrija."), MsgButtons::Ok);
            return;
        }
        if (!sys::processes().openDocument(caminho)) {
            MostraErro(std::runtime_error(caminho.toStdString()), u("Erro na Instalação do Aplicativo"));
            return;
        }
        txtInicio->setFocus();
    }

    QComboBox* txtTipoEmpresa;
    QLineEdit *txtCodigoEmpresa, *xChamada, *txtDataIni, *txtInicio, *txtStatus, *txtResponsavel, *txtContato,
        *txtAssunto, *txtHistorico, *txtArqLog;
    QLabel *lblTipoEmpresa, *lblCodigoEmpresa, *lblNomeEmpresa, *lblNomeStatus, *lblDataIni, *lblHoraIni;
    QCheckBox* chkConcluido;
    FlexGrid* grdconsulta;
    // The accepted half of the key. verificaData and verificaHora set these two after a successful
    // check, and duploClique sets them from a row; the record key, the writes and daTela read
    // them.
    QDate data_;
    QString hora_, pasta_, escolhido_;
    // The last sort is kept outside the grid because each reload replaces the rows and has to
    // apply it again.
    int colunaOrdem_ = SemOrdem;
    OrdemPor porOrdem_ = OrdemPor::Texto;
    bool crescente_ = true, jaOrdenou_ = false, mostrada_ = false;
};

// Constructing this object registers the form under its name when the program starts, so the name
// has to match the one used to open it.
const RegisterForm<frmTabCliAco> registraCliAco("frmTabCliAco");

} // namespace
} // namespace zeko::registers
