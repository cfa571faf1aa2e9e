#include "registers/documents/PastaParametro.h"

#include "common/Barras.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Textos.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>

namespace zeko::registers {
namespace {

QString comoGuardada(const QString& pasta) {
    QString guardada = pasta;
    if (ServidorDobraBarras()) DobraBarras(guardada);
    return guardada;
}

} // namespace

QString PastaParaGravar(const QLineEdit* campo) {
    return comoGuardada(SemAspas(campo->text()).trimmed()).leftJustified(LarguraPastaParametro);
}

bool VerificaPastaParametro(QLineEdit* campo) {
    const QString pasta = SemAspas(campo->text()).trimmed();
    if (pasta.isEmpty() || !ExisteCaminho(pasta)) {
        ui::msgBox(u("Diretório inválido"));
        campo->setFocus();
        return false;
    }
    if (ContaCaracteres(comoGuardada(pasta)) > LarguraPastaParametro) {
        ui::msgBox(u("Diretório excede 80 caracteres. Verifique e corrija."));
        campo->setFocus();
        return false;
    }
    return true;
}

} // namespace zeko::registers
