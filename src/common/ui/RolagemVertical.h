#pragma once
// A scroll area for a window's body that is taller than small screens: it is as
// wide as its contents (no sideways scrolling) and gives up height down to a few
// lines, and the control that takes the focus, by Tab, Enter or a check's
// message, is scrolled into view.
#include <QScrollArea>

namespace zeko::ui {

class RolagemVertical : public QScrollArea {
public:
    // The area takes `corpo`, and its object name.
    RolagemVertical(QWidget* corpo, const char* nome, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace zeko::ui
