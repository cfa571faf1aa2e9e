// cenario: runs scenario files against the program's windows.
//   cenario arquivo.cen [...]   runs each on a fresh embedded database
//   cenario --lista             prints the name of every registered window
#include "apps/cenario/runner/ScenarioRunner.h"
#include "common/ui/Aplicacao.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    zeko::sys::fixLocalTimeZone();
    zeko::ui::Aplicacao app(argc, argv);
    QApplication::setApplicationName("ZekoCtb");
    zeko::sys::applyBrazilianLocale();
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << "uso: cenario arquivo.cen [...] | cenario --lista\n";
        return 2;
    }
    if (args.first() == "--lista") {
        for (const QString& n : zeko::ui::FormRegistry::names()) out << n << "\n";
        return 0;
    }
    int failed = 0;
    for (const QString& file : args) {
        const zeko::cenario::Result r = zeko::cenario::runScenarioFile(file);
        if (r.ok) {
            out << "ok   " << file << "\n";
        } else {
            ++failed;
            err << "FALHA " << file << ":" << r.line << ": " << r.message << "\n";
        }
    }
    out.flush();
    return failed == 0 ? 0 : 1;
}
