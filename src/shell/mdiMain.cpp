#include "shell/mdiMain.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "common/ui/Ajuda.h"
#include "common/ui/Digitacao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Resolucao.h"
#include "mail/Notificacoes.h"
#include "platform/sys/Configuracao.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Estacao.h"
#include "shell/ParametroRetorno.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>

namespace zeko::shell {
namespace {

QPointer<mdiMain>& instancia() {
    static QPointer<mdiMain> m;
    return m;
}

struct CursorOcupado {
    CursorOcupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
};

const char* const ChamadaModulo = "ChamadaModulo";

// Watches a window shown in the work area: when the window itself is closed
// (hidden on its own, not with its frame) its frame goes and its item loses
// the check mark.
class VigiaJanela : public QObject {
public:
    VigiaJanela(QWidget* janela, QMdiSubWindow* moldura, std::function<void()> fechou)
        : QObject(janela), moldura_(moldura), fechou_(std::move(fechou)) {
        janela->installEventFilter(this);
        connect(janela, &QObject::destroyed, moldura, [f = fechou_] { f(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        // A window whose content grew (a long description shown) grows with it, within the area.
        // A grid shown or whose columns grew (a query loaded) enlarges it as far as the area lets.
        if (e->type() == QEvent::LayoutRequest && moldura_ && w->isVisible()) {
            QSize precisa = moldura_->minimumSizeHint();
            for (const ui::FlexGrid* g : w->findChildren<ui::FlexGrid*>()) {
                if (!g->isVisible()) continue;
                const QSize falta = g->sizeHint() - g->size();
                if (falta.width() > 0) precisa.setWidth(std::max(precisa.width(), moldura_->width() + falta.width()));
                if (falta.height() > 0) precisa.setHeight(std::max(precisa.height(), moldura_->height() + falta.height()));
            }
            if (moldura_->width() < precisa.width() || moldura_->height() < precisa.height()) {
                moldura_->resize(moldura_->size().expandedTo(precisa));
                ui::CabeNoEspaco(moldura_);
            }
        }
        if (e->type() == QEvent::Hide && moldura_ && !w->isVisibleTo(moldura_)) {
            fechou_();
            moldura_->hide();
            moldura_->deleteLater();
        }
        return false;
    }

private:
    // As a plain widget: the frame can be half destroyed when its window hides.
    QPointer<QWidget> moldura_;
    std::function<void()> fechou_;
};

} // namespace

QString VersaoTitulo() {
    const QStringList v = QString(ZEKO_VERSION).split('.');
    return v.value(0) + "." + v.value(1) + " Rev." + v.value(2);
}

QString TituloModulo(const QString& modulo) { return DefinicaoDoPrograma(modulo).titulo; }

mdiMain::mdiMain(const QString& modulo, const QString& pastaPrograma, QWidget* parent)
    : QMainWindow(parent),
      programa_(DefinicaoDoPrograma(modulo)),
      pasta_(pastaPrograma.isEmpty() ? sys::programFolder() : pastaPrograma),
      arvore_(programa_) {
    setObjectName("mdiMain");
    instancia() = this;
    // Windows that other windows open (the grid export...) live in the work area too.
    ui::FormRegistry::setOpener([this](const QString& nome) { return abreJanela(nome); });
    area_ = new QMdiArea(this);
    area_->setObjectName("mdiArea");
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &mdiMain::ativaJanela);
    // The whole available screen: the windows are rescaled to the screen's size.
    const QRect tela = ui::EspacoDaJanela(this);
    setGeometry(tela);
    setWindowState(windowState() | Qt::WindowMaximized);
    CursorOcupado ocupado;
    setWindowTitle("Zeko " + VersaoTitulo());
    arvore_.constroi(menuBar());
    // On a screen larger than the one the windows were drawn for their fonts
    // grow (the rescaling): the menus' grow with them.
    if (sessao().UsuarioOpcaoReajuste != "N" && ui::CalculaFatoresTela() != 0) {
        const double fator = (sessao().TelaFatorX + sessao().TelaFatorY) / 2;
        if (fator > 1) {
            QFont fonte = menuBar()->font();
            fonte.setPointSizeF(fonte.pointSizeF() * fator);
            menuBar()->setFont(fonte);
            for (QMenu* m : menuBar()->findChildren<QMenu*>()) m->setFont(fonte);
        }
    }
    for (QAction* a : arvore_.acoes())
        if (!a->menu()) connect(a, &QAction::triggered, this, [this, a] { escolhido(a); });
    menuBar()->installEventFilter(this);
    if (QMenu* janelas = arvore_.submenu("mnuJan")) connect(janelas, &QMenu::aboutToShow, this, &mdiMain::listaJanelas);
    // Each item is filtered at the activation; until then nothing numbered shows.
    arvore_.aplicaPermissoes(QSet<QString>{});
    NotificacoesPendentes = true;
    // Started by the launcher: the first activation runs now, so that the
    // notifications come before the window.
    if (!sessao().ConexaoMarcaChamada.trimmed().isEmpty()) ativacao();
}

mdiMain::~mdiMain() {
    ui::FormRegistry::setOpener({});
    // The work area's windows go first, while the item bookkeeping still exists;
    // their close handlers must not reach the area while it is being destroyed.
    QMdiArea* area = area_;
    area_ = nullptr;
    delete area;
    abertas_.clear();
}

mdiMain* mdiMain::principal() { return instancia().data(); }

bool mdiMain::registra() {
    if (encerrando_) return false;
    if (!MostraAvisos(RegistraEstacao(programa_.modulo, ObtemIpEstacao()))) {
        encerrando_ = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    usuarioEstacao_ = sessao().UsuarioMatricula;
    return true;
}

void mdiMain::removeEstacao() {
    if (usuarioEstacao_.isEmpty() || !sessao().BancoDados) return;
    MostraAvisos(RemoveEstacao(programa_.modulo, usuarioEstacao_));
    usuarioEstacao_.clear();
}

void mdiMain::fechaTodas() {
    // Asked already (or nothing to ask): the frames' closes ask nothing more.
    const bool antes = fechandoTodas_;
    fechandoTodas_ = true;
    area_->closeAllSubWindows();
    fechandoTodas_ = antes;
}

void mdiMain::novaSessao() {
    removeEstacao();
    if (area_) fechaTodas();
    setEnabled(true);
    // The new session's notifications, once.
    NotificacoesPendentes = true;
}

bool mdiMain::fechaJanelas() {
    if (!area_) return true;
    // Asked already: nothing asks again, and a window that still refuses (a
    // report being printed) keeps the session as it stands.
    fechaTodas();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<ui::FormBase*>(w) && w->objectName() != "MDIMainLog") w->close();
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible()) return false;
    return true;
}

void mdiMain::ativacao() {
    if (ativando_ || encerrando_) return;
    // The events processed below can close the login, which closes this window
    // and closes the database: the activation then ends where it stands.
    struct Guarda {
        QPointer<mdiMain> janela;
        ~Guarda() {
            if (janela) janela->ativando_ = false;
        }
        bool fechada() const { return !janela || janela->encerrando_; }
    } guarda{this};
    ativando_ = true;
    Sessao& s = sessao();
    try {
        if (!registra()) return;
        sys::applyBrazilianLocale();
        // The company's name as stored carries its column's padding.
        setWindowTitle(programa_.titulo + QString::fromUtf8(" - Versão ") + VersaoTitulo() + " - " +
                       SemBrancosFinais(s.EmpresaNome));
        CursorOcupado ocupado;
        QApplication::processEvents();
        if (guarda.fechada()) {
            // Closed while it was being shown: the close comes again once it is on screen.
            if (guarda.janela) QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        std::optional<QSet<QString>> funcoes;
        try {
            funcoes = FuncoesDoUsuario();
        } catch (const std::exception& e) {
            // As a failed permission check: the box, then the program ends.
            MostraErro(e);
            encerrando_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        arvore_.aplicaPermissoes(funcoes);
        item("mnuVolta")->setEnabled(!s.ConexaoMarcaChamada.trimmed().isEmpty());
        const Descricao mascara = Mostrado(ObtemMascaraConta());
        if (!mascara) {
            // The lookup's box is shown and the program ends; run from the load
            // the window is not on screen yet, so the lookup could not close it.
            encerrando_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        s.EmpresaMascaraConta = *mascara;
        if (NotificacoesPendentes) {
            mail::MostraNotificacoes();
            NotificacoesPendentes = false;
        }
    } catch (const std::exception& e) {
        MostraErro(e, programa_.linhaErroAtivacao);
    }
}

void mdiMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Without a window manager that maximises it, its frame still stays on the screen.
    ui::CabeNoEspaco(this);
    ativacao();
}

void mdiMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        registraAtiva();
        ativacao();
        // Returning to the program, every window in the work area heard of it;
        // the one in front is the active one.
        if (area_) ativaJanela(area_->activeSubWindow());
    }
}

void mdiMain::registraAtiva() {
    sessao().TelaAtivaNome = objectName();
    sessao().TelaAtivaTitulo = windowTitle();
}

void mdiMain::ativaJanela(QMdiSubWindow* sub) {
    // A window in the work area is no top-level window: its activation (the
    // session's active window, its first rescale) comes with its frame's.
    if (!sub || !sub->widget()) {
        if (area_ && isActiveWindow()) registraAtiva();
        return;
    }
    QEvent ativa(QEvent::WindowActivate);
    QApplication::sendEvent(sub->widget(), &ativa);
}

bool mdiMain::confirmaSaida(const QString& pergunta) {
    QStringList titulos;
    if (area_)
        for (QMdiSubWindow* sub : area_->subWindowList())
            if (ui::TemDigitacao(sub->widget())) titulos << ui::TituloDigitacao(sub);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::FormBase*>(w) && w->isVisible() && ui::TemDigitacao(w)) titulos << ui::TituloDigitacao(w);
    if (titulos.isEmpty()) return true;
    return ui::msgBox(ui::TextoDigitacao(titulos, pergunta), ui::MsgButtons::YesNo, ui::MsgIcon::Question, {}, 2) ==
           ui::MsgResult::Yes;
}

void mdiMain::closeEvent(QCloseEvent* e) {
    // The user's own close (the frame's close box) asks as "&Sair" does; a
    // failure that unloads the program does not.
    if (e->spontaneous() && !encerrando_ && !confirmaSaida(QString::fromUtf8("Deseja sair assim mesmo?"))) {
        e->ignore();
        return;
    }
    encerrando_ = true;
    removeEstacao();
    // The program ends with its main window: a window of its own left open (a
    // satellite such as the company's accounting information, or an account
    // opened from the chart) would keep it running with no menu. The question
    // was asked already: none of them asks again.
    QList<QPointer<QWidget>> outras;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<ui::FormBase*>(w)) outras << w;
    for (const QPointer<QWidget>& w : outras)
        if (w && w->isVisible()) w->close();
    e->accept();
}

