#include "common/ui/FormBase.h"

#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Ajuda.h"
#include "common/ui/Campos.h"
#include "common/ui/CamposTexto.h"
#include "common/ui/Digitacao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Resolucao.h"

#include <QMdiSubWindow>

#include <QAbstractButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <QMdiArea>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

namespace zeko::ui {

namespace {
// Set by ~FormBase on the window; found on the control or one of its parents.
const char* const PropriedadeDestruicao = "zekoEmDestruicao";
bool emDestruicao(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(PropriedadeDestruicao).toBool()) return true;
    return false;
}

// The window a control belongs to as the user sees it: the content of its
// frame in the work area, or its own top-level window.
QWidget* janelaDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->widget();
        if (qobject_cast<QMdiArea*>(p)) return nullptr; // the work area itself is the main window's
        if (p->isWindow()) return p;
    }
    return nullptr;
}

// The control of the window that Alt+letter names: a visible button or tab
// whose caption has that letter marked, or the field a label with that letter
// stands for. Inside a window its own letters win over the main window's menu
// bar, which keeps every other letter: a letter of a button that is disabled
// for now does nothing rather than run the menu.
struct Atalho {
    bool daJanela = false;     // the window shows a control with the letter
    QList<QWidget*> controles; // the enabled buttons and labels' fields
    QTabBar* abas = nullptr;
    int aba = -1;
};
Atalho atalhoDaJanela(QWidget* receptor, const QKeyEvent* k) {
    Atalho a;
    if (k->modifiers() != Qt::AltModifier || k->key() < Qt::Key_0 || k->key() > 0xff) return a;
    QWidget* janela = janelaDe(receptor);
    if (!janela || !FormBase::formDe(janela)) return a;
    const QKeySequence tecla(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible() || emDestruicao(w)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (QKeySequence::mnemonic(b->text()) != tecla) continue;
            a.daJanela = true;
            if (b->isEnabled()) a.controles << b;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->buddy() || QKeySequence::mnemonic(l->text()) != tecla) continue;
            a.daJanela = true;
            if (l->buddy()->isEnabled()) a.controles << l->buddy();
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (QKeySequence::mnemonic(t->tabText(i)) == tecla) {
                    a.daJanela = true;
                    if (t->isEnabled() && t->isTabEnabled(i) && !a.abas) {
                        a.abas = t;
                        a.aba = i;
                    }
                }
        }
    }
    return a;
}

// As Qt's own mnemonics do: one button is focused and pressed, a label's field
// focused, a tab shown; several controls with one letter take the focus in turn.
void executaAtalho(const Atalho& a) {
    if (a.controles.isEmpty()) {
        if (a.abas) a.abas->setCurrentIndex(a.aba);
        return;
    }
    if (a.controles.size() > 1) {
        const qsizetype atual = a.controles.indexOf(QApplication::focusWidget());
        a.controles[(atual + 1) % a.controles.size()]->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QPointer<QWidget> alvo(a.controles.first());
    if (alvo->focusPolicy() & Qt::TabFocus) alvo->setFocus(Qt::ShortcutFocusReason);
    // The field left may have run its check and closed the window.
    if (auto* b = qobject_cast<QAbstractButton*>(alvo.data()); b && b->isVisible() && b->isEnabled()) b->click();
}

// A key that changes what an editable field holds.
bool alteraCampo(QWidget* w, const QKeyEvent* k) {
    bool editavel = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) editavel = !e->isReadOnly();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) editavel = !e->isReadOnly();
    else if (auto* e = qobject_cast<QTextEdit*>(w)) editavel = !e->isReadOnly();
    else if (auto* c = qobject_cast<QComboBox*>(w)) editavel = c->isEditable();
    else if (auto* c = qobject_cast<QComboBox*>(w->parentWidget())) editavel = c->isEditable();
    if (!editavel) return false;
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !k->text().isEmpty() && k->text().at(0).isPrint();
}
} // namespace

