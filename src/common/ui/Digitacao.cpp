#include "common/ui/Digitacao.h"

#include "common/ui/FormBase.h"

#include <QWidget>

namespace zeko::ui {
namespace {
const char* const Propriedade = "zekoDigitado";
}

bool TemDigitacao(const QWidget* janela) {
    if (!janela) return false;
    if (janela->property(Propriedade).toBool()) return true;
    for (const FormBase* f : janela->findChildren<FormBase*>())
        if (f->property(Propriedade).toBool()) return true;
    return false;
}

void EsqueceDigitacao(QWidget* janela) {
    if (janela) janela->setProperty(Propriedade, false);
}

void MarcaDigitacao(QWidget* janela) {
    if (janela) janela->setProperty(Propriedade, true);
}

} // namespace zeko::ui
