#include "common/ui/RolagemVertical.h"

#include <QApplication>
#include <QScrollBar>

namespace zeko::ui {

RolagemVertical::RolagemVertical(QWidget* corpo, const char* nome, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QString::fromUtf8(nome));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the tab order walks the fields, not the area
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(corpo);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && widget() && widget()->isAncestorOf(agora)) ensureWidgetVisible(agora);
    });
}

QSize RolagemVertical::sizeHint() const {
    const QSize corpo = widget() ? widget()->sizeHint() : QSize();
    return {corpo.width() + verticalScrollBar()->sizeHint().width(), corpo.height()};
}

QSize RolagemVertical::minimumSizeHint() const {
    const int largura = widget() ? widget()->minimumSizeHint().width() : 0;
    return {largura + verticalScrollBar()->sizeHint().width(), 8 * fontMetrics().height()};
}

} // namespace zeko::ui