// One filter for the whole program: it hands each key to the window that holds
// the focused control before the control sees it, and tells windows when the
// focus enters or leaves one of their controls.
class ConvencoesJanela : public QObject {
public:
    static void instala() {
        static ConvencoesJanela* unica = nullptr;
        if (unica || !qApp) return;
        unica = new ConvencoesJanela(qApp);
        qApp->installEventFilter(unica);
        connect(qApp, &QApplication::focusChanged, unica, [](QWidget* antes, QWidget* agora) {
            try {
                if (FormBase* f = FormBase::formDe(antes); f && !emDestruicao(antes)) f->focoSaiu(antes);
                if (FormBase* f = FormBase::formDe(agora); f && !emDestruicao(agora)) f->focoEntrou(agora);
            } catch (const std::exception& e) {
                MostraErro(e);
            }
        });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            // Qt still moves the focus out of the controls of a window being
            // destroyed: its own and its fields' handlers must not run on what is left.
            return alvo->isWidgetType() && emDestruicao(static_cast<QWidget*>(alvo));
        case QEvent::ShortcutOverride: {
            // Claimed here, Alt+letter of the window's own control never reaches
            // the menu bar: it comes back as a key press, handled below.
            auto* w = qobject_cast<QWidget*>(alvo);
            if (!w || !atalhoDaJanela(w, static_cast<QKeyEvent*>(evento)).daJanela) return false;
            evento->accept();
            return true;
        }
        case QEvent::KeyPress: break;
        default: return false;
        }
        auto* w = qobject_cast<QWidget*>(alvo);
        if (!w) return false;
        // A key a control ignored travels up to its parents: the window saw it already.
        if (evento == ultimo_ && ultimoReceptor_ && w == ultimoReceptor_->parentWidget()) {
            ultimoReceptor_ = w;
            return false;
        }
        ultimo_ = evento;
        ultimoReceptor_ = w;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The input belongs to the innermost window: a register placed inside
        // another forgets only its own at its save.
        if (alteraCampo(w, tecla))
            for (QWidget* p = w; p; p = p->parentWidget())
                if (auto* f = qobject_cast<FormBase*>(p)) {
                    MarcaDigitacao(f);
                    break;
                }
        if (const Atalho a = atalhoDaJanela(w, tecla); a.daJanela) {
            try {
                executaAtalho(a);
            } catch (const std::exception& e) {
                MostraErro(e);
            }
            return true;
        }
        FormBase* f = FormBase::formDe(w);
        if (!f) return false;
        try {
            return f->teclaPressionada(static_cast<QKeyEvent*>(evento), w);
        } catch (const std::exception& e) {
            MostraErro(e);
            return true;
        }
    }

private:
    using QObject::QObject;
    const QEvent* ultimo_ = nullptr;
    QPointer<QWidget> ultimoReceptor_;
};

namespace {

QPointer<FormBase>& formAtiva() {
    static QPointer<FormBase> f;
    return f;
}

enum class Tipo {
    Campo,
    Botao,
    Grade,
    Outro
};

Tipo tipoDe(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QRadioButton*>(w) || qobject_cast<const QListView*>(w))
        return Tipo::Campo;
    if (qobject_cast<const QAbstractButton*>(w)) return Tipo::Botao;
    if (qobject_cast<const QAbstractItemView*>(w)) return Tipo::Grade;
    return Tipo::Outro;
}

bool nomeado(const QWidget* w) { return !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"); }

} // namespace

FormBase::FormBase(QWidget* parent) : QWidget(parent) {
    setProperty("zekoForm", true);
    ConvencoesJanela::instala();
}

FormBase::~FormBase() {
    if (laco_) laco_->quit();
    // The derived window is gone, its controls not yet: the focus leaving them and
    // their signals (editingFinished on leaving a field) must reach none of its handlers.
    setProperty(PropriedadeDestruicao, true);
    blockSignals(true);
    // Blocking stops what the window sends, not what it receives: the program's
    // signals (focusChanged, as ~QWidget moves the focus out of the controls) would
    // still call the derived window's handlers on what is left of it.
    if (qApp) QObject::disconnect(qApp, nullptr, this, nullptr);
    for (QObject* o : findChildren<QObject*>()) {
        o->blockSignals(true);
        if (qApp) QObject::disconnect(qApp, nullptr, o, nullptr);
    }
}

FormBase* FormBase::ativa() { return formAtiva().data(); }

QWidget* FormBase::telaAtiva() {
    if (QWidget* m = QApplication::activeModalWidget()) {
        if (FormBase* f = formDe(m)) return f;
        return m;
    }
    if (FormBase* f = ativa()) return f;
    return QApplication::activeWindow();
}

FormBase* FormBase::formDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* f = qobject_cast<FormBase*>(p)) return f;
        if (p->isWindow()) {
            // A window whose content is a form (a form inside a frame or an MDI child).
            return p->findChild<FormBase*>(QString(), Qt::FindDirectChildrenOnly);
        }
    }
    return nullptr;
}

void FormBase::setDica(QWidget* controle, const QString& dica) { dicas_.insert(controle, dica); }

void FormBase::aoEnter(QWidget* campo, std::function<bool()> verifica) {
    enter_.insert(
        campo, verifica ? std::move(verifica) : [] { return true; });
}

