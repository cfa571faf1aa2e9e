/*
 * Runs a scripted scenario against the program's real windows and reports the line and message of
 * the first failure. The text is parsed into steps, a temporary folder and a test database are
 * prepared, the shared session is pointed at that database, and the steps then run one by one from
 * timers inside a Qt event loop. When a step blocks in a modal window, a watchdog timer starts the
 * following steps inside that window's own loop, so a later step can answer or close it. During
 * the run, scripted message, dialog, printer and process services replace the real ones, and the
 * expect steps read what they recorded. The session is global state: it is reset before and after
 * the run, so two scenarios must not overlap.
 */
#include "apps/cenario/runner/ScenarioRunner.h"
#include "apps/cenario/runner/BancoTeste.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/print/Printer.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/initial/BancoInicial.h"
#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/FuncoesMenu.h"
#include "shell/Inicio.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace zeko::cenario {
namespace {

struct Step {
    int line = 0;
    QString verb;
    QStringList args;
    QString rest; // the raw text after the verb (for sql)
};

// Raised by a step that can't go on or finds a wrong value. runStep() must catch it before
// std::exception, its base, so that the report uses the QString text instead of what() with an
// "exceção" prefix.
class StepFailure : public std::runtime_error {
public:
    explicit StepFailure(const QString& m) : std::runtime_error(m.toStdString()), text(m) {}
    QString text;
};

// Words separated by blanks; "double quoted" words with \" \\ \r \n \t \xNN escapes.
QStringList tokenize(const QString& s, bool& ok) {
    // A quote opens a quoted word only at the start of a word: ab"c d" gives the two words ab"c
    // and d". Outside quotes a backslash is an ordinary character, so an unquoted Windows path
    // needs no doubling. A closing quote ends the word even when no blank follows, and "" gives an
    // empty word, which is how a step passes an empty value.
    QStringList out;
    ok = true;
    int i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i].isSpace()) ++i;
        if (i >= s.size()) break;
        QString tok;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                QChar c = s[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\' && i + 1 < s.size()) {
                    QChar n = s[i + 1];
                    i += 2;
                    if (n == 'r') tok += '\r';
                    else if (n == 'n') tok += '\n';
                    else if (n == 't') tok += '\t';
                    else if (n == 'x' && i + 1 < s.size()) {
                        // The code takes two characters, so a small value needs its leading zero:
                        // \x0D is character 13. Two characters that don't form a hexadecimal
                        // number give character 0.
                        tok += QChar(s.mid(i, 2).toUShort(nullptr, 16));
                        i += 2;
                    } else tok += n;
                    continue;
                }
                tok += c;
                ++i;
            }
            if (!closed) ok = false;
        } else {
            while (i < s.size() && !s[i].isSpace()) tok += s[i++];
        }
        out << tok;
    }
    return out;
}

QString visible(const QString& s) {
    // The backslash is doubled first; done last, it would also double the backslashes that the
    // other replacements put in. A CR LF pair is shown as \r\n, the same spelling tokenize() reads
    // inside quotes, so a value in a failure message can be copied back into a scenario.
    QString o = s;
    return o.replace('\\', "\\\\").replace('\r', "\\r").replace('\n', "\\n").replace('\t', "\\t");
}

// The module of a program a scenario names; empty for another name.
QString moduloDe(const QString& programa) {
    if (programa == "ZekoCtb") return shell::ModuloCtb;
    if (programa == "ZekoTab") return shell::ModuloTab;
    return {};
}

bool parseYesNo(const QString& s) {
    // Case doesn't matter. A word outside both lists fails the step, so that a slip such as "yess"
    // is not silently read as no.
    const QString v = s.toLower();
    if (v == "yes" || v == "sim" || v == "1" || v == "true" || v == "on") return true;
    if (v == "no" || v == "nao" || v == "não" || v == "0" || v == "false" || v == "off") return false;
    throw StepFailure("esperado yes ou no: " + s);
}

// A real box runs an event loop while it is shown, and windows closed before
// the box are deleted in it. The scenario's boxes delete them too, so code that
// runs on a window after such a box meets the deleted window here as it would
// in a real run.
class CaixasRoteiro : public ui::ScriptedMessages {
public:
    ui::MsgResult show(const ui::MessageRequest& request) override {
        const ui::MsgResult r = ScriptedMessages::show(request);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
};

// Drives one scenario. An object serves a single run, because done_ and finished_ are set and not
// cleared again. Just a reference to the test database is kept, so its owner must outlive the
// runner.
class Runner : public QObject {
public:
    Runner(std::vector<Step> steps, QString dir, const BancoTeste& banco, int limiteSegundos)
        : banco_(banco), steps_(std::move(steps)), dir_(std::move(dir)), limiteSegundos_(limiteSegundos) {}

    Result run() {
        // The global services point to members of this object, which is why they are set back to
        // null after the loop: otherwise they would dangle once the runner is destroyed. run()
        // blocks in loop_ until finish() ends it.
        ui::setMessageService(&messages_);
        ui::setDialogService(&dialogs_);
        print::setPrinterProvider(&printers_);
        sys::setProcessService(&processes_);
        baseLevel_ = QThread::currentThread()->loopLevel();
        // A user acts only while the program waits in an event loop. The
        // program's own event processing inside a handler (the busy pointer's
        // repaint) runs no step: a step there could close or delete the window
        // whose code is still running.
        auto* despachante = QAbstractEventDispatcher::instance();
        // runStep() reads this flag. A plain processEvents() call does not wait, so it leaves the
        // flag off, and a step whose timer fires there puts itself off to a later moment.
        connect(despachante, &QAbstractEventDispatcher::aboutToBlock, this, [this] { aguardando_ = true; });
        connect(despachante, &QAbstractEventDispatcher::awake, this, [this] { aguardando_ = false; });
        QTimer::singleShot(0, this, [this] { runStep(0); });
        QTimer guard;
        // One timer covers the whole scenario, not each step, and fail() gets the line of the step
        // begun last. The largest accepted limit, 86400 seconds, gives 86,400,000 milliseconds,
        // which still fits an int. Like other Qt timers it fires just when events are processed,
        // so it can't interrupt a handler that blocks without an event loop.
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [this] { fail(currentLine_, "tempo esgotado"); });
        guard.start(limiteSegundos_ * 1000);
        loop_.exec();
        ui::setMessageService(nullptr);
        ui::setDialogService(nullptr);
        print::setPrinterProvider(nullptr);
        sys::setProcessService(nullptr);
        return result_;
    }

private:
    // A step whose execute() has not returned yet. There is more than one when a step is blocked
    // in a nested loop and later steps run inside it. level is the event loop depth at which the
    // step started, and modal becomes null by itself when the window it points to is destroyed.
    struct Frame {
        int step;
        int level;
        bool nested = false;
        QPointer<QWidget> modal;
    };

    void post(int j) {
        // A timer instead of a direct call lets the finished step's stack unwind first, so the
        // next step starts from the event loop, as a user's action would.
        QTimer::singleShot(0, this, [this, j] { runStep(j); });
    }

