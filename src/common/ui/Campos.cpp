/*
 * Gives controls their look and behaviour on focus and switches the standard buttons on and off.
 * Controls are found by object name inside their window, and a missing name raises error 730
 * instead of giving null. The highlight routines colour the text, write the hint in the window's
 * comment label and select the content, with masked fields handled apart from plain ones.
 */
#include "common/ui/Campos.h"

#include "common/Erro.h"
#include "common/Textos.h"
#include "common/ui/Formulario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zeko::ui {
namespace {

// The window a control belongs to: the nearest marked form, else its top window.
QWidget* janelaDe(QWidget* w) {
    // The walk starts at the control itself and stops at the nearest match, so a marked form
    // nested in another window wins over that window, and names are then looked up within the form
    // alone.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("zekoForm").toBool() || p->isWindow()) return p;
    }
    return w;
}

bool eMascara(const QWidget* w) {
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e && !e->inputMask().isEmpty();
}

// Trailing blanks are removed only on request, and only from line and plain-text edits. A list
// without an edit line is left as it is.
void selecionaTexto(QWidget* controle, bool tiraBrancos) {
    if (auto* e = qobject_cast<QLineEdit*>(controle)) {
        if (tiraBrancos) {
            QString t = e->text();
            while (!t.isEmpty() && t.back() == ' ') t.chop(1);
            // Writing only a changed text avoids a needless textChanged signal.
            if (t != e->text()) e->setText(t);
        }
        e->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(controle)) {
        if (tiraBrancos) {
            QString t = p->toPlainText();
            while (!t.isEmpty() && t.back() == ' ') t.chop(1);
            if (t != p->toPlainText()) p->setPlainText(t);
        }
        p->selectAll();
    } else if (auto* x = qobject_cast<QTextEdit*>(controle)) {
        x->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(controle); c && c->lineEdit()) {
        // An editable list, like a text field: what is typed replaces its text.
        c->lineEdit()->selectAll();
    }
}

// The cast is not tested: callers must have checked eMascara first, which is true only for a
// QLineEdit.
void selecionaMascara(QWidget* controle) {
    auto* e = qobject_cast<QLineEdit*>(controle);
    e->setSelection(0, e->maxLength());
}

void defineBotoes(QWidget* janela, std::initializer_list<const char*> nomes, bool habilita) {
    // All the names are resolved before the first button changes, so a missing one raises its
    // error with every button still as it was.
    QList<QWidget*> botoes;
    for (const char* n : nomes) botoes << ControleDaJanela(janela, QString::fromUtf8(n));
    for (QWidget* b : botoes) b->setEnabled(habilita);
}

} // namespace

// The window itself can be the answer, which findChild alone would not give. A null window leads
// to the error, with an empty window name.
QWidget* ControleDaJanela(QWidget* janela, const QString& nome) {
    if (janela && janela->objectName() == nome) return janela;
    QWidget* w = janela ? janela->findChild<QWidget*>(nome) : nullptr;
    if (!w) throw ErroExecucao(730, DescricaoErro(730) + ": " + nome, janela ? janela->objectName() : QString());
    return w;
}

// Each kind of control paints its text with a different palette role, so the role is chosen by
// type.
QColor CorTexto(const QWidget* controle) {
    const QPalette::ColorRole papel = qobject_cast<const QAbstractButton*>(controle) ? QPalette::ButtonText
                                      : qobject_cast<const QLabel*>(controle)        ? QPalette::WindowText
                                                                                     : QPalette::Text;
    return controle->palette().color(papel);
}

// Sets the three text roles at once, so the caller need not know the control's type and CorTexto
// reads the same colour back.
void DefineCorTexto(QWidget* controle, const QColor& cor) {
    QPalette p = controle->palette();
    for (auto papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) p.setColor(papel, cor);
    controle->setPalette(p);
}

