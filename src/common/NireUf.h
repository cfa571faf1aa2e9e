#pragma once
// The NIRE of a company and its state: the registry's number begins with the
// IBGE code of the state of the commercial registry that gave it, so an NIRE
// typed short (zero-padded to 11 digits) or from another state is no NIRE of
// the company's.
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko {

// The IBGE code (two digits) of the company's state: the state register's
// code, else the first two digits of its city's code; empty when neither is
// known. Throws on a read failure.
QString CodigoUfEmpresa(db::Database& banco, const QString& empresa);

// An NIRE, zero-padded to 11 digits, that is not all zeros (no NIRE) and does
// not begin with `codigoUf`. Nothing is refused when the state's code is unknown.
bool NireForaDaUf(const QString& nire, const QString& codigoUf);

// The field's refusal: "NIRE inválido, ... (35) ..."
QString TextoNireForaDaUf(const QString& codigoUf);

} // namespace zeko
