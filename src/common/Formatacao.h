#pragma once
// How codes are shown: accounting codes through the company's account mask, the
// tax ids of persons (CPF, 11 digits) and companies (CNPJ, a 15-character field
// whose first character is not part of the number), an address line; the check
// digits of CPF and CNPJ; and whether a user may work with a party type.
#include "common/Avisos.h"

#include <QString>

namespace zeko {

// The code laid into EmpresaMascaraConta ("9" takes a code character, anything
// else is a separator), blank-padded to at least 15. Characters the mask has no
// "9" for follow unformatted: without a mask the code shows as stored.
QString FormataContaMascara(const QString& conta);
QString FormataCPF(const QString& cpf);            // 999.999.999-99
QString FormataCNPJ(const QString& cnpj);          // 99.999.999/9999-99
QString FormataCNPJSemPontos(const QString& cnpj); // 99999999/9999-99
// Street (40), number (5), complement (10), district (30) as one line.
QString FormataEndereco(const QString& endereco);

// Check digits; a character that is not a digit where a digit is read raises a
// conversion error (13). The twelve base characters of a CNPJ may also be letters
// (the alphanumeric CNPJ, read as capitals); its two check digits are digits.
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);

// A CNPJ or CPF field as typed: its digits and letters (made capital, as an
// alphanumeric CNPJ has them), zero-padded on the left to `largura`; a longer
// text stays whole, so that its check refuses it and nothing is cut.
QString DocumentoDigitado(const QString& texto, int largura);
// A CNPJ of 14 places (as stored, without the leading character of the
// 15-character field) with valid check digits; fourteen zeros pass. Another
// length or a character no CNPJ holds fails.
bool CnpjConfere(const QString& cnpj);

// True when the user's GRLAMATR column for the party type (C, F, R, T, O) holds
// "1". A database failure (an unknown type included) answers false with the
// failure for the window to show.
ComAvisos<bool> PermiteTipoEmpresa(const QString& matricula, const QString& tipo);

} // namespace zeko
