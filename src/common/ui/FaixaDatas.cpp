/*
 * Wires and checks a pair of date fields, reading the dates from their text at each call instead
 * of storing them.
 */
#include "common/ui/FaixaDatas.h"

#include "common/Conversoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"

#include <QLineEdit>

namespace zeko::ui {

void FaixaDatas::liga(FormBase* janela) const {
    for (QLineEdit* campo : {inicial_, final_}) {
        janela->aoF2(campo, [campo] { EscolheData(campo); });
        ExpandeDataAoSair(campo);
    }
}

QDate FaixaDatas::le(const QLineEdit* campo) {
    const QString d = DigitosCampo(campo);
    // Any other length gives a null date, so a half-typed 0503 is refused as wrongly formatted.
    return d.size() == 6 || d.size() == 8 ? LeDataDigitada(d) : QDate();
}

bool FaixaDatas::confere(QLineEdit* campo) {
    if (DigitosCampo(campo).isEmpty())
        return Aviso(QString::fromUtf8("Data inválida, não pode estar em branco"), campo);
    const QDate d = le(campo);
    if (!d.isValid()) return Aviso(QString::fromUtf8("Data inválida, formato incorreto"), campo);
    campo->setText(DataDigitos(d));
    return true;
}

bool FaixaDatas::confereInicial() const { return confere(inicial_); }

bool FaixaDatas::confereFinal() const {
    // Both fields must pass before they are compared, and passing rewrites their text. The end
    // goes first, so its message is the one shown when both are wrong.
    if (!confere(final_) || !confere(inicial_)) return false;
    if (fim() < inicio())
        return Aviso(QString::fromUtf8("Data final deve ser maior ou igual a data inicial"), final_);
    return true;
}

} // namespace zeko::ui
