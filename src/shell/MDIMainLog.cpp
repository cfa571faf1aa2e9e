/*
 * Leads the user through the login: pick a connection file, open its database, type name and
 * password, choose a company, then enter the main window. abreConexao fills the connection part of
 * the session and enables the fields, confirmaSenha lists the user's companies, and
 * confirmaEmpresa runs ValidaLogin, which makes the real checks and loads the session. The steps
 * share the session's database and a few flags: conexaoAberta_ for a database opened here,
 * abrindo_ and fechando_ against re-entry, falhas_ for refused attempts. After a successful login
 * the window is only hidden, because closing it also closes the main window and the database.
 */
#include "shell/MDIMainLog.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/PosicaoSatelite.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/ContextoPrograma.h"
#include "shell/Rotulo.h"
#include "shell/Senha.h"
#include "shell/SessaoLogin.h"
#include "shell/mdiMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace zeko::shell {
namespace {

// Built at static initialisation, which is how Main can create this window by name through the
// form registry.
const ui::RegisterForm<MDIMainLog> registro("MDIMainLog");

const char* const ChamadaModulo = "ChamadaModulo";

QString msgSelecioneConexao() { return QString::fromUtf8("É necessário selecionar uma conexão."); }

// Declared inside the try blocks, so when an exception unwinds the pointer is restored before the
// catch shows its error box.
struct Ponteiro {
    explicit Ponteiro(Qt::CursorShape forma = Qt::BusyCursor) { QApplication::setOverrideCursor(forma); }
    ~Ponteiro() { QApplication::restoreOverrideCursor(); }
};

// Apostrophes blanked and blank-padded; the fields' own lengths keep the text
// within the width.
QString normaliza(QString texto, int largura) { return TiraAspas(texto).leftJustified(largura, ' '); }

} // namespace

QString NomeProduto() { return TituloModulo(contextoPrograma().modulo); }

