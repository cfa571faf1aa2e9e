#pragma once
// The base of every window of both programs. It gives each window the shared
// conventions, so that the window's own code holds only its fields and rules:
// - the focused field turns dark blue and shows its hint in "lblComentário"
//   (buttons and grids show their hint; a button empties it on leaving);
// - the window sees keys before its controls (teclaPrevia): F1 opens the help
//   document of its help code, F2 opens the focused field's picker or copies the
//   selection of "grdconsulta", Esc closes it when it is a picker;
// - Enter in a field runs the field's check and, when it passes and the check
//   left the focus there, moves on in the tab order; Enter on a button presses it;
// - the first activation rescales the window once (until the rescaling is done
//   or not wanted) and records the window as the session's active window.
#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>

class QComboBox;
class QEventLoop;
class QKeyEvent;

namespace zeko::ui {

class FormBase : public QWidget {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // The last activated window that is not modal: the caller of a picker.
    static FormBase* ativa();
    // The window active on the screen: an open modal window first.
    static QWidget* telaAtiva();
    // The window that holds the widget (nullptr when none).
    static FormBase* formDe(QWidget* w);

    // F1 opens the help document of this code ("7131"); empty: F1 does nothing.
    void setCodigoAjuda(const QString& codigo) { codigoAjuda_ = codigo; }
    const QString& codigoAjuda() const { return codigoAjuda_; }
    // Esc closes the window (pickers, viewers).
    void setFechaComEsc(bool fecha) { fechaComEsc_ = fecha; }

    // The hint shown when the control takes the focus.
    void setDica(QWidget* controle, const QString& dica);
    QString dica(QWidget* controle) const { return dicas_.value(controle); }
    // A grid or list that is highlighted like a field.
    void setRealceComoCampo(QWidget* controle) { comoCampo_.insert(controle); }
    // A control left out of the focus convention.
    void semRealce(QWidget* controle) { semRealce_.insert(controle); }

    // Enter in the field: runs the check (none: passes); when it passes and the
    // focus is still on the field, the focus moves to the next one. The key is consumed.
    void aoEnter(QWidget* campo, std::function<bool()> verifica = {});
    // Enter in the field runs a check that moves the focus itself: no move after it.
    void aoEnterFoca(QWidget* campo, std::function<void()> verifica) {
        aoEnter(campo, [verifica = std::move(verifica)] {
            verifica();
            return false;
        });
    }
    // A list checked on Enter and on a choice from it, once per entry: Qt also
    // reports the typed text as a choice when the field loses the focus (to the
    // box the check shows, or to the next field), which must not check it again.
    void aoEnterEEscolha(QComboBox* lista, std::function<bool()> verifica);
    // F2 in the field opens its picker.
    void aoF2(QWidget* campo, std::function<void()> abre);

    bool redimensionada() const { return redimensionada_; }

    // The field the focus goes to when the window opens (none: the first control
    // of the tab order that takes it).
    virtual QWidget* campoInicial() const { return nullptr; }

    // Shows the window modally and returns, when it closes, the value given to fecha().
    int exibeModal();
    void fecha(int resultado = 0);

protected:
    // A size hint no taller than the workspace the window opens in (never below
    // its minimum), for windows whose grid can give up height.
    QSize cabeNaArea(QSize hint) const;
    // The window's key-down handler, before the control sees the key: true
    // consumes it. The default does F1, F2 and Esc as described above.
    virtual bool teclaPrevia(QKeyEvent* evento, QWidget* controle);
    // Called at every activation, after the rescaling.
    virtual void ativada() {}
    // Windows that must not become the session's active window (the about box).
    void setRegistraAtivacao(bool registra) { registraAtivacao_ = registra; }

    bool event(QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    friend class ConvencoesJanela;
    QWidget* controleDe(QWidget* w) const;
    void focoEntrou(QWidget* w);
    void focoSaiu(QWidget* w);
    bool teclaPressionada(QKeyEvent* evento, QWidget* receptor);
    bool usaComentario() const;
    bool dentroDeOutraForma() const;
    bool emFrente() const;
    void focaPrimeiroCampo();

    QString codigoAjuda_;
    bool fechaComEsc_ = false;
    bool redimensionada_ = false;
    bool registraAtivacao_ = true;
    QHash<QWidget*, QString> dicas_;
    QSet<QWidget*> comoCampo_;
    QSet<QWidget*> semRealce_;
    QHash<QWidget*, std::function<bool()>> enter_;
    QHash<QWidget*, std::function<void()>> f2_;
    QEventLoop* laco_ = nullptr;
    int* resultadoModal_ = nullptr;
    int resultado_ = 0;
};

} // namespace zeko::ui