void FormBase::aoEnterEEscolha(QComboBox* lista, std::function<bool()> verifica) {
    struct Estado {
        bool verificando = false;
        std::optional<QString> verificado; // the text the last check ended with
    };
    auto estado = std::make_shared<Estado>();
    auto roda = [lista = QPointer<QComboBox>(lista), verifica = std::move(verifica), estado] {
        estado->verificando = true;
        const bool ok = verifica();
        estado->verificando = false;
        if (lista) estado->verificado = lista->currentText();
        return ok;
    };
    aoEnter(lista, roda);
    connect(lista, qOverload<int>(&QComboBox::activated), this, [lista, roda, estado](int) {
        if (estado->verificando || estado->verificado == lista->currentText()) return;
        roda();
    });
    if (QLineEdit* texto = lista->lineEdit())
        connect(texto, &QLineEdit::textEdited, this, [estado] { estado->verificado.reset(); });
}

void FormBase::aoF2(QWidget* campo, std::function<void()> abre) { f2_.insert(campo, std::move(abre)); }

QWidget* FormBase::controleDe(QWidget* w) const {
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (nomeado(p) && (dicas_.contains(p) || enter_.contains(p) || f2_.contains(p) || tipoDe(p) != Tipo::Outro))
            return p;
        if (p->isWindow()) break;
    }
    return w;
}

bool FormBase::dentroDeOutraForma() const {
    // The form holding it may be a window of its own.
    for (const QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(p)) return false;
        if (qobject_cast<const FormBase*>(p)) return true;
        if (p->isWindow()) break;
    }
    return false;
}

bool FormBase::emFrente() const {
    if (!isVisible() || !window()->isActiveWindow()) return false;
    for (const QWidget* p = parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(p)) return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

namespace {
bool recebeFoco(const QWidget* janela, const QWidget* w) {
    return w && w != janela && janela->isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
           (w->focusPolicy() & Qt::TabFocus) && !emDestruicao(w);
}
} // namespace

void FormBase::focaPrimeiroCampo() {
    if (!emFrente() || emDestruicao(this)) return;
    if (recebeFoco(this, QApplication::focusWidget())) return;
    // Qt's work area gives the focus to the first control that has a focus
    // policy, even hidden or disabled (which then takes nothing): the menu bar
    // would keep the keyboard. The window's own choice first, then what its
    // opening focused, then the tab order.
    QWidget* campo = campoInicial();
    if (!recebeFoco(this, campo)) campo = focusWidget();
    if (!recebeFoco(this, campo)) {
        campo = nullptr;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (recebeFoco(this, w)) {
                campo = w;
                break;
            }
    }
    if (campo) campo->setFocus(Qt::ActiveWindowFocusReason);
}

bool FormBase::usaComentario() const {
    // A register placed inside another window (not marked as a form) shows its
    // hints on that window's comment line.
    const QWidget* janela = this;
    while (!janela->property("zekoForm").toBool() && !janela->isWindow() && janela->parentWidget())
        janela = janela->parentWidget();
    return qobject_cast<QLabel*>(janela->findChild<QWidget*>(NomeRotuloComentario)) != nullptr;
}

void FormBase::focoEntrou(QWidget* w) {
    QWidget* c = controleDe(w);
    if (!c || c == this || semRealce_.contains(c) || !usaComentario()) return;
    const Tipo t = comoCampo_.contains(c) ? Tipo::Campo : tipoDe(c);
    if (t == Tipo::Campo) RealcaCampo(c, dicas_.value(c));
    else if ((t == Tipo::Botao || t == Tipo::Grade) && dicas_.contains(c)) EscreveComentario(c, dicas_.value(c));
}

void FormBase::focoSaiu(QWidget* w) {
    NormalizaCampoCodigo(w);
    QWidget* c = controleDe(w);
    if (!c || c == this || semRealce_.contains(c) || !usaComentario()) return;
    const Tipo t = comoCampo_.contains(c) ? Tipo::Campo : tipoDe(c);
    if (t == Tipo::Campo) NormalizaCampo(c);
    else if (t == Tipo::Botao && dicas_.contains(c)) EscreveComentario(c, QString());
}

bool FormBase::teclaPressionada(QKeyEvent* evento, QWidget* receptor) {
    QWidget* controle = controleDe(receptor);
    QPointer<FormBase> self(this);
    if (teclaPrevia(evento, controle)) return true;
    if (!self) return true;
    const int k = evento->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && evento->modifiers() == Qt::NoModifier) {
        // An amount its field does not admit, or a control character in a
        // text, goes no further.
        if (!ConfereCasasDecimais(controle) || !ConfereTextoDoCampo(controle)) return true;
        auto it = enter_.constFind(controle);
        if (it == enter_.constEnd()) {
            // Enter presses the focused button, as Space does.
            auto* botao = qobject_cast<QAbstractButton*>(controle);
            if (!botao || tipoDe(botao) != Tipo::Botao || !botao->isEnabled()) return false;
            botao->click();
            return true;
        }
        const std::function<bool()> verifica = *it;
        NormalizaCampoCodigo(controle);
        QPointer<QWidget> campo(controle);
        // The check may have moved the focus itself (or closed the window).
        if (verifica() && self && campo && focusWidget() == campo) focusNextChild();
        return true;
    }
    return false;
}

