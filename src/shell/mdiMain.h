#pragma once
// The program's main window: holds every other window. This plain form
// registers the station at each activation and removes it when it closes; the
// menus of each program come with their own main windows.
#include <QMainWindow>

namespace zeko::shell {

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(const QString& modulo, QWidget* parent = nullptr);
    const QString& modulo() const { return modulo_; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void registra();

    QString modulo_;
    bool encerrando_ = false;
};

} // namespace zeko::shell
