#pragma once
// The hand-back string to the suite's launcher: fixed-width fields without
// separators, in this order: connect string 60, connection file 15, company 2
// (zero-padded), user 15, server kind 15, decimal separator as stored, launcher
// marker 8. The launcher cuts the fields by position, so a value longer than
// its field is refused rather than cut into a different connect string or file.
#include <QString>
#include <optional>

namespace zeko {
struct Sessao;
}

namespace zeko::shell {

struct CampoLongo {
    QString campo;
    int largura;
};

// The string, or the first field that does not fit (trailing blanks do not count).
std::optional<QString> MontaParametroRetorno(const Sessao& s, CampoLongo* longo = nullptr);

// The message shown for a field that does not fit.
QString MensagemCampoLongo(const CampoLongo& c);

} // namespace zeko::shell
