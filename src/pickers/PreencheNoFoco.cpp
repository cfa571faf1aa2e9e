#include "pickers/PreencheNoFoco.h"

#include <QFocusEvent>
#include <QWidget>

namespace zeko::pickers {

PreencheNoFoco::PreencheNoFoco(QWidget* botao, const bool* pendente, std::function<void()> preenche)
    : QObject(botao), pendente_(pendente), preenche_(std::move(preenche)) {
    botao->installEventFilter(this);
}

bool PreencheNoFoco::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && (!pendente_ || *pendente_)) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (primeiroFoco_ || razao != Qt::ActiveWindowFocusReason) {
            primeiroFoco_ = false;
            preenche_();
        }
    }
    return QObject::eventFilter(alvo, evento);
}

} // namespace zeko::pickers
