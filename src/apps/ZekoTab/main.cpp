// The registers program. Started by the suite's launcher with its fixed-width
// command line (connection file, company, marker, user), passed as one argument.
#include "platform/sys/System.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Inicio.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("ZekoTab");
    QApplication::setApplicationVersion(ZEKO_VERSION);
    zeko::sys::applyBrazilianLocale();
    const QString linha = app.arguments().mid(1).join(' ');
    if (zeko::shell::Main(zeko::shell::ModuloTab, linha, zeko::sys::programFolder()) == zeko::shell::Desfecho::Fim)
        return 1;
    return app.exec();
}