QWidget* mdiMain::abreJanela(const QString& nome, QAction* acao) {
    if (QMdiSubWindow* sub = abertas_.value(nome)) {
        if (acao) acao->setChecked(true);
        area_->setActiveSubWindow(sub);
        posiciona(sub);
        return sub->widget();
    }
    QWidget* janela = ui::FormRegistry::create(nome);
    if (!janela) return nullptr;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area_->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    abertas_.insert(nome, sub);
    QPointer<QAction> item(acao);
    const auto esquece = [this, nome, sub] {
        if (abertas_.value(nome) == sub) abertas_.remove(nome);
    };
    connect(sub, &QObject::destroyed, this, esquece);
    new VigiaJanela(janela, sub, [this, esquece, item] {
        esquece();
        if (item) item->setChecked(false);
        // With no window left in front, the main window is the active one again.
        if (area_ && !area_->activeSubWindow()) registraAtiva();
    });
    if (acao) acao->setChecked(true);
    sub->show();
    // Never smaller than what the window needs to show all its fields.
    sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
    ui::CabeNoEspaco(sub);
    area_->setActiveSubWindow(sub);
    posiciona(sub);
    return janela;
}

void mdiMain::posiciona(QMdiSubWindow* sub) {
    if (sessao().UsuarioOpcaoCascata != "S") sub->move(0, 0);
    else cascata();
}

