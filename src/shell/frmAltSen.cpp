/*
 * Lets the user replace his password: he enters the current one, which unlocks the field for the
 * new one, and an accepted new one unlocks the confirm button. The two checks report through
 * anteriorRecusada_ and novaRecusada_, not through their return value, which is false on every
 * path. Confirming runs both again with validando_ set, which stops them from moving the focus
 * after a success, and then writes the scrambled password and the change date.
 */
#include "shell/frmAltSen.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/Rotulo.h"
#include "shell/Senha.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zeko::shell {
namespace {

const ui::RegisterForm<frmAltSen> registro("frmAltSen");

// Brings typed text to the form EmbaralhaSenha returns, 8 characters padded with blanks, so that
// both can be compared directly: "abc1" becomes "ABC1" and four blanks.
QString normaliza(QString texto) { return TiraAspas(texto).leftJustified(8, ' ').toUpper(); }

QLineEdit* campoSenha(const QString& nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(8);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

frmAltSen::frmAltSen(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmAltSen");
    setWindowTitle("Alterar Senha");
    setWindowFlag(Qt::Window);
    // The user id is not passed in: usuario() reads it from the login window found here by its
    // object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MDIMainLog") login_ = w;

    txtSenhaAnterior = campoSenha("txtSenhaAnterior", this);
    txtSenhaAtual = campoSenha("txtSenhaAtual", this);
    txtSenhaAtual->setEnabled(false);
    cmdVerSN = new QPushButton(this);
    cmdVerSN->setObjectName("cmdVerSN");
    cmdVerSN->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // A click on this button must not take the focus away from the password field being typed in.
    cmdVerSN->setFocusPolicy(Qt::NoFocus);
    cmdConfirma = ui::CriaBotao(this, "cmdConfirma", "&Confirma");
    cmdConfirma->setEnabled(false);
    cmdFim = ui::CriaBotao(this, "cmdFim", "&Fim");

    auto* lay = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo("lblSenhaAnterior", "Senha Atual", this), 0, 0);
    grade->addWidget(txtSenhaAnterior, 0, 1);
    grade->addWidget(rotulo("lblSenhaAtual", "Nova Senha", this), 1, 0);
    grade->addWidget(txtSenhaAtual, 1, 1);
    grade->addWidget(cmdVerSN, 1, 2);
    lay->addLayout(grade);
    lay->addWidget(rotulo("Label1", QString::fromUtf8("A senha deverá:"), this));
    lay->addWidget(rotulo("Label10", QString::fromUtf8("- Possuir caráteres alfabéticos e numéricos"), this));
    lay->addWidget(rotulo("Label11", QString::fromUtf8("- Ter o mínimo de oito posições"), this));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdConfirma);
    botoes->addWidget(cmdFim);
    lay->addLayout(botoes);
    lay->addWidget(rotulo(QString::fromUtf8("lblComentário"), QString(), this));