    void armWatchdog(int j) {
        // Finds out whether step j is stuck in a nested event loop. Suppose step 4 starts at loop
        // level 1 and clicks a button that runs a dialog with exec(): the timer fires at level 2,
        // and as 2 > 1 step 5 is run inside the dialog. At an unchanged level the timer fired from
        // plain event processing, so the check is armed again. Once step j has returned its frame
        // is gone and the check ends. f must not be used after runStep(), which can grow frames_
        // and move its elements.
        QTimer::singleShot(0, this, [this, j] {
            Frame* f = frameOf(j);
            if (!f || f->nested || done_) return;
            if (QThread::currentThread()->loopLevel() > f->level) {
                // The step waits in a modal window: the next steps drive it.
                f->nested = true;
                f->modal = QApplication::activeModalWidget();
                runStep(j + 1);
            } else {
                armWatchdog(j);
            }
        });
    }

    Frame* frameOf(int j) {
        // The pointer holds until frames_ is next pushed or popped. Null means that step j has
        // already returned, which armWatchdog() takes as its signal to stop.
        for (Frame& f : frames_)
            if (f.step == j) return &f;
        return nullptr;
    }

    void runStep(int j) {
        // Runs step j, then arranges what follows. A step that ran straight through posts j + 1
        // itself; for one that blocked in a nested loop, the steps run inside that loop have
        // already carried the sequence on.
        if (!aguardando_) {
            // A timer, not a posted call: it fires once the loop is waiting again.
            QTimer::singleShot(1, this, [this, j] { runStep(j); });
            return;
        }
        // A step timer can still be pending when the scenario has ended, by a failure or by the
        // time limit. It must not act any more, but it gives finish() another chance to complete.
        if (done_) {
            finish();
            return;
        }
        if (!frames_.empty()) {
            const Frame& top = frames_.back();
            // Example: step 4 opens a dialog, step 5 clicks its OK button, and step 6 comes due
            // while the dialog's loop is being left. Step 6 is held in deferred_ and posted again
            // when step 4 returns, so it sees the program after the dialog's caller has used the
            // result. A nested loop without a modal window has a null modal and so also holds the
            // next step back until the blocked one returns.
            if (top.nested && (!top.modal || !top.modal->isVisible())) {
                // The modal window is closing: the blocked step finishes first.
                deferred_ = j;
                return;
            }
        }
        if (j >= int(steps_.size())) {
            // The checks come before done_ is set, because fail() records a result only while
            // done_ is false. This point can be reached with steps still blocked below, when the
            // last steps ran inside a dialog; finish() then closes that dialog so they can return.
            finishChecks();
            done_ = true;
            finish();
            return;
        }
        // The frame must be in place before the step executes, since the watchdog looks it up
        // while the step may be blocked.
        frames_.push_back({j, QThread::currentThread()->loopLevel(), false, {}});
        armWatchdog(j);
        currentLine_ = steps_[size_t(j)].line;
        // The close is posted, not sent, so it waits in the queue until the step's action
        // processes events. postEvent() takes ownership of the event, hence the heap allocation.
        // Clearing the pointer makes one armed close give one event, and the verb that arms it is
        // skipped so the close falls on the step after it.
        if (closeWhileBusy_ && steps_[size_t(j)].verb != "close-while-busy") {
            QCoreApplication::postEvent(closeWhileBusy_, new QCloseEvent);
            closeWhileBusy_.clear();
        }
        // Exceptions have to stop here: this runs from a timer callback, and Qt does not support
        // exceptions passing through its event loop. The specific types come before std::exception
        // so that each gets its own wording.
        try {
            execute(steps_[size_t(j)]);
        } catch (const StepFailure& e) {
            fail(steps_[size_t(j)].line, e.text);
        } catch (const db::DbError& e) {
            fail(steps_[size_t(j)].line, QString("erro de banco %1: %2").arg(e.number()).arg(e.description()));
        } catch (const std::exception& e) {
            fail(steps_[size_t(j)].line, QString("exceção: ") + e.what());
        }
        // Taken as a copy, since pop_back() destroys the element. Steps run inside this one have
        // popped their own frames by now, so the last frame is this step's.
        const Frame f = frames_.back();
        frames_.pop_back();
        // finish() gives up early while any frame remains. Each returning step therefore calls it
        // again, and the outermost one completes it.
        if (done_) {
            finish();
            return;
        }
        // A nested step must not post j + 1, which already ran inside its loop. If a step was held
        // back it is posted now; if not, the inner steps' own chain has gone on, and posting here
        // would run a step twice.
        if (!f.nested) {
            post(j + 1);
        } else if (deferred_ >= 0) {
            const int d = deferred_;
            deferred_ = -1;
            post(d);
        }
    }

    void fail(int line, const QString& message) {
        // The first failure is kept. Closing the blocked windows can make outer steps fail as
        // well, and those later messages would hide the cause.
        if (!done_) {
            result_.ok = false;
            result_.line = line;
            result_.message = message;
        }
        done_ = true;
        finish();
    }

    // Ends the run, and may be called many times on the way. Rejecting a dialog ends its exec()
    // loop, which lets the blocked step below it return and call this again. The cap of 20 rounds
    // keeps a window that refuses to close from holding the loop here forever.
    void finish() {
        // Close modal windows first so that blocked steps can return.
        for (int guard = 0; guard < 20; ++guard) {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) break;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
        // The windows may be destroyed only when no step is on the stack any more, since a blocked
        // step's code still uses them. finished_ keeps the clean-up from running twice.
        if (!frames_.empty() || finished_) return;
        finished_ = true;
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
        // The list is fetched again, because closing and the event processing may already have
        // removed some windows. Leaving loop_ is the last act: it returns control to run().
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        loop_.exit();
    }

    void finishChecks() {
        // A scenario has to account for every box the program showed and use every message answer
        // it queued. A leftover of either kind fails the run at the last step's line, even if all
        // steps passed. File and print answers are not counted.
        if (messageCursor_ < messages_.shown.size()) {
            const auto& m = messages_.shown[messageCursor_];
            fail(steps_.empty() ? 0 : steps_.back().line, "mensagem não conferida: \"" + visible(m.text) + "\"");
            return;
        }
        if (!messages_.answers.isEmpty())
            fail(steps_.empty() ? 0 : steps_.back().line, "respostas não usadas");
    }

    // ---- control lookup -------------------------------------------------