void mdiMain::cascata() {
    // The cascade gives each window the size it would like (a grid asks for
    // all its columns) and steps it down and right: each is brought back into
    // the work area. It never makes one smaller: the size it would like is
    // its fields' at the rescaled fonts, narrower than the rescaled frame, and
    // a small window kept its 1024 width with its captions and hint cut.
    QHash<QMdiSubWindow*, QSize> antes;
    for (QMdiSubWindow* sub : area_->subWindowList()) antes.insert(sub, sub->size());
    area_->cascadeSubWindows();
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        sub->resize(sub->size().expandedTo(antes.value(sub)));
        ui::CabeNoEspaco(sub);
    }
}

void mdiMain::escolhido(QAction* a) {
    const ItemMenu* m = arvore_.linha(a);
    if (!m) return;
    const QString controle = QString::fromUtf8(m->controle);
    const QString janela = QString::fromUtf8(m->janela);
    Sessao& s = sessao();
    if (m->tipo == ItemMenu::Tipo::Janela) {
        a->setChecked(false);
        if (m->somenteVxi && s.EmpresaUsaVxi != "S") {
            const bool familias = controle == "mnuTabCtbCCFav" || controle == "mnuTabCtbCCFac";
            ui::msgBox(familias ? QString::fromUtf8("Opção só poderá ser usada por Empresas com dados no Tarvel")
                                : QString::fromUtf8("Opção restrita a empresas com informações no aplicativo Tarvel"));
            return;
        }
        if (janela == "frmSobre") {
            if (auto* sobre = qobject_cast<ui::FormBase*>(ui::FormRegistry::create(janela))) {
                sobre->setAttribute(Qt::WA_DeleteOnClose);
                sobre->exibeModal();
            }
            return;
        }
        abreJanela(janela, a);
        return;
    }
    if (controle == "mnuAtualizarContas") s.PopupAtualizarContas = true;
    else if (controle == "mnuAtualizarClassificação") s.PopupAtualizarClassificacao = true;
    else if (controle == "mnuCalculadora") calculadora();
    else if (controle == "mnuJanCas") cascata();
    else if (controle == "mnuAjudaAjuda") ui::AbreAjuda(programa_.nome);
    else if (controle == "mnuVolta") {
        if (confirmaSaida(QString::fromUtf8("Deseja voltar assim mesmo?"))) voltar();
    } else if (controle == "mnuSai") {
        if (confirmaSaida(QString::fromUtf8("Deseja sair assim mesmo?"))) close();
    }
}

