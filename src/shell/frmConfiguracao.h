#pragma once
// The connection configuration: browse the file system to a connection file
// ("*.INI", whatever the case of the name), show its four values in plain text
// and write them back scrambled, in their fixed order. Reached from the login's
// "&Configurar" in configuration-only mode, shown modally.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

class QListWidget;

namespace zeko::shell {

class frmConfiguracao : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmConfiguracao(QWidget* parent = nullptr);

    // The folder shown by the folder and file lists.
    const QString& pasta() const { return pasta_; }
    // Shows that folder; false (after the box) when it cannot be read.
    bool mudaPasta(const QString& pasta);

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    void pastaEscolhida();
    void carregaArquivo();
    void altera();
    bool exigido(QLineEdit* campo, const QString& mensagem);

    QListWidget* DirLocal;
    QListWidget* FileLocal;
    QLabel* lblPastaLocal;
    QLineEdit* txtServidor;
    QLineEdit* txtConexao;
    QLineEdit* txtIndicativo;
    QLineEdit* txtRotEsp;
    QPushButton* cmdAltera;
    QPushButton* cmdFim;
    QString pasta_;
    QString arquivo_;
};

} // namespace zeko::shell
