#include "support/DialogoDigitado.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace zeko::test {

Digitado DigitaNoDialogo(const QString& nome, const std::function<QString()>& abre) {
    Digitado d;
    QTimer relogio;
    int passo = 0;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        if (passo++ == 0) {
            // Typed into the name field: once the field has the focus, a
            // selectFile() no longer writes it.
            auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit");
            if (!campo) return dialogo->reject();
            campo->setText(nome);
            QMetaObject::invokeMethod(dialogo, "accept");
            d.aindaAberto = dialogo->isVisible();
        } else {
            dialogo->reject();
        }
    });
    relogio.start(20);
    d.escolhido = abre();
    relogio.stop();
    return d;
}

} // namespace zeko::test
