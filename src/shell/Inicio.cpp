/*
 * Starts a program: empties the session, cuts the launcher's command line into it, reads the
 * connection file named there and opens the database. With a connect string in hand, the company
 * is loaded and the module's version written before the main window is shown; without one, the
 * login window is created through the form registry. The session is the shared state: leConexao
 * fills its connection part, and Main picks the route by whether ConexaoString is empty.
 */
#include "shell/Inicio.h"
#include "common/Textos.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/ContextoPrograma.h"
#include "shell/mdiMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zeko::shell {
namespace {

// Tied to a block, so the early returns of Main give the pointer back too; Qt stacks override
// cursors and each set needs one restore.
struct CursorOcupado {
    CursorOcupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
};

// Fills the connection part of the session from the file; false when the
// program must end.
bool leConexao(const QString& modulo, const QString& pasta) {
    Sessao& s = sessao();
    // The field is cut 20 columns wide, so "ZEKO.INI" arrives with twelve trailing blanks, which
    // must go before the name is checked and joined to the folder.
    const QString nome = SemBrancosFinais(s.ConexaoArquivo);
    // Connection files live in the program folder: a name is never a path.
    if (nome.isEmpty() || QFileInfo(nome).fileName() != nome || nome == "." || nome == ".." ||
        nome.contains('\\')) {
        MostraErro(ErroExecucao(52, modulo),
                   QString::fromUtf8("Arquivo de conexão: ") + nome);
        return false;
    }
    const QString caminho = QDir(pasta).filePath(nome);
    ValoresConexao v;
    QString erro;
    switch (LeArquivoConexao(caminho, v, &erro)) {
    case LeituraConexao::NaoAbriu:
        MostraErro(ErroExecucao(53, modulo),
                   QString::fromUtf8("Arquivo de conexão: ") + QDir::toNativeSeparators(caminho));
        return false;
    case LeituraConexao::Vazio:
        ui::msgBox(QString::fromUtf8("Arquivo inválido"));
        // True although nothing was copied: the session keeps its connection part as the reset
        // left it, and Main goes on from there.
        return true;
    case LeituraConexao::Lido:
        break;
    }
    s.ConexaoServidor = v.servidor;
    s.ConexaoString = v.string;
    s.ConexaoSeparadorDecimal = v.separador;
    s.ConexaoRotinasEspecificas = v.rotinas;
    if (!v.string.isEmpty() && v.string != "ZEKO") s.ConexaoUsuarioBanco = UsuarioDaConexao(v.string);
    return true;
}

} // namespace

// QString::mid past the end gives an empty string, so a short line is accepted: "ZEKO.INI" alone
// leaves empresa and marca empty and usuario as fifteen blanks.
LinhaComando LinhaComando::corta(const QString& linha) {
    LinhaComando l;
    l.arquivo = linha.mid(0, 20);
    l.empresa = linha.mid(20, 2);
    l.marca = linha.mid(22, 8);
    l.usuario = linha.mid(30, 15).leftJustified(15, ' ');
    return l;
}

Desfecho Main(const QString& modulo, const QString& linhaComando, const QString& pastaPrograma, QWidget** janela) {
    if (janela) *janela = nullptr;
    Sessao& s = sessao();
    s.reset();
    contextoPrograma() = {modulo, pastaPrograma, !linhaComando.trimmed().isEmpty()};
    {
        CursorOcupado ocupado;
        if (!linhaComando.trimmed().isEmpty()) {
            const LinhaComando l = LinhaComando::corta(linhaComando);
            s.ConexaoArquivo = l.arquivo;
            s.EmpresaCodigo = l.empresa;
            s.ConexaoMarcaChamada = l.marca;
            s.UsuarioMatricula = l.usuario;
            if (!leConexao(modulo, pastaPrograma)) return Desfecho::Fim;
            QApplication::processEvents();
        }
        if (!s.ConexaoString.isEmpty()) {
            try {
                s.BancoDados = db::Database::open(s.ConexaoServidor, s.ConexaoString, pastaPrograma);
            } catch (const std::exception& e) {
                MostraErro(e);
                return Desfecho::Fim;
            }
            if (CarregaSessaoEmpresa(modulo) != Carga::Carregada) {
                // The session lets go of the database before Fim, since the process may live on
                // after Main returns.
                s.BancoDados.reset();
                return Desfecho::Fim;
            }
            // Another station holding the database for writing past the busy
            // time-out, or a disk that takes no write: its message once, and
            // the program ends rather than meeting it again at every
            // activation of the main window.
            bool bloqueado = false;
            // A failed write ends the start only for the three causes tested here; after any other
            // failure the main window still opens.
            if (!GravaVersaoModulo(modulo, QStringLiteral(ZEKO_VERSION), &bloqueado) &&
                (bloqueado || db::DiskFaultMet(*s.BancoDados) || s.BancoDados->connectionLost())) {
                s.BancoDados.reset();
                return Desfecho::Fim;
            }
        }
    }
    if (!s.ConexaoString.isEmpty()) {
        auto* w = new mdiMain(modulo, pastaPrograma);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        if (janela) *janela = w;
        return Desfecho::JanelaPrincipal;
    }
    // The stand-alone login asks for the connection, user, password and company;
    // the splash stands while it loads.
    std::unique_ptr<QWidget> splash(ui::FormRegistry::create("frmSplash"));
    if (splash) {
        splash->show();
        QApplication::processEvents();
    }
    if (QWidget* login = ui::FormRegistry::create("MDIMainLog")) {
        // The login's constructor may already have called deleteLater on the splash; deleting it
        // here is still right, as Qt drops the pending deletion along with the object.
        splash.reset();
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
        if (janela) *janela = login;
        return Desfecho::Login;
    }
    ui::msgBox(QString::fromUtf8("Login avulso indisponível: inicie o programa pelo ativador do sistema."));
    return Desfecho::Fim;
}

} // namespace zeko::shell
