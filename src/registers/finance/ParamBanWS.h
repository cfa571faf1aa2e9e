#pragma once
// The texts of a bank's web-service account as stored: each required, 100
// characters at most (a longer one is refused, never cut), the address an
// absolute http or https URL with a host. Identification, person and address
// lose their apostrophes; the access key and token are secrets kept exactly as
// typed.
#include <QString>
#include <optional>

namespace zeko::registers {

enum class CampoWS {
    IdConta,
    Responsavel,
    UrlApi,
    ApiKey,
    Token
};

inline constexpr int LarguraTextoWS = 100;

// The field's refusal message.
QString MensagemCampoWS(CampoWS campo);
// The text as stored (blank-padded to 100), or no value when it is refused.
std::optional<QString> TextoWS(CampoWS campo, const QString& digitado);

} // namespace zeko::registers