QString VersaoProduto() {
    // "4.2.7" becomes "4.2 Rev. 7"; QVersionNumber gives 0 for a missing part, so "4.2" becomes
    // "4.2 Rev. 0".
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(ZEKO_VERSION));
    return QString("%1.%2 Rev. %3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

MDIMainLog* MDIMainLog::existente() {
    // Qt lists hidden top-level windows as well, so a login hidden behind the main window is
    // found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<MDIMainLog*>(w)) return l;
    return nullptr;
}

MDIMainLog::MDIMainLog(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("MDIMainLog");
    setWindowFlag(Qt::Window);
    // A splash still up goes as the login loads.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSplash") w->deleteLater();

    auto* barra = new QMenuBar(this);
    mnuConfig = barra->addAction("&Configurar");
    mnuConfig->setObjectName("mnuConfig");
    // Stays disabled until abreConexao meets the connect string "ZEKO", the one case that enables
    // it.
    mnuConfig->setEnabled(false);
    mnuSai = barra->addAction("&Sair");
    mnuSai->setObjectName("mnuSai");

    lblIdentificacao = rotulo(QString::fromUtf8("lblIdentificação"), QString::fromUtf8("Identificação do Usuário "), this);
    lblConexao = rotulo("lblConexao", QString::fromUtf8("Conexão"), this);
    lblNome = rotulo("lblNome", "Nome", this);
    lblSenha = rotulo("lblSenha", "Senha", this);
    lblEmpresa = rotulo("lblEmpresa", "Empresa", this);
    lblNomeEmpresa = rotulo("lblNomeEmpresa", QString(), this);
    // The hint line keeps one line's height, empty or not.
    lblComentario = new ui::RotuloComentario(this);

    flConexao = new QListWidget(this);
    flConexao->setObjectName("flConexao");
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    // The limits 15 and 8 equal the widths normaliza pads to; change them together, because
    // QLineEdit cuts text set from code at its limit too.
    txtNome->setMaxLength(15);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName("txtSenha");
    txtSenha->setMaxLength(8);
    txtSenha->setEchoMode(QLineEdit::Password);
    cboEmpresa = new QComboBox(this);
    cboEmpresa->setObjectName("cboEmpresa");
    // Editable so that a code can be shown before the list is filled, as abreConexao does with the
    // session's company; NoInsert keeps such text from becoming an entry.
    cboEmpresa->setEditable(true);
    cboEmpresa->setInsertPolicy(QComboBox::NoInsert);
    cmdAlterarSenha = ui::CriaBotao(this, "cmdAlterarSenha", "Alterar Senha");
    // Nothing can be typed until abreConexao has accepted a connection and enables these four
    // again.
    for (QWidget* w : {static_cast<QWidget*>(txtNome), static_cast<QWidget*>(txtSenha),
                       static_cast<QWidget*>(cboEmpresa), static_cast<QWidget*>(cmdAlterarSenha)})
        w->setEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(barra);
    lay->addWidget(lblIdentificacao);
    auto* grade = new QGridLayout;
    grade->addWidget(lblConexao, 0, 0);
    grade->addWidget(flConexao, 0, 1, 1, 2);
    grade->addWidget(lblNome, 1, 0);
    grade->addWidget(txtNome, 1, 1, 1, 2);
    grade->addWidget(lblSenha, 2, 0);
    grade->addWidget(txtSenha, 2, 1);
    grade->addWidget(cmdAlterarSenha, 2, 2);
    grade->addWidget(lblEmpresa, 3, 0);
    grade->addWidget(cboEmpresa, 3, 1);
    grade->addWidget(lblNomeEmpresa, 3, 2);
    lay->addLayout(grade);
    lay->addWidget(lblComentario);
    setTabOrder(flConexao, txtNome);
    setTabOrder(txtNome, txtSenha);
    setTabOrder(txtSenha, cboEmpresa);
    setTabOrder(cboEmpresa, cmdAlterarSenha);

    setRealceComoCampo(flConexao);
    setDica(txtNome, QString::fromUtf8("Informe o seu nome/matrícula (até 15 caracteres)"));
    setDica(txtSenha, QString::fromUtf8("Informe a sua senha (até 8 caracteres)"));
    setDica(cboEmpresa, QString::fromUtf8("Informe o Código da empresa (Até 2 dígitos)"));
    setDica(cmdAlterarSenha, QString::fromUtf8("Alterar Senha do usuário"));
    aoEnter(txtNome, [this] { return confirmaNome(); });
    aoEnter(txtSenha, [this] { return confirmaSenha(); });

    // The combo and its inner line edit are both watched, since a mouse press on the text goes to
    // the line edit and not to the combo.
    flConexao->installEventFilter(this);
    cboEmpresa->installEventFilter(this);
    cboEmpresa->lineEdit()->installEventFilter(this);
    connect(flConexao, &QListWidget::itemDoubleClicked, this, [this] { abreConexao(); });
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the methods
    // that move the selection call mostraNomeEmpresa themselves.
    connect(cboEmpresa, QOverload<int>::of(&QComboBox::activated), this, [this] { mostraNomeEmpresa(); });
    connect(cmdAlterarSenha, &QPushButton::clicked, this, &MDIMainLog::alteraSenha);
    connect(mnuConfig, &QAction::triggered, this, &MDIMainLog::configura);
    connect(mnuSai, &QAction::triggered, this, &QWidget::close);
    setWindowTitle(NomeProduto() + QString::fromUtf8(" - Versão ") + VersaoProduto());
    preencheLista();
    resize(480, 320);
    QApplication::restoreOverrideCursor();
}

QString MDIMainLog::pasta() const {
    // An empty folder in the program context falls back to the program's own, for the listing as
    // well as for opening files.
    const QString p = contextoPrograma().pasta;
    return p.isEmpty() ? sys::programFolder() : p;
}

// Centred before it is first drawn, and again at each activation (the
// rescaling may have resized it).
void MDIMainLog::showEvent(QShowEvent* evento) {
    // The centre of the screen less the centre of the window gives the top-left corner: 1920 x
    // 1080 available and 480 x 320 for the window give (959, 539) - (239, 159) = (720, 380).
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    ui::FormBase::showEvent(evento);
}

void MDIMainLog::ativada() {
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    // Puts back the opening title, which confirmaSenha replaces with one lacking the word
    // "Versão".
    setWindowTitle(NomeProduto() + QString::fromUtf8(" - Versão ") + VersaoProduto());
}

void MDIMainLog::marca(QLabel* r) { r->setStyleSheet("color: red"); }

bool MDIMainLog::eventFilter(QObject* alvo, QEvent* evento) {
    // Each time the list gains focus the folder is read again, so files added meanwhile appear;
    // once a connection is accepted the list is disabled and this no longer applies.
    if (alvo == flConexao && evento->type() == QEvent::FocusIn && flConexao->isEnabled()) {
        listaConexoes();
    } else if (alvo == cboEmpresa || alvo == cboEmpresa->lineEdit()) {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress) {
            // Entering or clicking the field ends a half-typed code, so the next key starts a new
            // one.
            digitadoEmpresa_.clear();
            mostraNomeEmpresa();
        }
        if (evento->type() == QEvent::MouseButtonDblClick) {
            confirmaEmpresa();
            // Consumed here: the line edit would otherwise handle the double click itself and
            // select the text.
            return true;
        }
    }
    return ui::FormBase::eventFilter(alvo, evento);
}