    QWidget* formNamed(const QString& name) {
        // Looks in three rounds: shown top-level windows, then widgets inside other windows that
        // carry the zekoForm property, then hidden top-level windows. A visible window thus wins
        // over a hidden one with the same name. The result can be hidden, so callers that care
        // must ask isVisible().
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && !w->isHidden()) return w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QWidget* c = w->findChild<QWidget*>(name); c && c->isWindow() == false && c->property("zekoForm").toBool())
                return c;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name) return w;
        return nullptr;
    }

    QList<QWidget*> searchRoots() {
        // The order decides which control is meant when several windows use the same name: the
        // active modal window first, as the user can reach only that one, then the window last
        // opened, then the other shown windows. The current window stays in the list even when
        // hidden.
        QList<QWidget*> roots;
        if (QWidget* m = QApplication::activeModalWidget()) roots << m;
        if (current_) roots << current_.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!roots.contains(w) && !w->isHidden()) roots << w;
        return roots;
    }

    QObject* findObject(const QString& alvo) {
        // A target can name its window: "frmPedido.txtNome" looks for txtNome in frmPedido alone.
        // The split is at the first dot, and only for names that begin with "frm"; other names are
        // searched whole, dots included. The result is a QWidget or a QAction and never null,
        // because a miss throws. Callers rely on both.
        QString form, name = alvo;
        if (int dot = alvo.indexOf('.'); dot > 0 && alvo.startsWith("frm")) {
            form = alvo.left(dot);
            name = alvo.mid(dot + 1);
        }
        QList<QWidget*> roots;
        if (!form.isEmpty()) {
            QWidget* f = formNamed(form);
            if (!f) throw StepFailure("janela não aberta: " + form);
            roots << f;
        } else {
            roots = searchRoots();
        }
        for (QWidget* r : roots) {
            // Within one window the window itself is tried first, then its widgets, then its
            // actions, so a button wins over a menu action with the same name.
            if (r->objectName() == name) return r;
            if (QWidget* w = r->findChild<QWidget*>(name)) return w;
            if (QAction* a = r->findChild<QAction*>(name)) return a;
        }
        throw StepFailure("controle não encontrado: " + alvo);
    }

    QWidget* widget(const QString& alvo) {
        QObject* o = findObject(alvo);
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) throw StepFailure("não é um controle: " + alvo);
        return w;
    }

    static QString textOf(QObject* o) {
        // The first matching class gives the text, and the window title comes after them, so a
        // label shown as its own window still gives its label text. A list gives its current item,
        // or an empty text when none is current. The "text" property at the end serves controls
        // outside these classes that declare one.
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(o)) return e->toPlainText();
        if (auto* e = qobject_cast<QTextEdit*>(o)) return e->toPlainText();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* c = qobject_cast<QComboBox*>(o)) return c->currentText();
        if (auto* s = qobject_cast<QSpinBox*>(o)) return s->text();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        if (auto* l = qobject_cast<QListWidget*>(o)) return l->currentItem() ? l->currentItem()->text() : QString();
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return w->windowTitle();
        const QVariant t = o->property("text");
        if (t.isValid()) return t.toString();
        throw StepFailure("controle sem texto: " + o->objectName());
    }

    // Grid cell: a textMatrix(row, col) method when the grid has one, else the model.
    QString cellText(QWidget* w, int row, int col) {
        QString out;
        // A grid with its own textMatrix() is asked directly, so its own numbering and handling of
        // bad indexes apply. Through the model, rows and columns count from 0: a model with 3 rows
        // takes 0 to 2.
        if (w->metaObject()->indexOfMethod("textMatrix(int,int)") >= 0) {
            QMetaObject::invokeMethod(w, "textMatrix", Qt::DirectConnection, Q_RETURN_ARG(QString, out),
                                      Q_ARG(int, row), Q_ARG(int, col));
            return out;
        }
        auto* v = qobject_cast<QAbstractItemView*>(w);
        if (!v || !v->model()) throw StepFailure("não é uma grade: " + w->objectName());
        if (row >= v->model()->rowCount() || col >= v->model()->columnCount())
            throw StepFailure(QString("célula fora da grade: %1,%2").arg(row).arg(col));
        return v->model()->index(row, col).data().toString();
    }

    int gridRows(QWidget* w) {
        const QVariant r = w->property("rows");
        if (r.isValid()) return r.toInt();
        auto* v = qobject_cast<QAbstractItemView*>(w);
        if (!v || !v->model()) throw StepFailure("não é uma grade: " + w->objectName());
        return v->model()->rowCount();
    }

    void mouseOnCell(QWidget* w, int row, int col, bool dbl) {
        // A grid that offers selectCell() or activateCell() is called through it, and no mouse
        // event is made. For other views the cell is scrolled into sight first, because a click
        // needs a position inside the viewport, and a double click is preceded by a single one
        // that selects the cell.
        if (w->metaObject()->indexOfMethod(dbl ? "activateCell(int,int)" : "selectCell(int,int)") >= 0) {
            QMetaObject::invokeMethod(w, dbl ? "activateCell" : "selectCell", Qt::DirectConnection, Q_ARG(int, row),
                                      Q_ARG(int, col));
            return;
        }
        auto* v = qobject_cast<QAbstractItemView*>(w);
        if (!v || !v->model()) throw StepFailure("não é uma grade: " + w->objectName());
        const QModelIndex idx = v->model()->index(row, col);
        if (!idx.isValid()) throw StepFailure(QString("célula fora da grade: %1,%2").arg(row).arg(col));
        v->scrollTo(idx);
        const QPoint p = v->visualRect(idx).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        if (dbl) QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    }

    void focusOn(QWidget* w) {
        // Qt gives keyboard focus only inside the active window, so the window is activated first.
        // A hidden window is refused here rather than letting later keys go nowhere. The event
        // processing lets the program react to the focus change before the step acts, and that
        // reaction can itself open a box.
        QWidget* win = w->window();
        if (!win->isVisible()) throw StepFailure("janela não visível: " + win->objectName());
        QApplication::setActiveWindow(win);
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    static bool parseKey(const QString& name, int& key, Qt::KeyboardModifiers& mods, QString& text) {
        static const QHash<QString, int> keys = {
            {"ENTER", Qt::Key_Return}, {"RETURN", Qt::Key_Return}, {"TAB", Qt::Key_Tab}, {"ESC", Qt::Key_Escape}, {"ESCAPE", Qt::Key_Escape}, {"UP", Qt::Key_Up}, {"DOWN", Qt::Key_Down}, {"LEFT", Qt::Key_Left}, {"RIGHT", Qt::Key_Right}, {"PAGEUP", Qt::Key_PageUp}, {"PAGEDOWN", Qt::Key_PageDown}, {"HOME", Qt::Key_Home}, {"END", Qt::Key_End}, {"DELETE", Qt::Key_Delete}, {"BACKSPACE", Qt::Key_Backspace}, {"SPACE", Qt::Key_Space}, {"INSERT", Qt::Key_Insert}};
        // Splits the name at the plus signs: "CTRL+SHIFT+F5" gives two modifiers and the key F5.
        // The last part is tried as a named key, then as F1 to F12, then as a single character;
        // anything else returns false. text is what the key would type and stays empty for keys
        // that type nothing, such as the arrows.
        mods = {};
        QStringList parts = name.split('+');
        const QString last = parts.takeLast();
        for (const QString& m : parts) {
            const QString u = m.toUpper();
            if (u == "CTRL") mods |= Qt::ControlModifier;
            else if (u == "SHIFT") mods |= Qt::ShiftModifier;
            else if (u == "ALT") mods |= Qt::AltModifier;
            else return false;
        }
        const QString u = last.toUpper();
        text.clear();
        if (keys.contains(u)) {
            key = keys.value(u);
            if (key == Qt::Key_Return) text = "\r";
            else if (key == Qt::Key_Escape) text = QString(QChar(27));
            else if (key == Qt::Key_Tab) text = "\t";
            else if (key == Qt::Key_Space) text = " ";
            return true;
        }
        if (u.size() >= 2 && u[0] == 'F') {
            bool ok = false;
            const int n = u.mid(1).toInt(&ok);
            if (ok && n >= 1 && n <= 12) {
                // The function key codes are consecutive, so F5 is Key_F1 + 5 - 1.
                key = Qt::Key_F1 + n - 1;
                return true;
            }
        }
        if (last.size() == 1) {
            // Letter key codes are those of the capitals: "a" gives key 65 with the text "a".
            key = last[0].toUpper().unicode();
            text = last;
            return true;
        }
        return false;
    }

    // ---- steps ----------------------------------------------------------

    void need(const Step& s, int n) {
        if (s.args.size() < n) throw StepFailure(QString("'%1' precisa de %2 argumento(s)").arg(s.verb).arg(n));
    }

    QString expand(const QString& s) const {
        // Values kept by expect-message-start go in last, so a "$DIR" that happens to be inside a
        // kept value stays as it is. The function count is worked out only when its marker is in
        // the text.
        QString t = QString(s).replace("$DIR", dir_);
        // The function list's rows of each program, as its menu gives them.
        for (const char* programa : {"ZekoCtb", "ZekoTab"}) {
            const QString marca = QString("$FUNCOES_") + programa;
            if (t.contains(marca))
                t.replace(marca, QString::number(shell::NumeroFuncoes(shell::DefinicaoDoPrograma(moduloDe(programa)))));
        }
        for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) t.replace("$" + it.key(), it.value());
        return t;
    }

    // ---- steps: one function each, found by verb in the table below ------

    struct StepKind {
        // A lower bound: extra words are accepted, and steps with optional words look at
        // args.size() themselves. sql has to say 0, because its text stays in rest and args is
        // empty.
        int minArgs;
        void (Runner::*run)(const Step&);
    };

    static const QHash<QString, StepKind>& stepTable() {
        // A new step needs a method and a row here. The count in the row is what lets the method
        // index its arguments without checking.
        static const QHash<QString, StepKind> table = {
            {"sql", {0, &Runner::stepSql}},
            {"initial-data", {0, &Runner::stepInitialData}},
            {"schema-version", {1, &Runner::stepSchemaVersion}},
            {"session", {0, &Runner::stepSession}},
            {"open", {1, &Runner::stepOpen}},
            {"close", {0, &Runner::stepClose}},
            {"close-while-busy", {0, &Runner::stepCloseWhileBusy}},
            {"close-box", {0, &Runner::stepCloseBox}},
            {"focus", {1, &Runner::stepFocus}},
            {"type", {2, &Runner::stepType}},
            {"set", {2, &Runner::stepSet}},
            {"key", {1, &Runner::stepKey}},
            {"click", {1, &Runner::stepClick}},
            {"select-cell", {3, &Runner::stepSelectCell}},
            {"dblclick-cell", {3, &Runner::stepDblclickCell}},
            {"answer", {1, &Runner::stepAnswer}},
            {"file-answer", {1, &Runner::stepFileAnswer}},
            {"print-answer", {1, &Runner::stepPrintAnswer}},
            {"expect-message", {1, &Runner::stepExpectMessage}},
            {"expect-no-message", {0, &Runner::stepExpectNoMessage}},
            {"expect-message-start", {1, &Runner::stepExpectMessageStart}},
            {"expect-text", {2, &Runner::stepExpectText}},
            {"expect-enabled", {2, &Runner::stepExpectEnabled}},
            {"expect-visible", {2, &Runner::stepExpectVisible}},
            {"expect-checked", {2, &Runner::stepExpectChecked}},
            {"expect-focus", {1, &Runner::stepExpectFocus}},
            {"expect-cell", {4, &Runner::stepExpectCell}},
            {"expect-rows", {2, &Runner::stepExpectRows}},
            {"expect-sql", {2, &Runner::stepExpectSql}},
            {"expect-file", {2, &Runner::stepExpectFile}},
            {"expect-no-file", {1, &Runner::stepExpectNoFile}},
            {"expect-printed", {1, &Runner::stepExpectPrinted}},
            {"expect-clipboard", {1, &Runner::stepExpectClipboard}},
            {"expect-started", {1, &Runner::stepExpectStarted}},
            {"expect-window", {2, &Runner::stepExpectWindow}},
            {"write-file", {2, &Runner::stepWriteFile}},
            {"make-folder", {1, &Runner::stepMakeFolder}},
            {"connection-file", {1, &Runner::stepConnectionFile}},
            {"start-program", {2, &Runner::stepStartProgram}},
            {"expect-ended", {1, &Runner::stepExpectEnded}},
            {"expect-session", {2, &Runner::stepExpectSession}},
        };
        return table;
    }

    void execute(const Step& s) {
        const auto it = stepTable().constFind(s.verb);
        if (it == stepTable().constEnd()) throw StepFailure("passo desconhecido: " + s.verb);
        need(s, it->minArgs);
        (this->*it->run)(s);
    }

    // A trigger (a failure injected, another station's write) is written as the
    // embedded database takes it and created in the database's own form.
    void stepSql(const Step& s) {
        // "create trigger ..." goes to executeScript(), while "DROP TABLE ..." goes to execute(),
        // since the word TRIGGER must follow CREATE or DROP directly.
        static const QRegularExpression trigger(R"(^\s*(CREATE|DROP)\s+TRIGGER\b)",
                                                QRegularExpression::CaseInsensitiveOption);
        const QString sql = expand(s.rest);
        if (trigger.match(sql).hasMatch()) bancoDoRoteiro().executeScript(sql);
        else bancoDoRoteiro().execute(sql);
    }
    // What "zeko-banco criar" writes into a new database.
    void stepInitialData(const Step&) { registers::CriaBancoInicial(); }
    // The database as an earlier build made it: the schema up to a version,
    // not upgraded until a program opens it.
    void stepSchemaVersion(const Step& s) {
        bool ok = false;
        const int versao = s.args[0].toInt(&ok);
        if (!ok) throw StepFailure("versão do esquema inválida: " + s.args[0]);
        // Both handles, the scenario's own and the session's, are given up before the database is
        // remade, so that neither still refers to the old one during the rebuild.
        proprio_.reset();
        sessao().BancoDados.reset();
        try {
            sessao().BancoDados = banco_.refazNaVersao(versao);
        } catch (const db::DbError& e) {
            throw StepFailure(e.description());
        }
    }

    void stepSession(const Step& s) {
        for (const QString& kv : s.args) {
            // The split is at the first "=", so a value may contain others:
            // ConexaoString=DATABASE=zeko.db; sets the whole DATABASE=zeko.db; part. A word
            // without "=" or with nothing before it fails the same way as an unknown field.
            const int eq = kv.indexOf('=');
            if (eq <= 0 || !sessao().setField(kv.left(eq), expand(kv.mid(eq + 1))))
                throw StepFailure("campo de sessão desconhecido: " + kv);
        }
    }

    void stepOpen(const Step& s) {
        QWidget* w = ui::FormRegistry::create(s.args[0]);
        if (!w) throw StepFailure("janela não registrada: " + s.args[0]);
        // With this attribute Qt deletes the window once it closes, and current_, a QPointer, then
        // turns null. current_ is set before show() because opening can block in a modal box, and
        // the steps run inside it already need to find the window.
        w->setAttribute(Qt::WA_DeleteOnClose);
        current_ = w;
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }

    void stepClose(const Step& s) {
        // Without a name the step acts on the current window. The window may refuse the close or
        // ask first, and the step still passes; expect-window tells how it ended.
        QWidget* w = s.args.isEmpty() ? current_.data() : formNamed(s.args[0]);
        if (!w) throw StepFailure("janela não aberta");
        w->close();
        QApplication::processEvents();
    }

    // The window's close box (the window manager's close, Alt+F4): the close
    // reaches its window as the window system delivers it, so the window sees
    // the user's own close, not the program's. A window in the work area has
    // its frame's close box, which closes the frame.
    void stepCloseBox(const Step& s) {
        QWidget* w = s.args.isEmpty() ? current_.data() : formNamed(s.args[0]);
        if (auto* moldura = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr) {
            moldura->close();
            QApplication::processEvents();
            return;
        }
        if (!w || !w->windowHandle()) throw StepFailure("janela não aberta");
        // sendEvent() delivers at once and does not take the event, so a local object is right
        // here, unlike the posted close in runStep().
        QCloseEvent fecha;
        QCoreApplication::sendEvent(w->windowHandle(), &fecha);
        QApplication::processEvents();
    }

    // A click on the window's close box while the next step's action runs: it
    // reaches the window at the first event processing inside that action (or
    // after it), as the window system delivers a click made while the program
    // is busy.
    void stepCloseWhileBusy(const Step& s) {
        QWidget* w = s.args.isEmpty() ? current_.data() : formNamed(s.args[0]);
        if (!w || !w->windowHandle()) throw StepFailure("janela não aberta");
        // Nothing is closed yet: runStep() posts the close when the next step begins. If the
        // window is destroyed before that, the pointer is null and no close is sent.
        closeWhileBusy_ = w->windowHandle();
    }

    void stepFocus(const Step& s) { focusOn(widget(s.args[0])); }

    void stepType(const Step& s) {
        QWidget* w = widget(s.args[0]);
        if (!w->isEnabled()) throw StepFailure("controle desabilitado: " + s.args[0]);
        focusOn(w);
        // Selecting the old content makes the first typed character replace it. With an empty text
        // no key is sent, so the content stays; clearing a field takes the set step or a key.
        // Other kinds of control get the text at their cursor.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
        typeText(w, expand(s.args[1]));
    }

    // Each character as the keyboard gives it; the test library's own typing
    // knows ASCII only, so other characters go as key events carrying their text.
    static void typeText(QWidget* w, const QString& text) {
        // A key can make the program close and delete the control, so the guard is checked before
        // each character and again before the release event. A surrogate pair counts as one
        // character and goes in one event. Example: "é" is sent with key code 0xC9, that of "É",
        // and its own text, while "€" lies above Latin-1 and gets key 0.
        QPointer<QWidget> guard(w);
        for (qsizetype i = 0; i < text.size() && guard;) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const char16_t u = text[i].unicode();
            if (u < 0x80) {
                QTest::keyClick(w, char(u));
            } else {
                const QString ch = text.mid(i, n);
                // Latin-1 letters have key codes of their own (upper case), the rest none.
                const int key = u < 0x100 ? int(QChar(u).toUpper().unicode()) : 0;
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
                QApplication::sendEvent(w, &press);
                if (guard) {
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
                    QApplication::sendEvent(w, &release);
                }
            }
            i += n;
        }
    }

    void stepSet(const Step& s) {
        // Changes the control directly, without focus or key events and without asking whether it
        // is enabled, so code that reacts to keys or to leaving a field does not run as it does
        // with type. Change signals are still emitted. A tab widget takes the page number, counted
        // from 0.
        QObject* o = findObject(s.args[0]);
        const QString val = expand(s.args[1]);
        if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(val);
        else if (auto* c = qobject_cast<QCheckBox*>(o)) c->setChecked(parseYesNo(val));
        else if (auto* r = qobject_cast<QRadioButton*>(o)) r->setChecked(parseYesNo(val));
        else if (auto* c = qobject_cast<QComboBox*>(o)) {
            // A text found in the list selects its item; one not in the list is accepted only by
            // an editable box, as free text.
            const int i = c->findText(val);
            if (i < 0 && !c->isEditable()) throw StepFailure("item não existe na lista: " + val);
            if (i >= 0) c->setCurrentIndex(i);
            else c->setEditText(val);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(o)) t->setPlainText(val);
        else if (auto* t = qobject_cast<QTextEdit*>(o)) t->setPlainText(val);
        else if (auto* a = qobject_cast<QAction*>(o); a && a->isCheckable()) a->setChecked(parseYesNo(val));
        else if (auto* t = qobject_cast<QTabWidget*>(o)) t->setCurrentIndex(val.toInt());
        else if (!o->setProperty("text", val)) throw StepFailure("não sei alterar: " + s.args[0]);
    }

    void stepKey(const Step& s) {
        int key = 0;
        Qt::KeyboardModifiers mods;
        QString text;
        if (!parseKey(s.args[0], key, mods, text)) throw StepFailure("tecla desconhecida: " + s.args[0]);
        // A named control gets the focus first. Without a name the key goes where a keyboard's
        // would, to the focused control, or failing that to the active modal window, then to the
        // current window.
        QWidget* target = s.args.size() > 1 ? widget(s.args[1]) : QApplication::focusWidget();
        if (s.args.size() > 1) focusOn(target);
        if (!target) target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : current_.data();
        if (!target) throw StepFailure("nenhum controle com o foco");
        QPointer<QWidget> guard(target);
        // As the keyboard does: a key with Alt or Ctrl is first offered to the
        // shortcuts (the menu bar's letters), which may take it.
        if ((mods & (Qt::AltModifier | Qt::ControlModifier)) && qt_sendShortcutOverrideEvent(target, 0, key, mods, text))
            return;
        // Offering the key to the shortcuts runs program code that can delete the target, so it is
        // checked before the press, and once more before the release.
        if (!guard) return;
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
        if (guard) {
            QKeyEvent release(QEvent::KeyRelease, key, mods, text);
            QApplication::sendEvent(guard, &release);
        }
    }

    void stepClick(const Step& s) {
        QObject* o = findObject(s.args[0]);
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            // QAbstractButton::click() does nothing on a disabled button, so without this test the
            // step would pass with no effect. The focus moves first, as with a real click, so that
            // the program handles leaving the previous field before the button acts.
            if (!b->isEnabled()) throw StepFailure("botão desabilitado: " + s.args[0]);
            focusOn(b);
            b->click();
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isEnabled()) throw StepFailure("item desabilitado: " + s.args[0]);
            a->trigger();
        } else {
            // The cast can't give null, because findObject() returns widgets or actions and
            // actions were handled above. The click lands at the centre of the widget.
            auto* w = qobject_cast<QWidget*>(o);
            QTest::mouseClick(w, Qt::LeftButton);
        }
    }

    void cellStep(const Step& s, bool dbl) {
        QWidget* w = widget(s.args[0]);
        focusOn(w);
        mouseOnCell(w, s.args[1].toInt(), s.args[2].toInt(), dbl);
    }
    void stepSelectCell(const Step& s) { cellStep(s, false); }
    void stepDblclickCell(const Step& s) { cellStep(s, true); }

    void stepAnswer(const Step& s) {
        // Several words queue several answers in order. They must be queued before the step that
        // brings up the box, and finishChecks() fails the run if one is left.
        for (const QString& a : s.args) {
            ui::MsgResult r;
            if (!ui::parseResult(a, r)) throw StepFailure("resposta desconhecida: " + a);
            messages_.answers.enqueue(r);
        }
    }

    void stepFileAnswer(const Step& s) { dialogs_.fileAnswers.enqueue(expand(s.args[0])); }
    void stepPrintAnswer(const Step& s) { dialogs_.printAnswers.enqueue(parseYesNo(s.args[0])); }

    void stepExpectMessage(const Step& s) {
        if (messageCursor_ >= messages_.shown.size())
            throw StepFailure("nenhuma mensagem; esperada \"" + visible(s.args[0]) + "\"");
        // Boxes are checked strictly in the order shown, one per step, and the whole text must
        // match. A box recorded as unanswered fails here even when its text is right, because the
        // program then went on with an answer the scenario did not choose.
        const auto& m = messages_.shown[messageCursor_++];
        if (m.text != expand(s.args[0]))
            throw StepFailure("mensagem \"" + visible(m.text) + "\"; esperada \"" + visible(s.args[0]) + "\"");
        if (messages_.unanswered.contains(m.text))
            throw StepFailure("pergunta sem resposta: \"" + visible(m.text) + "\"");
    }

    // The next box begins with the text; with a name, the rest of the box's line
    // after it (a password shown once) is kept as $name for the later steps.
    void stepExpectMessageStart(const Step& s) {
        if (messageCursor_ >= messages_.shown.size())
            throw StepFailure("nenhuma mensagem; esperada \"" + visible(s.args[0]) + "...\"");
        const auto& m = messages_.shown[messageCursor_++];
        const QString inicio = expand(s.args[0]);
        if (!m.text.startsWith(inicio))
            throw StepFailure("mensagem \"" + visible(m.text) + "\"; esperado início \"" + visible(s.args[0]) + "\"");
        // For a box "Código: 42\nAnote" with the start "Código: " and the name cod, the kept value
        // is 42, cut at the line break. Later steps write it as $cod.
        if (s.args.size() > 1) kept_[s.args[1]] = m.text.mid(inicio.size()).section('\n', 0, 0);
    }

    void stepExpectNoMessage(const Step&) {
        if (messageCursor_ < messages_.shown.size())
            throw StepFailure("mensagem inesperada: \"" + visible(messages_.shown[messageCursor_].text) + "\"");
    }

    // On the test server a fixed-width column comes back without the blanks that
    // fill it, where the embedded database gives it as written: a shown value
    // is compared there without its trailing blanks.
    static bool sameShown(const QString& actual, const QString& expected) {
        // "AB  " and "AB" are equal on the test server and different on the embedded database,
        // where the exact comparison alone decides.
        if (actual == expected) return true;
        if (!testeNoServidor()) return false;
        static const QRegularExpression blanks(" +$");
        return QString(actual).remove(blanks) == QString(expected).remove(blanks);
    }

    void stepExpectText(const Step& s) {
        const QString t = textOf(findObject(s.args[0]));
        if (!sameShown(t, expand(s.args[1])))
            throw StepFailure(s.args[0] + " tem \"" + visible(t) + "\"; esperado \"" + visible(s.args[1]) + "\"");
    }

    void expectState(const Step& s, const QString& what, bool actual) {
        // what is only the word for the message; the caller has already read the state. The
        // expected word goes through parseYesNo(), so sim and nao work too.
        if (actual != parseYesNo(s.args[1])) throw StepFailure(s.args[0] + ": " + what + " é " + (actual ? "yes" : "no"));
    }

    void stepExpectEnabled(const Step& s) {
        QObject* o = findObject(s.args[0]);
        auto* a = qobject_cast<QAction*>(o);
        // Qt reports a widget as disabled when any of its parents is, so a control in a disabled
        // frame counts as disabled.
        expectState(s, "enabled", a ? a->isEnabled() : qobject_cast<QWidget*>(o)->isEnabled());
    }

    void stepExpectVisible(const Step& s) {
        QObject* o = findObject(s.args[0]);
        auto* a = qobject_cast<QAction*>(o);
        auto* w = qobject_cast<QWidget*>(o);
        // Asks about visibility relative to the window: a control on a hidden page counts as not
        // visible, but the window itself being hidden doesn't matter.
        expectState(s, "visible", a ? a->isVisible() : w->isVisibleTo(w->window()));
    }

    void stepExpectChecked(const Step& s) {
        QObject* o = findObject(s.args[0]);
        auto* a = qobject_cast<QAction*>(o);
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (!a && !b) throw StepFailure("não é marcável: " + s.args[0]);
        expectState(s, "checked", a ? a->isChecked() : b->isChecked());
    }

    void stepExpectFocus(const Step& s) {
        QWidget* f = QApplication::focusWidget();
        if (f != widget(s.args[0]))
            throw StepFailure("foco em " + (f ? f->objectName() : QString("nenhum")) + "; esperado " + s.args[0]);
    }

    void stepExpectCell(const Step& s) {
        // The four texts of the failure go into one arg() call, so a "%1" inside a cell's own text
        // is not taken for a place to fill.
        const QString t = cellText(widget(s.args[0]), s.args[1].toInt(), s.args[2].toInt());
        if (!sameShown(t, expand(s.args[3])))
            throw StepFailure(QString("célula %1,%2 tem \"%3\"; esperado \"%4\"")
                                  .arg(s.args[1], s.args[2], visible(t), visible(s.args[3])));
    }

    void stepExpectRows(const Step& s) {
        const int n = gridRows(widget(s.args[0]));
        if (n != s.args[1].toInt()) throw StepFailure(QString("grade com %1 linhas").arg(n));
    }

    // Rows as "a|b\nc|d". Trailing blanks of a value do not count: fixed-width
    // columns pad their values, and the database compares them without the blanks.
    // On the test server a fixed-width value inside a text the query builds
    // ("[" || DESCRICAO || "]") has lost them too.
    static QString withoutTrailingBlanks(const QString& rows) {
        // "AB  |C \nD " becomes "AB|C\nD". On the test server "[AB  ]" also becomes "[AB]", as
        // blanks before a closing ], #, ) or > are dropped. Both the actual and the expected text
        // pass through here, so the scenario may be written with or without the padding.
        static const QRegularExpression blanks(" +(?=\\||\\n|$)");
        static const QRegularExpression closing(" +(?=[\\]#)>])");
        QString t = QString(rows).remove(blanks);
        return testeNoServidor() ? t.remove(closing) : t;
    }

    void stepExpectSql(const Step& s) {
        db::Recordset rs = bancoDoRoteiro().snapshot(expand(s.args[0]));
        // Fields are joined with "|" and rows with a line break. A query without rows gives an
        // empty text, so "" is the way to expect none.
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int c = 0; c < rs.fieldCount(); ++c) cols << rs.field(c).toString();
            rows << cols.join('|');
        }
        const QString actual = rows.join('\n');
        if (withoutTrailingBlanks(actual) != withoutTrailingBlanks(expand(s.args[1])))
            throw StepFailure("consulta deu \"" + visible(actual) + "\"; esperado \"" + visible(s.args[1]) + "\"");
    }

    void stepExpectFile(const Step& s) {
        QFile f(expand(s.args[0]));
        if (!f.open(QIODevice::ReadOnly)) throw StepFailure("arquivo não existe: " + s.args[0]);
        // Latin-1 maps each byte to one character, so this compares the file byte for byte, line
        // ends included, and an expected byte can be written as \xNN. write-file uses the same
        // encoding the other way.
        const QString actual = QString::fromLatin1(f.readAll());
        const QString expected = expand(s.args[1]);
        if (actual != expected)
            throw StepFailure("arquivo tem \"" + visible(actual) + "\"; esperado \"" + visible(expected) + "\"");
    }

    void stepExpectNoFile(const Step& s) {
        if (QFile::exists(expand(s.args[0]))) throw StepFailure("arquivo existe: " + s.args[0]);
    }

    void stepExpectPrinted(const Step& s) {
        const QStringList lines = printers_.printedLines();
        bool found = false;
        // The text has to lie within one printed line; text that runs over two lines is not found.
        for (const QString& l : lines) found = found || l.contains(expand(s.args[0]));
        if (!found) throw StepFailure("não impresso: \"" + s.args[0] + "\"; impresso:\n" + lines.join('\n'));
    }

    void stepExpectClipboard(const Step& s) {
        if (dialogs_.clipboard != expand(s.args[0]))
            throw StepFailure("área de transferência tem \"" + visible(dialogs_.clipboard) + "\"");
    }

    void stepExpectStarted(const Step& s) {
        bool found = false;
        // With only a program name its arguments don't matter. When more words are given, they
        // must equal the arguments in number and order, and they are compared as written, without
        // expanding $ names. A match is not used up, so the same start can be expected again.
        for (const auto& p : processes_.started)
            if (p.program == expand(s.args[0]) && (s.args.size() == 1 || p.arguments == QStringList(s.args.mid(1))))
                found = true;
        if (!found) throw StepFailure("programa não iniciado: " + s.args[0]);
    }

    void stepExpectWindow(const Step& s) {
        const bool open = formNamed(s.args[0]) && formNamed(s.args[0])->isVisible();
        // Only the word "open" asks for a visible window; any other word asks for one that is
        // hidden or absent.
        if (open != (s.args[1] == "open")) throw StepFailure(s.args[0] + (open ? " aberta" : " fechada"));
    }

    void stepWriteFile(const Step& s) {
        gravaArquivo(s.args[0], expand(s.args[1]).toLatin1());
    }

    // Through the programs' one writer: never over a database's file.
    void gravaArquivo(const QString& nome, const QByteArray& conteudo) {
        // The write error is turned into a step failure so that the report names the file as the
        // scenario wrote it.
        try {
            sys::ArquivoInteiro::Grava(expand(nome), conteudo);
        } catch (const sys::ErroGravacao& e) {
            throw StepFailure("não foi possível gravar " + nome + ": " + e.texto());
        }
    }

    void stepMakeFolder(const Step& s) {
        // mkpath() also creates missing parent folders and succeeds when the folder is already
        // there.
        if (!QDir().mkpath(expand(s.args[0]))) throw StepFailure("não foi possível criar a pasta " + s.args[0]);
    }

    // On the test server the scenario's own database is there: a connection
    // file naming the embedded one names the server's instead.
    QString noBancoDoTeste(const QString& valor) const {
        // Just two exact values are replaced, and only when the test runs on a server. Any other
        // value, such as a connection meant to fail, goes into the file as written.
        if (db::isEmbedded(banco_.servidor())) return valor;
        if (valor == db::EmbeddedServerKind) return banco_.servidor();
        if (valor == "DATABASE=zeko.db;") return banco_.conexao();
        return valor;
    }

    void stepConnectionFile(const Step& s) {
        QByteArray conteudo;
        for (const QString& item : s.args.mid(1)) {
            // The split is at the first "=", so an item whose value is DATABASE=zeko.db; passes
            // that value whole, which is what noBancoDoTeste() compares. An item without "=" is
            // written as a raw line ending in CR LF, which allows malformed files.
            const int eq = int(item.indexOf('='));
            conteudo += eq < 0 ? item.toLatin1() + "\r\n"
                               : shell::LinhaArquivoConexao(item.left(eq), noBancoDoTeste(item.mid(eq + 1)));
        }
        gravaArquivo(s.args[0], conteudo);
    }

    void stepStartProgram(const Step& s) {
        const QString modulo = moduloDe(s.args[0]);
        if (modulo.isEmpty()) throw StepFailure("programa desconhecido: " + s.args[0]);
        // The scenario's own connection is dropped first, so it is not held open while the program
        // starts. The start can block in a modal window, and the next steps then run before
        // terminou_ gets its new value. current_ changes only if the start hands back a window.
        proprio_.reset();
        QWidget* janela = nullptr;
        terminou_ = shell::Main(modulo, expand(s.args[1]), dir_, &janela) == shell::Desfecho::Fim;
        if (janela) current_ = janela;
        QApplication::processEvents();
    }

    // The program ended: its start ended it, or no window is left that keeps
    // it running (the toolkit ends the program when the last window that
    // counts closes: a visible top-level window that may end it, not one that
    // stands over another).
    void stepExpectEnded(const Step& s) {
        // If the start itself did not end the program, it counts as running while at least one
        // window qualifies. A visible window with a transient parent does not, so a leftover
        // dialog over a closed main window still means ended.
        bool terminou = terminou_;
        if (!terminou) {
            terminou = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose) &&
                    !(w->windowHandle() && w->windowHandle()->transientParent()))
                    terminou = false;
        }
        if (terminou != parseYesNo(s.args[0]))
            throw StepFailure(terminou ? "o programa terminou" : "o programa não terminou");
    }

    void stepExpectSession(const Step& s) {
        const std::optional<QString> atual = sessao().field(s.args[0]);
        if (!atual) throw StepFailure("campo de sessão desconhecido: " + s.args[0]);
        if (*atual != expand(s.args[1]))
            throw StepFailure(s.args[0] + " tem \"" + visible(*atual) + "\"; esperado \"" + visible(s.args[1]) + "\"");
    }

    // The session's database, or (after a start that ended without one) a
    // connection of the scenario's own to the same file.
    db::Database& bancoDoRoteiro() {
        // The session's database comes first, so steps see the connection the program uses. The
        // scenario's own is opened at first need and kept until start-program or schema-version
        // drops it.
        if (sessao().BancoDados) return *sessao().BancoDados;
        if (!proprio_) proprio_ = banco_.abre(200);
        return *proprio_;
    }

    const BancoTeste& banco_;
    std::unique_ptr<db::Database> proprio_;
    bool terminou_ = false;
    std::vector<Step> steps_;
    QString dir_;
    QHash<QString, QString> kept_; // values kept by expect-message-start
    QEventLoop loop_;
    Result result_;
    // A stack with the innermost running step last.
    std::vector<Frame> frames_;
    // Index of the step held back while a modal window closes, or -1. One place is enough, as the
    // sequence has one next step at a time.
    int deferred_ = -1;
    int baseLevel_ = 0;
    int currentLine_ = 0;
    int limiteSegundos_;
    // done_ means that the outcome is settled and no further step may act; finished_ means that
    // the windows are gone and the loop was told to end. Between the two, blocked steps are still
    // returning.
    bool done_ = false;
    bool finished_ = false;
    bool aguardando_ = false;
    // Index of the first shown box that no step has checked yet.
    int messageCursor_ = 0;
    QPointer<QWidget> current_;
    QPointer<QWindow> closeWhileBusy_;
    CaixasRoteiro messages_;
    ui::ScriptedDialogs dialogs_;
    print::RecordingPrinters printers_;
    sys::RecordingProcesses processes_;
};

