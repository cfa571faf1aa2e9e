#pragma once
// The stand-alone login: shown when a program starts without the launcher's
// command line. The user picks a connection file of the program folder (which
// opens the database), types user id and password (which lists the companies
// he may open) and confirms a company; the full check (user, password, expiry,
// company) fills the session and shows the main window. A connection file whose
// connect string is "ZEKO" only enables the configuration window. Three failed
// confirmations close the login and end the program. The main window's
// "&Voltar" shows this window again.
#include "common/ui/FormBase.h"

#include <QStringList>
#include "common/ui/Controles.h"

class QListWidget;
class QAction;

namespace zeko::shell {

class MDIMainLog : public ui::FormBase {
    Q_OBJECT
public:
    explicit MDIMainLog(QWidget* parent = nullptr);

    // The full check behind the company confirmation.
    bool ValidaLogin();
    // The login window of the program (shown or hidden), nullptr when none.
    static MDIMainLog* existente();

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    void ativada() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QStringList preencheLista();
    void listaConexoes();
    void abreConexao();
    void teclaNaLista(const QString& texto);
    bool confirmaNome();
    bool confirmaSenha();
    void mostraNomeEmpresa();
    void confirmaEmpresa();
    void proximaEmpresa();
    void digitaEmpresa(const QString& texto);
    void alteraSenha();
    void configura();
    bool falha(const QString& mensagem, bool limpaNome);
    void limpaEmpresa();
    void mostraPrincipal();
    void marca(QLabel* rotulo);
    QString pasta() const;

    QListWidget* flConexao;
    QLineEdit* txtNome;
    QLineEdit* txtSenha;
    QComboBox* cboEmpresa;
    QPushButton* cmdAlterarSenha;
    QLabel* lblIdentificacao;
    QLabel* lblConexao;
    QLabel* lblNome;
    QLabel* lblSenha;
    QLabel* lblEmpresa;
    QLabel* lblNomeEmpresa;
    QLabel* lblComentario;
    QAction* mnuConfig;
    QAction* mnuSai;

    bool conexaoAberta_ = false;
    bool abrindo_ = false;
    bool fechando_ = false;
    int falhas_ = 0;
    QString digitadoEmpresa_; // the company code typed so far
};

// "Zeko Contabilidade" / "Zeko Tabelas" and "6.4 Rev. 2" of the running program.
QString NomeProduto();
QString VersaoProduto();

} // namespace zeko::shell