bool mdiMain::eventFilter(QObject* objeto, QEvent* evento) {
    // A frame's own close (its close box, Ctrl+W, its menu's "Close") asks
    // first while its register holds typed input, as "&Sair" does.
    if (evento->type() == QEvent::Close && !encerrando_ && !fechandoTodas_)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(objeto); sub && !ui::ConfirmaFechamento(sub->widget())) {
            evento->ignore();
            return true;
        }
    // A letter that several items of the bar share ("7.6- &Arquivos Digitais",
    // "C&alculadora") would run whichever item the toolkit picks, a plain item
    // at once: as in the toolkit's menus, it goes to the first visible item
    // with it instead, opening its menu, and each press after to the next one.
    if (objeto == menuBar() && evento->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(evento)->isAmbiguous()) {
        const QKeySequence tecla = static_cast<QShortcutEvent*>(evento)->key();
        QList<QAction*> mesmas;
        for (QAction* a : menuBar()->actions())
            if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == tecla) mesmas << a;
        if (mesmas.isEmpty()) return true;
        QAction* alvo = mesmas[(mesmas.indexOf(menuBar()->activeAction()) + 1) % mesmas.size()];
        menuBar()->setActiveAction(alvo);
        // Its first item highlighted, as a letter of its own opens a menu, so
        // that Down reaches the second: the menu's own Down, which opens no
        // submenu (choosing the item would).
        if (QMenu* menu = alvo->menu(); menu && menu->isVisible() && !menu->activeAction()) {
            QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(menu, &baixo);
        }
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void mdiMain::calculadora() {
    const QString programa = sys::configuracao("Programas/Calculadora", CalculadoraPadrao, pasta_);
    // Said in plain words: the program to install, or where to name another.
    if (!sys::processes().start(programa, {}))
        ui::msgBox(QString::fromUtf8("Erro na Instalação do Aplicativo: a calculadora \"%1\" não foi encontrada.\n"
                                     "Instale o programa %1 ou indique outro em zeko.conf ([Programas] Calculadora=).")
                       .arg(programa),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
}

bool mdiMain::SetParam() {
    CampoLongo longo;
    const std::optional<QString> p = MontaParametroRetorno(sessao(), &longo);
    if (!p) {
        ui::msgBox(MensagemCampoLongo(longo), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return false;
    }
    sessao().BancoDados.reset();
    QApplication::processEvents();
    parametro_ = *p;
    return true;
}

void mdiMain::voltar() {
    Sessao& s = sessao();
    if (s.ConexaoMarcaChamada.trimmed() != ChamadaModulo) {
        // Checked before anything is undone: a field that does not fit leaves
        // the program as it was.
        CampoLongo longo;
        if (!MontaParametroRetorno(s, &longo)) {
            ui::msgBox(MensagemCampoLongo(longo), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return;
        }
        removeEstacao();
        if (!SetParam()) return;
        const QString lancador =
            QDir(pasta_).filePath(sys::configuracao("Programas/Lancador", "ZEKO.EXE", pasta_));
        if (!sys::processes().start(lancador, {parametro_}))
            ui::msgBox(QString::fromUtf8(
                "Função não está instalada corretamente, verifique e corrija antes de tentar novamente"));
        encerrando_ = true;
        close();
        return;
    }
    // After a stand-alone login: the same login window, hidden since, comes
    // back. The next login is another session, maybe another user or company:
    // none of this one's windows stays open to act for it, and none opens
    // meanwhile.
    if (!fechaJanelas()) return;
    QWidget* login = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MDIMainLog") login = w;
    if (!login && (login = ui::FormRegistry::create("MDIMainLog"))) login->setAttribute(Qt::WA_DeleteOnClose);
    if (login) {
        setEnabled(false);
        login->show();
        login->raise();
        login->activateWindow();
        return;
    }
    ui::msgBox(QString::fromUtf8("Login avulso indisponível: inicie o programa pelo ativador do sistema."));
}

void mdiMain::listaJanelas() {
    QMenu* menu = arvore_.submenu("mnuJan");
    for (QAction* a : listaJanelas_) {
        menu->removeAction(a);
        a->deleteLater();
    }
    listaJanelas_.clear();
    const QList<QMdiSubWindow*> subs = area_->subWindowList();
    if (subs.isEmpty()) return;
    listaJanelas_ << menu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = menu->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        QPointer<QMdiSubWindow> alvo(sub);
        connect(a, &QAction::triggered, this, [this, alvo] {
            if (alvo) area_->setActiveSubWindow(alvo);
        });
        listaJanelas_ << a;
    }
}

} // namespace zeko::shell
