#pragma once
// "Envio de E-mails": the current user writes a message with up to two
// attachments and queues it (one GRLAEVML row); the suite's delivery program
// sends it later. "&Para", "&Cc" and "Cc&o" open the address book, which hands
// its three lists back when it closes.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

class QPlainTextEdit;

namespace zeko::mail {

class frmMovEMLEn : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovEMLEn(QWidget* parent = nullptr);

    // The address book's lists replace the three fields; the focus goes to "&Enviar".
    void recebeEnderecos(const QString& para, const QString& copia, const QString& copiaOculta);

protected:
    void ativada() override;

private:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void DesabilitaEnvio();
    void CarregaRemetente();
    void enviar();
    void limpar();
    void abreCatalogo();

    QLineEdit *txtPara, *txtCC, *txtCCo, *txtAssunto, *txtAnexo, *txtAnexo1, *xUsuario;
    QPlainTextEdit* txtMensagem;
    QCheckBox* chkComCopia;
    QPushButton *cmdPara, *cmdCC, *cmdCCo, *cmdAlterar, *cmdLimpar, *cmdFim;
    QString NomeRemetente;
    bool remetenteLido_ = false;
    bool limpando_ = false;
};

} // namespace zeko::mail
