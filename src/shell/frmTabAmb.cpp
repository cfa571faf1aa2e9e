/*
 * Edits two yes/no options that live both in the database and in the session. The constructor ends
 * in carrega, which makes sure that both rows exist and sets the boxes from them; altera later
 * relies on those rows, since it only updates. Each table has its own transaction. Failures go
 * through encerraPrograma, except a locked record while saving, which closes just this window.
 */
#include "shell/frmTabAmb.h"

#include "common/Dialeto.h"
#include "common/MatriculaGuardada.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/PreencheSessao.h"
#include "shell/mdiMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zeko::shell {
namespace {

const ui::RegisterForm<frmTabAmb> registro("frmTabAmb");

} // namespace

frmTabAmb::frmTabAmb(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabAmb");
    // Padded with blanks to 15 characters, as the user's id is, so a 3-character code gets 12
    // blanks. carrega and altera both use this same value as the key, so the row created is the
    // row updated.
    modulo_ = (mdiMain::principal() ? mdiMain::principal()->modulo() : ModuloCtb).leftJustified(15);
    auto* lay = new QVBoxLayout(this);
    chkAmbTelas = new QCheckBox("Organiza telas automaticamente", this);
    chkAmbTelas->setObjectName("chkAmbTelas");
    chkResAju = new QCheckBox(QString::fromUtf8("Ajusta Resolução das telas"), this);
    chkResAju->setObjectName("chkResAju");
    lay->addWidget(chkAmbTelas);
    lay->addWidget(chkResAju);
    auto* botoes = new QHBoxLayout;
    cmdAlterar = ui::CriaBotao(this, "cmdAlterar", "&Alterar");
    cmdFim = ui::CriaBotao(this, "cmdFim", "&Fim");
    botoes->addWidget(cmdAlterar);
    botoes->addWidget(cmdFim);
    lay->addLayout(botoes);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabAmb::altera);
    // Leaves without writing: changed boxes reach neither the session nor the tables.
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    carrega();
}

void frmTabAmb::encerraPrograma() {
    // A failure here means the session cannot be trusted: the program ends.
    QWidget* principal = mdiMain::principal();
    // The close waits for the event loop, because carrega can fail while the constructor is still
    // running. Being a close from code, it is not spontaneous, so mdiMain::closeEvent asks no
    // question. With no main window this window itself is closed.
    QTimer::singleShot(0, principal ? principal : static_cast<QWidget*>(this), &QWidget::close);
}

void frmTabAmb::carrega() {
    Sessao& s = sessao();
    // Stays disabled until both options are loaded, so that altera cannot save boxes that were
    // never filled.
    cmdAlterar->setEnabled(false);
    try {
        setWindowTitle(QString::fromUtf8("Parâmetros para Telas - ") + s.UsuarioMatricula.trimmed() + " (" +
                       s.EmpresaNomeAbrev + ") - " + ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
        const QString usuario = s.UsuarioMatricula.leftJustified(15);
        // Each row is read where it is inserted when missing: the user's other
        // program does not insert it in between. Rows under any casing of the
        // id are the user's.
        {
            db::Transaction t(banco());
            const LinhasDoUsuario amb = DoUsuario(banco(), "PARAMAMB", "USUARIO", usuario);
            if (banco().snapshot("SELECT USUARIO FROM PARAMAMB" + amb.onde, amb.valores).eof()) {
                banco().execute("INSERT INTO PARAMAMB ( Usuario, AmbTelas ) VALUES ( ?, 'S' )", {amb.dono});
                // Matches the 'S' just inserted, without reading the row back.
                chkAmbTelas->setChecked(true);
            } else {
                chkAmbTelas->setChecked(OpcaoDoUsuario("PARAMAMB", "AMBTELAS", "S") == "S");
            }
            t.commit();
        }
        {
            db::Transaction t(banco());
            // The key includes the program, so the same user can have this option on in one
            // program and off in another.
            const LinhasDoUsuario mr = DoUsuario(banco(), "PARAMAMBMR", "USUARIO", usuario, "MODULO = ?", {modulo_});
            if (banco().snapshot("SELECT USUARIO FROM PARAMAMBMR" + mr.onde, mr.valores).eof()) {
                banco().execute("INSERT INTO PARAMAMBMR ( Usuario, Modulo, ResAjustada ) VALUES ( ?, ?, 'S' )",
                                {mr.dono, modulo_});
                chkResAju->setChecked(true);
            } else {
                chkResAju->setChecked(OpcaoReajusteUsuario(modulo_) == "S");
            }
            t.commit();
        }
        cmdAlterar->setEnabled(true);
    } catch (const std::exception& e) {
        MostraErro(e);
        encerraPrograma();
    }
}

void frmTabAmb::altera() {
    Sessao& s = sessao();
    const QString usuario = s.UsuarioMatricula.leftJustified(15);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        // Every casing of the id takes the option: one value, whichever row is read.
        s.UsuarioOpcaoCascata = chkAmbTelas->isChecked() ? "S" : "N";
        {
            db::Transaction t(banco());
            const LinhasDoUsuario amb = DoUsuario(banco(), "PARAMAMB", "USUARIO", usuario);
            // Parameters bind in the order of the question marks: the new value for SET comes
            // first, then the values of the condition in amb.onde.
            db::Params p{s.UsuarioOpcaoCascata};
            p.insert(p.end(), amb.valores.begin(), amb.valores.end());
            // Changes nothing if no row matches; carrega has already created the missing one.
            banco().execute("UPDATE PARAMAMB SET AMBTELAS = ?" + amb.onde, p);
            t.commit();
        }
        // mdiMain reads this option in its constructor for the menu fonts, so those keep their
        // size until the main window is next built; the cascade option counts from the next window
        // it positions.
        s.UsuarioOpcaoReajuste = chkResAju->isChecked() ? "S" : "N";
        {
            // Separate from the first transaction, whose option stays saved if this one fails.
            db::Transaction t(banco());
            const LinhasDoUsuario mr = DoUsuario(banco(), "PARAMAMBMR", "USUARIO", usuario, "MODULO = ?", {modulo_});
            db::Params p{s.UsuarioOpcaoReajuste};
            p.insert(p.end(), mr.valores.begin(), mr.valores.end());
            banco().execute("UPDATE PARAMAMBMR SET RESAJUSTADA = ?" + mr.onde, p);
            t.commit();
        }
    } catch (const db::DbError& e) {
        // Restored before the message box, so that it does not appear under the busy cursor; each
        // way out undoes the single override made above exactly once.
        QApplication::restoreOverrideCursor();
        MostraErroGravacao(e);
        // A locked record leaves the program running and the user can open the window again; any
        // other database error also ends the program.
        if (e.number() != db::ErrRecordLocked) encerraPrograma();
        close();
        return;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        encerraPrograma();
        close();
        return;
    }
    QApplication::restoreOverrideCursor();
    close();
}

bool frmTabAmb::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    // This window has no help document.
    if (evento->key() == Qt::Key_F1) return true;
    // Every key but F1 keeps the base window's handling.
    return ui::FormBase::teclaPrevia(evento, controle);
}

} // namespace zeko::shell