    setDica(txtSenhaAnterior, QString::fromUtf8("Informe a Senha atual do Usuário "));
    setDica(txtSenhaAtual, "Informe a nova senha");
    setDica(cmdConfirma, QString::fromUtf8("Alterar senha do usuário"));
    aoEnter(txtSenhaAnterior, [this] { return verificaAnterior(); });
    aoEnter(txtSenhaAtual, [this] { return verificaNova(); });
    txtSenhaAnterior->installEventFilter(this);
    connect(cmdVerSN, &QPushButton::clicked, this, &frmAltSen::alternaExibicao);
    connect(cmdConfirma, &QPushButton::clicked, this, &frmAltSen::confirma);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

bool frmAltSen::eventFilter(QObject* alvo, QEvent* evento) {
    // Going back to the current password locks the new one again until verificaAnterior has
    // accepted the entry once more.
    if (alvo == txtSenhaAnterior && evento->type() == QEvent::FocusIn) txtSenhaAtual->setEnabled(false);
    return ui::FormBase::eventFilter(alvo, evento);
}

// Gives the id typed at the login, brought to width 15 as CarregaSessaoLogin does for the session.
// Without a login window or its txtNome the name stays empty.
QString frmAltSen::usuario() const {
    QString nome;
    if (login_)
        if (auto* t = login_->findChild<QLineEdit*>("txtNome")) nome = t->text();
    return PreencheChave(TiraAspas(nome), 15);
}

// The close waits for the next turn of the event loop, so the check that asked for it can return
// first.
void frmAltSen::encerra() { QTimer::singleShot(0, this, &QWidget::close); }

bool frmAltSen::verificaAnterior() {
    const QString digitada = normaliza(txtSenhaAnterior->text());
    // Assumed refused until the end, so that each early return, a database error included, leaves
    // the flag set for confirma.
    anteriorRecusada_ = true;
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ? ORDER BY AMATR_MATRICULA", {usuario()});
        if (rs.eof()) {
            ui::msgBox(QString::fromUtf8("Matrícula não cadastrada, verifique e corrija."), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
            txtSenhaAnterior->setFocus();
            return false;
        }
        // The stored value is unscrambled and compared with the typed one, both in the 8-character
        // form.
        if (EmbaralhaSenha(rs["AMATR_SENHA"].toString(), "2").leftJustified(8, ' ') != digitada) {
            ui::msgBox("Senha atual não confere", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            txtSenhaAnterior->setFocus();
            return false;
        }
    } catch (const std::exception& e) {
        MostraErro(e);
        encerra();
        return false;
    }
    anteriorRecusada_ = false;
    txtSenhaAtual->setEnabled(true);
    // While confirma runs the check, the focus stays where it is.
    if (!validando_) txtSenhaAtual->setFocus();
    return false;
}

bool frmAltSen::verificaNova() {
    const QString nova = normaliza(txtSenhaAtual->text());
    novaRecusada_ = true;
    // A refused new password also locks the confirm button, which an earlier accepted one may have
    // enabled.
    auto recusa = [this] {
        txtSenhaAtual->setFocus();
        cmdConfirma->setEnabled(false);
        return false;
    };
    const QString regra = RegraSenhaRecusada(nova, ExigePrimeiraLetra());
    if (!regra.isEmpty()) {
        ui::msgBox(regra);
        return recusa();
    }
    // Catches what the rules above let through: "ABC 1234" has 8 positions, a letter and a digit,
    // but its inner blank is outside the alphabet.
    if (const Avisos caracteres = VerificaCaracteresSenha(nova); !caracteres.vazio()) {
        MostraAvisos(caracteres);
        ui::msgBox(QString::fromUtf8("Senha inválida, favor informe a senha de oito(8) posições usando (") +
                       AlfabetoSenha + ")",
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return recusa();
    }
    // Comparing with the typed text is enough, because verificaAnterior has matched it with the
    // stored password.
    if (nova == normaliza(txtSenhaAnterior->text())) {
        ui::msgBox("A nova senha deverá ser diferente a atual, verifique e corrija");
        txtSenhaAtual->clear();
        return recusa();
    }
    novaRecusada_ = false;
    cmdConfirma->setEnabled(true);
    if (!validando_) cmdConfirma->setFocus();
    return false;
}

void frmAltSen::alternaExibicao() {
    txtSenhaAtual->setEchoMode(txtSenhaAtual->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                : QLineEdit::Password);
    // The field may still be locked, and then the focus is left alone.
    if (txtSenhaAtual->isEnabled()) txtSenhaAtual->setFocus();
}

// Both fields may have been edited since their checks, so they are checked again before the write.
// After a refused current password the new one is not looked at, and anteriorRecusada_ alone ends
// the call.
void frmAltSen::confirma() {
    validando_ = true;
    verificaAnterior();
    if (!anteriorRecusada_) verificaNova();
    validando_ = false;
    if (anteriorRecusada_ || novaRecusada_) return;
    try {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Restores the cursor on leaving the try block, also by an exception, so the error box
        // below already appears with the normal one.
        struct Restaura {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        const QString embaralhada = EmbaralhaSenha(normaliza(txtSenhaAtual->text()), "1");
        // The date comes from ObtemDataHoraServidor in the "yyyyMMdd" form that SenhaExpirada
        // parses; the three months of validity start again from it.
        const QString hoje = ObtemDataHoraServidor().toString("yyyyMMdd");
        // Password and change date are set by one statement, and the commit is reached only if it
        // raised no error.
        db::Transaction t(banco());
        banco().execute("UPDATE GRLAMATR SET AMATR_SENHA  = ?, AMATR_RENOVA = ? WHERE AMATR_MATRICULA = ?",
                        {embaralhada, hoje, usuario()});
        t.commit();
    } catch (const std::exception& e) {
        MostraErroGravacao(e);
    }
    // Reached after a failed write too, once its error has been shown; refused checks return
    // earlier and keep the form open.
    close();
}

} // namespace zeko::shell
