/*
 * Turns a callback into an event filter installed on, and owned by, the watched object.
 */
#include "common/ui/Eventos.h"

#include <QObject>

namespace zeko::ui {
namespace {

class Filtro : public QObject {
public:
    Filtro(QObject* alvo, QEvent::Type tipo, std::function<bool()> f) : QObject(alvo), tipo_(tipo), f_(std::move(f)) {
        alvo->installEventFilter(this);
    }
    // The type is tested first, so the callback runs only on matching events.
    bool eventFilter(QObject*, QEvent* evento) override { return evento->type() == tipo_ && f_(); }

private:
    QEvent::Type tipo_;
    std::function<bool()> f_;
};

} // namespace

void AoEvento(QObject* alvo, QEvent::Type tipo, std::function<bool()> f) { new Filtro(alvo, tipo, std::move(f)); }

} // namespace zeko::ui
