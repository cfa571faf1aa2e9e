/*
 * Shows what the session and the main window hold at the moment of opening: the constructor copies
 * program, version and last active window into its fields once and nothing refreshes them.
 * mdiMain::escolhido opens it modally, outside the work area. Its one action, cargaFuncoes, hands
 * the running program's definition to IncluiAtualizaFuncoes and deals with the errors that come
 * back.
 */
#include "shell/frmSobre.h"

#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/FuncoesMenu.h"
#include "shell/mdiMain.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zeko::shell {
namespace {

// Runs at program start and ties the class to the name that escolhido passes to
// FormRegistry::create; the two strings must match.
const ui::RegisterForm<frmSobre> registro("frmSobre");

const QString Produto = QStringLiteral("Zeko");

} // namespace

frmSobre::frmSobre(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmSobre");
    setRegistraAtivacao(false);
    setFechaComEsc(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Without a main window the definition of ModuloCtb serves, here and in cargaFuncoes.
    const QString modulo = mdiMain::principal() ? mdiMain::principal()->modulo() : ModuloCtb;
    // value() yields an empty string for a missing part, so a short version leaves a gap instead
    // of failing; "3.4.12" shows as "Versão 3.4 Rev. 12".
    const QStringList v = QString(ZEKO_VERSION).split('.');
    auto* lay = new QGridLayout(this);
    lblProduto = new QLabel(Produto, this);
    lblProduto->setObjectName("lblProduto");
    lblVersao = new QLabel(QString::fromUtf8("Versão ") + v.value(0) + "." + v.value(1) + " Rev. " + v.value(2), this);
    lblVersao->setObjectName("lblVersao");
    const QString titulo = TituloModulo(modulo);
    // Left blank when the program's title is the product name itself, which lblProduto already
    // shows.
    lblModulo = new QLabel(titulo != Produto ? titulo : QString(), this);
    lblModulo->setObjectName("lblModulo");
    auto* Label2 = new QLabel("Programa :", this);
    Label2->setObjectName("Label2");
    txtPrograma = new QLineEdit(sessao().TelaAtivaNome, this);
    txtPrograma->setObjectName("txtPrograma");
    txtPrograma->setReadOnly(true);
    auto* lblDescricao = new QLabel(QString::fromUtf8("Descrição :"), this);
    lblDescricao->setObjectName(QString::fromUtf8("lblDescrição"));
    txtDescricao = new QLineEdit(sessao().TelaAtivaTitulo, this);
    txtDescricao->setObjectName(QString::fromUtf8("txtDescrição"));
    txtDescricao->setReadOnly(true);
    cmdok = ui::CriaBotao(this, "cmdok", "&OK");
    cmdCarga = ui::CriaBotao(this, "cmdCarga", "Incluir/Atualizar &Funções");
    lay->addWidget(lblProduto, 0, 0, 1, 2);
    lay->addWidget(lblVersao, 1, 0, 1, 2);
    lay->addWidget(lblModulo, 2, 0, 1, 2);
    lay->addWidget(Label2, 3, 0);
    lay->addWidget(txtPrograma, 3, 1);
    lay->addWidget(lblDescricao, 4, 0);
    lay->addWidget(txtDescricao, 4, 1);
    lay->addWidget(cmdCarga, 5, 0);
    lay->addWidget(cmdok, 5, 1);
    connect(cmdok, &QPushButton::clicked, this, [this] { fecha(); });
    connect(cmdCarga, &QPushButton::clicked, this, &frmSobre::cargaFuncoes);
    const Sessao& s = sessao();
    setWindowTitle("Sobre Zeko - " + s.UsuarioMatricula.trimmed() + " (" + s.EmpresaNomeAbrev + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    // The size must be settled first, because the centring below uses width() and height(): a
    // window 400 wide on a 1920 screen starts at x = 760.
    adjustSize();
    if (QScreen* tela = QApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    QApplication::restoreOverrideCursor();
}

void frmSobre::cargaFuncoes() {
    mdiMain* principal = mdiMain::principal();
    const DefinicaoPrograma& programa = DefinicaoDoPrograma(principal ? principal->modulo() : ModuloCtb);
    try {
        // An error handed to the callback is shown and does not itself close the window; one that
        // escapes the call goes to the catch below, which does.
        IncluiAtualizaFuncoes(programa, [](const std::exception& e) { MostraErroGravacao(e); });
    } catch (const std::exception& e) {
        MostraErro(e);
        fecha();
        return;
    }
    cmdok->setFocus();
}

} // namespace zeko::shell