void EscreveComentario(QWidget* controle, const QString& texto) {
    auto* rotulo = qobject_cast<QLabel*>(ControleDaJanela(janelaDe(controle), NomeRotuloComentario));
    // A control that bears the comment's name but is not a label counts as missing.
    if (!rotulo) throw ErroExecucao(730, DescricaoErro(730) + ": " + NomeRotuloComentario, controle->objectName());
    rotulo->setText(texto);
}

// Counts the named controls that take Tab and come before this one in the focus chain: the first
// gets 0, the third 2. Qt's internal children, named "qt_...", are not counted.
int OrdemTabulacao(const QWidget* controle) {
    QWidget* janela = janelaDe(const_cast<QWidget*>(controle));
    int ordem = 0;
    // The chain is circular, so coming back to the window ends the walk.
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (w == controle) return ordem;
        if (janela->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_"))
            ++ordem;
    }
    return ordem;
}

// An empty hint clears the comment here. The first control in Tab order keeps its trailing blanks;
// the later ones lose them.
void RealcaCampo(QWidget* controle, const QString& dica) {
    DefineCorTexto(controle, CorRealce);
    EscreveComentario(controle, dica);
    if (eMascara(controle)) selecionaMascara(controle);
    else selecionaTexto(controle, OrdemTabulacao(controle) > 0);
}

void NormalizaCampo(QWidget* controle) { DefineCorTexto(controle, CorNormal); }

// Unlike RealcaCampo, a blank hint leaves the comment as it was and no blanks are removed. A
// masked field gets no selection here.
void RealcaCampoTexto(QWidget* controle, const QString& dica) {
    DefineCorTexto(controle, CorRealce);
    if (!dica.trimmed().isEmpty()) EscreveComentario(controle, dica);
    if (!eMascara(controle)) selecionaTexto(controle, false);
}

// Adds the selection that RealcaCampoTexto leaves out for masked fields.
void RealcaCampoMascara(QWidget* controle, const QString& dica) {
    RealcaCampoTexto(controle, dica);
    if (eMascara(controle)) selecionaMascara(controle);
}

// The window must have all three buttons, since a missing one raises the error.
void DesabilitaBotoesCadastro(QWidget* janela) {
    defineBotoes(janela, {"cmdIncluir", "cmdAlterar", "cmdExcluir"}, false);
}

// The second argument is accepted but has no effect.
void HabilitaBotoesConsulta(QWidget* janela, const QString&) {
    defineBotoes(janela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, true);
}

void DesabilitaBotoesConsulta(QWidget* janela, const QString&) {
    defineBotoes(janela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, false);
}

// Only an exact "S" includes the two walk buttons; with any other flag the window need not have
// them.
void HabilitaBotoesNavegacao(QWidget* janela, const QString& flag) {
    if (flag == "S") defineBotoes(janela, {"cmdLimpar", "cmdFim", "cmdAnterior", "cmdPróximo"}, true);
    else defineBotoes(janela, {"cmdLimpar", "cmdFim"}, true);
}

void DesabilitaBotoesNavegacao(QWidget* janela, const QString& flag) {
    if (flag == "S") defineBotoes(janela, {"cmdLimpar", "cmdFim", "cmdAnterior", "cmdPróximo"}, false);
    else defineBotoes(janela, {"cmdLimpar", "cmdFim"}, false);
}

// editingFinished comes on Enter or on losing the focus, and setText does not raise it again, so
// the handler cannot call itself.
void TiraAspasAoSair(std::initializer_list<QLineEdit*> campos) {
    for (QLineEdit* campo : campos)
        QObject::connect(campo, &QLineEdit::editingFinished, campo, [campo] { campo->setText(SemAspas(campo->text())); });
}

// The type of the member pointer picks the overload, and with it the kind of control that is
// looked up.
void LigaMembro(const CamposMontados& campos, QLineEdit** membro, const char* nome) { *membro = campos.texto(nome); }
void LigaMembro(const CamposMontados& campos, QComboBox** membro, const char* nome) { *membro = campos.lista(nome); }
void LigaMembro(const CamposMontados& campos, QLabel** membro, const char* nome) { *membro = campos.rotulo(nome); }

} // namespace zeko::ui