bool FormBase::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    switch (evento->key()) {
    case Qt::Key_F1:
        if (codigoAjuda_.isEmpty()) return false;
        AbreAjuda(codigoAjuda_);
        return true;
    case Qt::Key_F2:
        if (auto it = f2_.constFind(controle); it != f2_.constEnd()) {
            const std::function<void()> abre = *it;
            abre();
        } else if (auto* grade = qobject_cast<FlexGrid*>(controle);
                   grade && grade->objectName().toUpper() == NomeGrade.toUpper()) {
            CopiaGradeAreaTransferencia(*grade);
        }
        return true;
    case Qt::Key_Escape:
        if (!fechaComEsc_) return false;
        fecha(0);
        return true;
    default:
        return false;
    }
}

bool FormBase::event(QEvent* evento) {
    // The user's own close (the window system's close box) of a window of its
    // own asks first while it holds typed input, before its own close runs;
    // the program's closes (its buttons, the main window's) do not.
    if (evento->type() == QEvent::Close && evento->spontaneous() && isWindow() && !ConfirmaFechamento(this)) {
        evento->ignore();
        return true;
    }
    if (evento->type() == QEvent::WindowActivate) {
        const bool r = QWidget::event(evento);
        if (!isModal() && !(window() && window()->isModal())) formAtiva() = this;
        if (registraAtivacao_) {
            sessao().TelaAtivaNome = objectName();
            sessao().TelaAtivaTitulo = windowTitle();
        }
        // A register placed inside another form is rescaled with that form's
        // controls: rescaling it again would enlarge its fonts twice.
        if (!redimensionada_) redimensionada_ = dentroDeOutraForma() || AjustaTelaResolucao(this);
        ativada();
        // Once the activation is over (the work area gives the focus after it):
        // a window that holds no focus gets it on its first field.
        if (!dentroDeOutraForma())
            QMetaObject::invokeMethod(
                this, [self = QPointer<FormBase>(this)] {
                    if (self) self->focaPrimeiroCampo();
                },
                Qt::QueuedConnection);
        return r;
    }
    // A window of its own that opened or grew stays on its screen (once the
    // resize is over: it may move and shrink it).
    if ((evento->type() == QEvent::Show || evento->type() == QEvent::Resize) && isWindow())
        QMetaObject::invokeMethod(
            this, [self = QPointer<FormBase>(this)] {
                if (self && self->isVisible()) CabeNoEspaco(self);
            },
            Qt::QueuedConnection);
    return QWidget::event(evento);
}

void FormBase::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    if (laco_) laco_->quit();
}

int FormBase::exibeModal() {
    QPointer<FormBase> self(this);
    if (!isWindow()) setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    int resultado = 0;
    resultadoModal_ = &resultado;
    QEventLoop laco;
    laco_ = &laco;
    const QPointer<QWidget> anterior = QApplication::activeWindow();
    show();
    QApplication::setActiveWindow(this);
    if (isVisible()) laco.exec(QEventLoop::DialogExec);
    if (self) {
        laco_ = nullptr;
        resultadoModal_ = nullptr;
    }
    // The caller gets the focus back, so that a key sent by the picker reaches
    // its field; the platform is asked too, which without a window manager
    // gives the keyboard to no window after one closes.
    if (anterior && anterior->isVisible()) {
        anterior->activateWindow();
        QApplication::setActiveWindow(anterior);
    }
    return resultado;
}

void FormBase::fecha(int resultado) {
    resultado_ = resultado;
    if (resultadoModal_) *resultadoModal_ = resultado;
    close();
}

QSize FormBase::cabeNaArea(QSize hint) const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w)) {
            // The sub-window's title bar and frame take about two lines.
            const int livre = area->viewport()->height() - 2 * fontMetrics().height() - 8;
            if (livre > 0) hint.setHeight(std::max(minimumSizeHint().height(), std::min(hint.height(), livre)));
            break;
        }
    return hint;
}

} // namespace zeko::ui
