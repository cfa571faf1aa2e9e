/*
 * Finds the control characters in a window's text fields and refuses them with a warning that
 * names the field. ConfereCamposTexto walks the window's widgets, keeps the writable ones that
 * belong to it, and hands them one by one to ConfereTextoDoCampo, which picks the text by widget
 * type and builds the message from the fault found and the caption LegendaDoCampo works out. The
 * walk stops at the first refusal. Nothing is kept between calls.
 */
#include "common/ui/CamposTexto.h"

#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zeko::ui {

// The position counts characters, not UTF-16 units: the low half of a surrogate pair is skipped,
// so a pair counts once. With "Banco" followed by a NUL, the loop reaches index 5 with posicao at
// 6, and the text reads "código 0" and "posição 6".
QString FalhaCaractereControle(const QString& texto, bool multilinha) {
    int posicao = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isLowSurrogate()) continue;
        ++posicao;
        if (c.category() != QChar::Other_Control) continue;
        if (multilinha && (c == u'\t' || c == u'\n' || c == u'\r')) continue;
        return QString::fromUtf8("caractere de controle (código %1) na posição %2").arg(c.unicode()).arg(posicao);
    }
    return {};
}

// Climbs the parents and stops at the first form met, or at `janela` itself. A field inside a
// nested form stops at that form, so the comparison fails for the outer window.
bool CampoDaJanela(const QWidget* campo, const QWidget* janela) {
    const QWidget* dono = campo->parentWidget();
    while (dono && dono != janela && !qobject_cast<const FormBase*>(dono)) dono = dono->parentWidget();
    return dono == janela;
}

QString LimpaLegenda(QString t) {
    // A doubled "&&" stands for a real ampersand, so it is parked as character 1 while the single
    // marks are removed. "&Receita && Despesa:" becomes "Receita & Despesa".
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), '&');
    t = t.simplified();
    while (t.endsWith(':')) t.chop(1);
    return t.trimmed();
}

namespace {

// The grid layout below `lay` holding `w`, and its index there.
std::pair<QGridLayout*, int> gradeDe(QLayout* lay, const QWidget* w) {
    if (!lay) return {nullptr, -1};
    for (int i = 0; i < lay->count(); ++i) {
        QLayoutItem* item = lay->itemAt(i);
        // A widget found in a layout that is not a grid gives a null grid, which callers take as
        // not found. For items that hold no layout the recursion gets null and ends at once.
        if (item->widget() == w) return {qobject_cast<QGridLayout*>(lay), i};
        if (const auto achou = gradeDe(item->layout(), w); achou.first) return achou;
    }
    return {nullptr, -1};
}

} // namespace

QString LegendaDoCampo(const QWidget* campo) {
    // An editable list's line is the list's.
    const QWidget* w = campo;
    if (w->parentWidget() && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
    if (const QVariant v = w->property("legenda"); v.isValid()) return v.toString();
    if (QWidget* pai = w->parentWidget()) {
        for (const QLabel* l : pai->findChildren<QLabel*>())
            if (l->buddy() == w && !LimpaLegenda(l->text()).isEmpty()) return LimpaLegenda(l->text());
        if (const auto [grade, i] = gradeDe(pai->layout(), w); grade) {
            int linha, coluna, linhas, colunas;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            int melhor = -1;
            QString legenda;
            for (int k = 0; k < grade->count(); ++k) {
                int l, c, ls, cs;
                grade->getItemPosition(k, &l, &c, &ls, &cs);
                const auto* rotulo = qobject_cast<const QLabel*>(grade->itemAt(k)->widget());
                // Keeps the label in the highest column still left of the field: with labels in
                // columns 0 and 2 and the field in 3, column 2 wins. Labels with no text left
                // after cleaning are passed over.
                if (!rotulo || l != linha || c >= coluna || c <= melhor || LimpaLegenda(rotulo->text()).isEmpty()) continue;
                melhor = c;
                legenda = LimpaLegenda(rotulo->text());
            }
            if (!legenda.isEmpty()) return legenda;
        }
    }
    QString nome = w->objectName();
    if (nome.startsWith("txt")) nome.remove(0, 3);
    return nome;
}

bool ConfereTextoDoCampo(QWidget* campo) {
    // A list that is not editable has no line edit, so `campo` becomes null, every cast below
    // fails and the check passes.
    if (auto* lista = qobject_cast<QComboBox*>(campo)) campo = lista->lineEdit();
    QString texto;
    bool multilinha = true;
    if (const auto* e = qobject_cast<const QLineEdit*>(campo)) {
        texto = e->text();
        multilinha = false;
    } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(campo)) {
        texto = p->toPlainText();
    } else if (const auto* t = qobject_cast<const QTextEdit*>(campo)) {
        texto = t->toPlainText();
    } else {
        return true;
    }
    const QString falha = FalhaCaractereControle(texto, multilinha);
    if (falha.isEmpty()) return true;
    return Aviso(QString::fromUtf8("O campo %1 contém um %2. Verifique e corrija.").arg(LegendaDoCampo(campo), falha), campo);
}

bool ConfereCamposTexto(QWidget* janela) {
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const auto* e = qobject_cast<const QLineEdit*>(w);
        const auto* p = qobject_cast<const QPlainTextEdit*>(w);
        const auto* t = qobject_cast<const QTextEdit*>(w);
        // What the user can write: enabled, not read-only, not hidden by the
        // window (a field on another tab is not hidden itself).
        const bool escrito = (e && !e->isReadOnly()) || (p && !p->isReadOnly()) || (t && !t->isReadOnly());
        // An editable list's inner line is judged hidden by the list around it.
        const QWidget* visto = qobject_cast<const QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
        if (!escrito || !w->isEnabled() || visto->isHidden() || !CampoDaJanela(w, janela)) continue;
        if (!ConfereTextoDoCampo(w)) return false;
    }
    return true;
}

} // namespace zeko::ui