// The whole scenario's time when the file does not set its own ("time-limit").
constexpr int LimitePadraoSegundos = 120;
// Past a day a limit is a typing slip, not a long scenario.
constexpr int MaiorLimiteSegundos = 86400;

// Turns the text into steps. It returns false with the line and reason in error at the first bad
// line; limiteSegundos keeps the caller's default unless the text sets it.
bool parse(const QString& text, std::vector<Step>& steps, int& limiteSegundos, Result& error) {
    int lineNo = 0;
    QString pending;
    int pendingLine = 0;
    for (const QString& raw : text.split('\n')) {
        ++lineNo;
        QString line = raw;
        if (line.endsWith('\r')) line.chop(1);
        if (pending.isEmpty()) pendingLine = lineNo;
        // The backslash becomes a blank, so the words on both sides stay apart. Joining comes
        // before the test for "#", so a comment that ends in a backslash takes the next line with
        // it.
        if (line.endsWith('\\')) { // continues on the next line
            pending += line.left(line.size() - 1) + ' ';
            continue;
        }
        line = pending + line;
        pending.clear();
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        Step s;
        s.line = pendingLine;
        const int sp = t.indexOf(QRegularExpression("\\s"));
        s.verb = sp < 0 ? t : t.left(sp);
        s.rest = sp < 0 ? QString() : t.mid(sp + 1).trimmed();
        // SQL keeps its raw text, so its quotes and backslashes need no escaping.
        if (s.verb != "sql") {
            bool ok;
            s.args = tokenize(s.rest, ok);
            if (!ok) {
                error = {false, s.line, "aspas sem fechamento"};
                return false;
            }
        }
        // A directive of the whole file, not a step: the scenario's own time limit.
        if (s.verb == "time-limit") {
            // Exactly one whole number from 1 to 86400 is accepted; 0 and 86401 are refused. The
            // directive may stand anywhere and the last one wins. It does not become a step, so
            // initial-data can follow it and still count as the first step.
            bool ok = s.args.size() == 1;
            const int segundos = ok ? s.args[0].toInt(&ok) : 0;
            if (!ok || segundos < 1 || segundos > MaiorLimiteSegundos) {
                error = {false, s.line,
                         QString("limite de tempo inválido (segundos de 1 a %1): %2").arg(MaiorLimiteSegundos).arg(s.rest)};
                return false;
            }
            limiteSegundos = segundos;
            continue;
        }
        steps.push_back(s);
    }
    return true;
}

} // namespace

