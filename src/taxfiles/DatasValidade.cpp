#include "taxfiles/DatasValidade.h"

#include "common/ui/Cadastro.h"

#include <QLineEdit>

namespace zeko::taxfiles {
namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

std::optional<QDate> DataDoCampo(const QLineEdit* campo) {
    if (ui::DigitosCampo(campo).isEmpty()) return std::nullopt;
    return ui::LeDataDigitada(ui::DigitosCampo(campo));
}

RecusaData ConfereDataInicial(QLineEdit* inicial) {
    if (const auto d = DataDoCampo(inicial)) {
        if (!d->isValid()) return {u("Data inválida. Verifique e corrija."), inicial};
        inicial->setText(ui::DataDigitos(*d));
    }
    return {};
}

RecusaData ConfereDataFinal(QLineEdit* inicial, QLineEdit* final) {
    if (const auto d = DataDoCampo(final)) {
        if (!d->isValid()) return {u("Data inválida. Verifique e corrija."), final};
        final->setText(ui::DataDigitos(*d));
        if (*d > ui::HojeServidor()) return {u("Data não pode ser a futuro. Verifique e corrija."), final};
        if (const auto i = DataDoCampo(inicial)) {
            if (const RecusaData r = ConfereDataInicial(inicial); r.campo) return r;
            if (*i > *d) return {u("Data de Validade inicial não pode ser maior a final. Verifique e corrija."), final};
        }
    }
    return {};
}

} // namespace zeko::taxfiles
