#pragma once
// The splash shown while the stand-alone login loads: no caption, half the
// screen wide and a third high, centred, with the maker's and the product's
// lines at its right.
#include <QWidget>

namespace zeko::shell {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace zeko::shell