QStringList MDIMainLog::preencheLista() {
    // "*.INI" whatever the case of the name.
    QStringList ini;
    // The size test leaves out a file named just ".INI"; the filter is done here and not by a name
    // pattern so that "zeko.ini" and "ZEKO.INI" both pass on any platform.
    for (const QString& a : QDir(pasta()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (a.size() > 4 && a.endsWith(".INI", Qt::CaseInsensitive)) ini << a;
    flConexao->clear();
    flConexao->addItems(ini);
    return ini;
}

void MDIMainLog::listaConexoes() {
    // abreConexao sets the focus back on the list after an error, which leads here again through
    // the event filter; without this test a single bad file would be opened over and over.
    if (abrindo_) return;
    const QStringList ini = preencheLista();
    if (ini.isEmpty()) {
        ui::msgBox(QString::fromUtf8("Não existem opções de Conexão. Contacte o Suporte do Aplicativo"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        close();
        return;
    }
    flConexao->setCurrentRow(0);
    // With one file there is nothing to choose, so merely focusing the list opens the connection.
    if (ini.size() == 1) abreConexao();
}

void MDIMainLog::teclaNaLista(const QString& texto) {
    const int codigo = texto.isEmpty() ? 0 : texto[0].unicode();
    // Enter arrives as 13, and blanks and digits also lie below 65, so they open the selected
    // file; codes 65 to 122 search instead.
    if (codigo <= 64 || codigo > 122) {
        abreConexao();
        return;
    }
    // By first letter; none: the next letters up to "Z"; none at all: the last file.
    const int n = flConexao->count();
    if (n == 0) return;
    // With ALFA.INI, DELTA.INI and ZEKO.INI, "c" finds nothing under C and goes on to D, selecting
    // DELTA.INI. A sign between "Z" and "a", such as "_", is already past "Z", so the loop is
    // skipped and the last file is selected.
    for (QChar letra = texto[0].toUpper(); letra >= 'A' && letra <= 'Z'; letra = QChar(letra.unicode() + 1))
        for (int i = 0; i < n; ++i)
            if (flConexao->item(i)->text().startsWith(letra, Qt::CaseInsensitive)) {
                flConexao->setCurrentRow(i);
                return;
            }
    flConexao->setCurrentRow(n - 1);
}

void MDIMainLog::abreConexao() {
    // A double click or key can arrive while an opening is in progress or after one was accepted;
    // both are ignored.
    if (abrindo_ || !flConexao->isEnabled()) return;
    QListWidgetItem* item = flConexao->currentItem();
    const QString nome = item ? item->text().trimmed() : QString();
    if (nome.isEmpty()) {
        ui::msgBox(msgSelecioneConexao(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    // The initialiser sets abrindo_ to true and binds f to it, so every way out of the method, the
    // early returns included, clears the flag.
    struct Guarda {
        bool& f;
        ~Guarda() { f = false; }
    } guarda{abrindo_ = true};
    Sessao& s = sessao();
    // With a command line, Main has already read a file into the session, and the values found
    // there are used; otherwise the chosen file is read now.
    if (!contextoPrograma().linhaComando) {
        ValoresConexao v;
        QString erro;
        const LeituraConexao lida = LeArquivoConexao(QDir(pasta()).filePath(nome), v, &erro);
        // Only a file that could not be opened stops here; any other result is judged further down
        // by its connect string.
        if (lida == LeituraConexao::NaoAbriu) {
            MostraErro(ErroExecucao(53, "MDIMainLog"),
                       QString::fromUtf8("Arquivo de conexão: ") + QDir::toNativeSeparators(QDir(pasta()).filePath(nome)));
            flConexao->setFocus();
            return;
        }
        s.ConexaoServidor = v.servidor;
        s.ConexaoString = v.string;
        s.ConexaoSeparadorDecimal = v.separador;
        s.ConexaoRotinasEspecificas = v.rotinas;
        // Assigned in both cases, so a user name left by an earlier try does not survive a string
        // that names none.
        s.ConexaoUsuarioBanco = !v.string.isEmpty() && v.string != "ZEKO" ? UsuarioDaConexao(v.string) : QString();
        s.ConexaoArquivo = nome;
        lblComentario->setText("Conectando ao Servidor de Banco de Dados " + s.ConexaoServidor + ". Aguarde...");
    } else {
        lblComentario->setText("Carregando programa. Aguarde...");
    }
    // Painted at once, without handling other events: a click on the close box
    // while the database opens waits until this code is done with the window.
    lblComentario->repaint();
    if (s.ConexaoString.isEmpty()) {
        ui::msgBox(QString::fromUtf8("Arquivo inválido"));
        flConexao->setFocus();
        return;
    }
    // Nothing in this class enables the list again: once accepted, the connection holds for the
    // life of the window.
    flConexao->setEnabled(false);
    marca(lblConexao);
    if (s.ConexaoString == "ZEKO") {
        // Configuration only: no database.
        mnuConfig->setEnabled(true);
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(txtNome), static_cast<QWidget*>(txtSenha),
                       static_cast<QWidget*>(cboEmpresa), static_cast<QWidget*>(cmdAlterarSenha)})
        w->setEnabled(true);
    try {
        Ponteiro ocupado;
        s.BancoDados = db::Database::open(s.ConexaoServidor, s.ConexaoString, pasta());
    } catch (const std::exception& e) {
        // The list is already disabled, so no other connection can be tried; the window closes and
        // the program ends.
        MostraErro(e);
        close();
        return;
    }
    // Set only after the open succeeded: closeEvent relies on it to know that the session's
    // database is this window's to release.
    conexaoAberta_ = true;
    if (!s.EmpresaCodigo.isEmpty()) cboEmpresa->setEditText(s.EmpresaCodigo);
    txtNome->setFocus();
}

bool MDIMainLog::confirmaNome() {
    marca(lblNome);
    txtNome->setText(normaliza(txtNome->text(), 15));
    txtSenha->setFocus();
    return true;
}

// Prepares the company list and does not compare the password, which ValidaLogin does later. The
// text is padded and upper-cased first, the same form ValidaLogin uses.
bool MDIMainLog::confirmaSenha() {
    marca(lblSenha);
    txtSenha->setText(normaliza(txtSenha->text(), 8).toUpper());
    if (const Avisos recusa = VerificaCaracteresSenha(txtSenha->text()); !recusa.vazio()) {
        MostraAvisos(recusa);
        return false;
    }
    if (!sessao().BancoDados) {
        ui::msgBox(msgSelecioneConexao());
        flConexao->setFocus();
        return false;
    }
    try {
        Ponteiro ocupado;
        // The companies of the user the id names as stored, case included (the
        // login matches it so), his access rows under every casing of it.
        const LinhasDoUsuario l = AcessosDoUsuario(banco(), normaliza(txtNome->text(), 15));
        QStringList empresas;
        for (db::Recordset rs =
                 banco().snapshot("SELECT DISTINCT CodigoEmp FROM Permissao" + l.onde + " ORDER BY CodigoEmp ", l.valores);
             !rs.eof(); rs.moveNext())
            empresas << rs["CODIGOEMP"].toString();
        setWindowTitle(NomeProduto() + " " + VersaoProduto());
        cboEmpresa->clear();
        // The typed prefix belongs to the old list and is dropped with it.
        digitadoEmpresa_.clear();
        if (empresas.isEmpty()) {
            ui::msgBox(QString::fromUtf8("Usuário não possui permissão de acesso cadastrada."), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
            // A user without companies is sent back to the name; this does not go through falha,
            // so it is not counted as a failed attempt.
            txtSenha->clear();
            limpaEmpresa();
            txtNome->setFocus();
            return false;
        }
        cboEmpresa->addItems(empresas);
        cboEmpresa->setCurrentIndex(0);
        sessao().ConexaoMarcaChamada = ChamadaModulo;
    } catch (const std::exception& e) {
        MostraErro(e);
        close();
        return false;
    }
    cboEmpresa->setFocus();
    return false;
}

void MDIMainLog::mostraNomeEmpresa() {
    // Focus events lead here too, so both the flag and the session's database are tested before
    // the query is made.
    if (!conexaoAberta_ || !sessao().BancoDados) return;
    // When there is no name to show, the label keeps the text it had.
    if (const Descricao nome = Mostrado(ObtemNomeEmpresa(cboEmpresa->currentText(), "N"))) lblNomeEmpresa->setText(*nome);
}

void MDIMainLog::proximaEmpresa() {
    const int n = cboEmpresa->count();
    if (n == 0) return;
    // With 01, 02 and 05 listed, 05 is at index 2 and the next would be 3, so 01 is shown; a text
    // that is not listed gives -1 and also leads to the first entry.
    const int atual = cboEmpresa->findText(cboEmpresa->currentText());
    // After the last entry the list starts again.
    cboEmpresa->setCurrentIndex(atual < 0 || atual + 1 >= n ? 0 : atual + 1);
    mostraNomeEmpresa();
}

// Only listed codes are shown: typed characters go to the entry that begins
// with them (the whole text selected starts afresh, as typing over it would),
// and a key that begins none shows the next entry.
void MDIMainLog::digitaEmpresa(const QString& texto) {
    QLineEdit* e = cboEmpresa->lineEdit();
    if (e->hasSelectedText() && e->selectedText() == e->text()) digitadoEmpresa_.clear();
    // With 01, 10 and 12 listed, "1" shows 10 and keeps "1"; a following "2" makes "12" and shows
    // 12; then "0" makes "120", which matches nothing, so "0" alone is tried and shows 01.
    for (const QString& inicio : {digitadoEmpresa_ + texto, texto}) {
        const int i = cboEmpresa->findText(inicio, Qt::MatchStartsWith);
        if (i < 0) continue;
        digitadoEmpresa_ = inicio;
        cboEmpresa->setCurrentIndex(i);
        // Left selected, the whole text would make the next key drop the prefix, and a two-digit
        // code could not be typed.
        e->deselect();
        e->end(false);
        mostraNomeEmpresa();
        return;
    }
    digitadoEmpresa_.clear();
    proximaEmpresa();
}

void MDIMainLog::limpaEmpresa() {
    // The entries stay in the list; only the choice and the shown text go.
    cboEmpresa->setCurrentIndex(-1);
    cboEmpresa->setEditText(QString());
}

bool MDIMainLog::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    const int k = evento->key();
    const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) && evento->modifiers() == Qt::NoModifier;
    const QString texto = evento->text();
    // Tab, Escape and Backspace carry control characters below 32, and Delete may carry 127; none
    // of them counts as typed text, so they reach the later tests or the base class.
    const bool caractere = !texto.isEmpty() && texto[0].unicode() >= 32 && texto[0].unicode() != 127;
    if (controle == flConexao && (enter || caractere)) {
        teclaNaLista(enter ? QString(QChar(13)) : texto);
        return true;
    }
    if (controle == cboEmpresa) {
        if (enter) {
            confirmaEmpresa();
            return true;
        }
        if (caractere) {
            digitaEmpresa(texto);
            return true;
        }
        // Nothing is erased: the key shows the next company of the list.
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            digitadoEmpresa_.clear();
            proximaEmpresa();
            return true;
        }
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

void MDIMainLog::confirmaEmpresa() {
    marca(lblEmpresa);
    if (ValidaLogin()) mostraPrincipal();
}

void MDIMainLog::mostraPrincipal() {
    const ContextoPrograma& c = contextoPrograma();
    // The main window's activation processes events: a close of the login
    // clicked meanwhile ends the program, and this window is gone after it.
    QPointer<MDIMainLog> login(this);
    // The existing main window is reused if there is one; creating a second would leave two for
    // the same program.
    if (mdiMain* principal = mdiMain::principal()) {
        // Back from "&Voltar": the same main window, now for the new session.
        principal->novaSessao();
        principal->show();
        principal->raise();
        principal->activateWindow();
        principal->ativacao();
    } else {
        auto* w = new mdiMain(c.modulo, c.pasta);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    // Both tests are needed: deletion on close is deferred, so a login closed meanwhile may still
    // exist with fechando_ set, or be gone already, which makes the QPointer null.
    if (!login || fechando_) return;
    // Hidden, not closed: closeEvent would take the main window just shown and the database with
    // it.
    hide();
    // Shown again after "&Voltar": whoever logs in next types the password.
    txtSenha->clear();
    txtSenha->setFocus();
}

// Returns false in every case, so callers can refuse with "return falha(...)". limpaNome is passed
// as false where the name typed may stand, as with an expired password.
bool MDIMainLog::falha(const QString& mensagem, bool limpaNome) {
    ui::msgBox(mensagem, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    if (limpaNome) txtNome->clear();
    txtSenha->clear();
    limpaEmpresa();
    // The first two refusals return to the name; the third takes the count from 2 to 3, shows the
    // second message and closes. Nothing here lowers the count, so attempts made before and after
    // a return from the main window add up.
    if (++falhas_ >= 3) {
        ui::msgBox(QString::fromUtf8("Usuário não autorizado, número de tentativas excedido."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, "Sinto muito!!!");
        close();
        return false;
    }
    txtNome->setFocus();
    return false;
}

// The checks run in order: attempts used, empty fields, database, user, password, expiry, company.
// The first that fails ends the login, and CarregaSessaoLogin runs only once all have passed.
bool MDIMainLog::ValidaLogin() {
    if (falhas_ > 2) {
        ui::msgBox(QString::fromUtf8("Usuário não autorizado, número de tentativas excedido."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, "Sinto muito!!!");
        close();
        return false;
    }
    if (txtNome->text().trimmed().isEmpty()) return falha("Nome não pode estar em branco", false);
    if (cboEmpresa->currentText().trimmed().isEmpty())
        return falha(QString::fromUtf8("Código da empresa inválido, deve ser > 0 e < 100"), true);
    // A missing connection is no fault of the typed data, so it is reported without counting as an
    // attempt.
    if (!sessao().BancoDados) {
        ui::msgBox(msgSelecioneConexao(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return false;
    }
    const QString usuario = normaliza(txtNome->text(), 15);
    const QString senha = normaliza(txtSenha->text(), 8).toUpper();
    txtNome->setText(usuario);
    txtSenha->setText(senha);
    try {
        Ponteiro ocupado(Qt::WaitCursor);
        db::Database& db = banco();
        db::Recordset u = db.snapshot("SELECT AMATR_MATRICULA AS NOME, AMATR_SENHA  AS SENHA, AMATR_RENOVA AS DATARENOVA "
                                      "FROM GRLAMATR WHERE AMATR_MATRICULA = ? ",
                                      {usuario});
        // The id must match as stored, case included.
        if (u.eof() || PreencheChave(u["NOME"].toString(), 15) != usuario)
            return falha(QString::fromUtf8("Usuário não cadastrado"), true);
        // The typed password is put through EmbaralhaSenha and compared in that form, both sides
        // trimmed because of padding. A blank one is refused first, so it cannot match a blank
        // column.
        const QString digitada = EmbaralhaSenha(senha, "1").trimmed();
        if (senha.trimmed().isEmpty() || digitada != u["SENHA"].toString().trimmed())
            return falha(QString::fromUtf8("Senha inválida do usuário "), true);
        // Measured against the server's date, so the workstation's clock has no part in it; a
        // wrong password is refused before expiry is looked at.
        if (SenhaExpirada(u["DATARENOVA"].toString(), ObtemDataHoraServidor().date()))
            return falha(QString::fromUtf8("Senha expirou e deverá ser alterada "), false);
        QString empresa = cboEmpresa->currentText();
        // "1" becomes "001" and its last two characters give "01"; "12" becomes "0012" and stays
        // "12". The result is written back so that the screen shows the code searched for.
        empresa = ("00" + TiraAspas(empresa)).right(2);
        cboEmpresa->setEditText(empresa);
        db::Recordset e = AcessoEmpresa(db, empresa, usuario, "Permissao.Prioridade");
        if (e.eof() || e["CODIGO"].toString() != empresa)
            return falha(QString::fromUtf8("Empresa não cadastrada"), true);
        CarregaSessaoLogin(e, u["NOME"].toString(), contextoPrograma().modulo);
        lblNomeEmpresa->setText(sessao().EmpresaNome);
    } catch (const std::exception& ex) {
        MostraErro(ex);
        close();
        return false;
    }
    // The result is not used: the login stands even if the version could not be written, whereas
    // Main may end the program over it.
    GravaVersaoModulo(contextoPrograma().modulo);
    return true;
}

void MDIMainLog::alteraSenha() {
    if (!conexaoAberta_) {
        ui::msgBox(msgSelecioneConexao(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    auto* troca = ui::FormRegistry::create("frmAltSen");
    // Leaves before anything is disabled, so the login stays usable when no such window is
    // registered.
    if (!troca) return;
    troca->setAttribute(Qt::WA_DeleteOnClose);
    cmdAlterarSenha->setEnabled(false);
    // The login is disabled while the change window is open, which is why the handler of destroyed
    // below must enable it again.
    setEnabled(false);
    // An empty password field (the login clears an expired one) leaves the
    // current password to be typed: eight blanks would never match it.
    if (auto* atual = troca->findChild<QLineEdit*>("txtSenhaAnterior"); atual && !txtSenha->text().trimmed().isEmpty())
        atual->setText(normaliza(txtSenha->text(), 8).toUpper());
    // However the change window closes, the login comes back, its password
    // field empty: the new password is typed, never carried over.
    connect(troca, &QObject::destroyed, this, [this] {
        setEnabled(true);
        cmdAlterarSenha->setEnabled(true);
        txtSenha->clear();
    });
    troca->show();
    // Over the login, not at the screen's corner.
    ui::PosicionaSobreChamador(troca, this);
}

void MDIMainLog::configura() {
    // Nothing happens when the registry returns no such form.
    if (auto* cfg = qobject_cast<ui::FormBase*>(ui::FormRegistry::create(QString::fromUtf8("frmConfiguração")))) {
        cfg->setAttribute(Qt::WA_DeleteOnClose);
        cfg->exibeModal();
    }
}

void MDIMainLog::closeEvent(QCloseEvent* evento) {
    // Closing the main window below can bring another close here; it goes straight to the base
    // class, so the shutdown steps run once.
    if (fechando_) return ui::FormBase::closeEvent(evento);
    fechando_ = true;
    // Closing the login ends the program: the main window of a previous login
    // goes first (it removes its station row), then the database.
    if (mdiMain* principal = mdiMain::principal()) principal->close();
    // Only a database opened by this window is released; clearing the flag afterwards also stops
    // mostraNomeEmpresa from querying on a late focus event.
    if (conexaoAberta_) sessao().BancoDados.reset();
    conexaoAberta_ = false;
    ui::FormBase::closeEvent(evento);
}

} // namespace zeko::shell
