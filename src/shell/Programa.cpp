#include "shell/Programa.h"

#include "common/Sessao.h"
#include "common/ui/Aplicacao.h"
#include "platform/sys/System.h"
#include "shell/Inicio.h"

#include <QApplication>

namespace zeko::shell {

int ExecutaPrograma(int argc, char** argv, const QString& nome, const QString& modulo,
                    const std::function<void(QString&)>& prepara) {
    sys::fixLocalTimeZone();
    ui::Aplicacao app(argc, argv);
    QApplication::setApplicationName(nome);
    QApplication::setApplicationVersion(ZEKO_VERSION);
    sys::applyBrazilianLocale();
    sys::installQtTranslations();
    QString pasta = sys::programFolder();
    if (prepara) prepara(pasta);
    // The session lives in a static; its database goes before the application,
    // whichever way the program ends.
    struct FechaBanco {
        ~FechaBanco() { sessao().reset(); }
    } fecha;
    const QString linha = app.arguments().mid(1).join(' ');
    if (Main(modulo, linha, pasta) == Desfecho::Fim) return 1;
    return app.exec();
}

} // namespace zeko::shell
