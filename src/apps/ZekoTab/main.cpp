// The registers program.
#include "platform/sys/System.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("ZekoTab");
    QApplication::setApplicationVersion(ZEKO_VERSION);
    zeko::sys::applyBrazilianLocale();
    QMainWindow main;
    main.setObjectName("mdiMain");
    main.setWindowTitle("ZekoTab - Tabelas");
    main.setCentralWidget(new QMdiArea(&main));
    main.resize(1024, 768);
    main.show();
    return app.exec();
}