Result runScenarioText(const QString& text, const QString&) {
    std::vector<Step> steps;
    Result r;
    int limiteSegundos = LimitePadraoSegundos;
    if (!parse(text, steps, limiteSegundos, r)) return r;
    // Declared before the database and the runner, so it is destroyed after them and the folder is
    // removed when they are gone.
    QTemporaryDir dir;
    if (!dir.isValid()) return {false, 0, "sem pasta temporária"};
    // A scenario that starts from the initial data gets a copy of them, made
    // once, rather than writing them again.
    auto conteudo = BancoTeste::Conteudo::Esquema;
    // This holds only when initial-data is the first step. The step is removed because the
    // database already comes with those data; anywhere later it stays and writes them itself.
    if (!steps.empty() && steps.front().verb == "initial-data") {
        conteudo = BancoTeste::Conteudo::DadosIniciais;
        steps.erase(steps.begin());
    }
    std::unique_ptr<BancoTeste> banco;
    try {
        banco = std::make_unique<BancoTeste>(dir.path(), conteudo);
        sessao().reset();
        sessao().BancoDados = banco->abre(200);
        sessao().ConexaoServidor = banco->servidor();
        sessao().ConexaoString = banco->conexao();
        sessao().ConexaoSeparadorDecimal = ".";
    } catch (const db::DbError& e) {
        return {false, 0, "banco: " + e.description()};
    } catch (const std::exception& e) {
        return {false, 0, QString("banco: ") + e.what()};
    }
    Runner runner(std::move(steps), dir.path(), *banco, limiteSegundos);
    Result res = runner.run();
    // Lets go of the session's database while the test database and its folder still exist; both
    // are destroyed on return.
    sessao().reset();
    return res;
}

Result runScenarioFile(const QString& path) {
    // The scenario text is read as UTF-8, unlike the Latin-1 files its steps write and compare.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {false, 0, "não foi possível ler " + path};
    return runScenarioText(QString::fromUtf8(f.readAll()), path);
}

} // namespace zeko::cenario
