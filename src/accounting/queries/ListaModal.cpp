/*
 * Ties the reading of a modal list to one flag, pendente_: novoPedido raises it, carrega lowers it
 * and calls the subclass's le and then preenche. The show event and the focus filter on the
 * closing button both lead to carrega, so whichever comes first reads and the other finds nothing
 * to do.
 */
#include "accounting/queries/ListaModal.h"

#include "common/MostraErro.h"
#include "common/ui/FlexGrid.h"

#include <QEvent>
#include <QPushButton>
#include <QScreen>

namespace zeko::accounting {

ListaModal::ListaModal(QWidget* parent, const char* nome, const QString& nomeGrade, const QString& legendaFim,
                       int alturaOitavos)
    : ui::FormBase(parent), alturaOitavos_(alturaOitavos) {
    setObjectName(nome);
    setFechaComEsc(true);
    cmdFim = new QPushButton(legendaFim, this);
    cmdFim->setObjectName("cmdFim");
    grade_ = new ui::FlexGrid(this);
    grade_->setObjectName(nomeGrade);
    setTabOrder(cmdFim, grade_);
    cmdFim->installEventFilter(this);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
}

void ListaModal::novoPedido(const QString& titulo) {
    setWindowTitle(titulo);
    pendente_ = true;
}

void ListaModal::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // The left edge takes one eighth of the free width. With 400 pixels of free height and
        // alturaOitavos_ at 2 the top is at 100.
        if (isWindow()) move((r.width() - width()) / 8, (r.height() - height()) * alturaOitavos_ / 8);
    }
    cmdFim->setFocus();
    carrega();
}

bool ListaModal::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == cmdFim && evento->type() == QEvent::FocusIn) carrega();
    return ui::FormBase::eventFilter(alvo, evento);
}

void ListaModal::carrega() {
    if (!pendente_) return;
    pendente_ = false; // a focus change while the box is up must not start a second read
    try {
        le();
    } catch (const std::exception& e) {
        // Nothing half read is shown; the next focus on the closing button tries again.
        grade_->setRows(1);
        MostraErro(e);
        // Raised only after MostraErro returns, since a focus event during the box would otherwise
        // read again.
        pendente_ = true;
        return;
    }
    preenche();
}

} // namespace zeko::accounting
