/*
 * Checks the typed texts of a web-service account, prepares them for storage, and gives the
 * message for each refused field.
 */
#include "registers/finance/ParamBanWS.h"

#include "common/Textos.h"

#include <QUrl>

namespace zeko::registers {

QString MensagemCampoWS(CampoWS campo) {
    switch (campo) {
    case CampoWS::IdConta: return QString::fromUtf8("Código inválido. Corrija e tente novamente.");
    case CampoWS::Responsavel: return QString::fromUtf8("Nome inválido. Corrija e tente novamente.");
    case CampoWS::UrlApi: return QString::fromUtf8("Url inválida. Corrija e tente novamente.");
    case CampoWS::ApiKey: return QString::fromUtf8("Chave inválida. Corrija e tente novamente.");
    case CampoWS::Token: return QString::fromUtf8("Token inválido. Corrija e tente novamente.");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<QString> TextoWS(CampoWS campo, const QString& digitado) {
    if (digitado.trimmed().isEmpty()) return std::nullopt;
    const bool segredo = campo == CampoWS::ApiKey || campo == CampoWS::Token;
    const QString t = segredo ? digitado : SemAspas(digitado);
    // The length is measured after the apostrophes are removed and counts outer blanks, so exactly
    // 100 characters still pass.
    if (t.size() > LarguraTextoWS) return std::nullopt;
    if (campo == CampoWS::UrlApi) {
        // StrictMode refuses a malformed address instead of repairing it. Trimming serves the
        // check alone; `t` itself is what gets padded and returned.
        const QUrl url(t.trimmed(), QUrl::StrictMode);
        const QString esquema = url.scheme().toLower();
        if (!url.isValid() || url.isRelative() || (esquema != "http" && esquema != "https") || url.host().isEmpty())
            return std::nullopt;
    }
    return t.leftJustified(LarguraTextoWS);
}

} // namespace zeko::registers
