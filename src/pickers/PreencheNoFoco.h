#pragma once
// The lazy fill of a picker's list: it runs when the window's button first
// gets the focus, and after a failed fill again each time the user moves to the
// button. The window getting the focus back (after a box) is no new focus, so a
// failing read is not retried in a loop of boxes.
#include <QObject>

#include <functional>

class QWidget;

namespace zeko::pickers {

class PreencheNoFoco : public QObject {
public:
    // `pendente`: whether the list still waits for its fill (the window's flag;
    // nullptr: every such focus fills).
    PreencheNoFoco(QWidget* botao, const bool* pendente, std::function<void()> preenche);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    const bool* pendente_;
    std::function<void()> preenche_;
    bool primeiroFoco_ = true;
};

} // namespace zeko::pickers
