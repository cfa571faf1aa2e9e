#pragma once
// The password change, opened from the login's "Alterar Senha": the current
// password (pre-filled by the login) is checked against the stored one, the new
// one against the password rules, and "&Confirma" stores it scrambled with the
// server's date as the date of the last change. The login window comes back,
// however this window closes.
#include "common/ui/FormBase.h"

#include <QPointer>
#include "common/ui/Controles.h"

namespace zeko::shell {

class frmAltSen : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmAltSen(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool verificaAnterior();
    bool verificaNova();
    void alternaExibicao();
    void confirma();
    QString usuario() const;
    void encerra();

    QLineEdit* txtSenhaAnterior;
    QLineEdit* txtSenhaAtual;
    QPushButton* cmdVerSN;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;
    QPointer<QWidget> login_;
    bool validando_ = false;
    bool anteriorRecusada_ = false;
    bool novaRecusada_ = false;
};

} // namespace zeko::shell
