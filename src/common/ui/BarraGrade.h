#pragma once
// A result grid's scroll bar that keeps its picture. The style draws the bar's
// long edges a pixel at a time, and the toolkit hands fills of that many pieces
// to its worker threads: waking them cost more than the drawing, about a
// millisecond for a grid's horizontal bar, and more on a busy machine. The
// picture is drawn again as it was while the bar looks the same (size, range,
// position, state, colours, style), and the pictures are kept for the whole
// program: a picker opened again finds its bars drawn. Only a picture that
// covers every pixel is kept, so what shows is exactly what the style draws,
// whatever lies under the bar; under the mouse, pressed, at a fractional scale,
// with a palette of patterns or in a style whose bars fade, the bar is drawn as
// usual.
#include <QScrollBar>

namespace zeko::ui {

class BarraGrade : public QScrollBar {
public:
    explicit BarraGrade(Qt::Orientation orientacao, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool pressionada_ = false; // a press on the bar, until its release
};

} // namespace zeko::ui
