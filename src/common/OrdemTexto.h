#pragma once
// Texts of a range (ids, names, codes with letters) in the order a reader of
// Portuguese files them: a letter with its base letter, whatever its accent or
// case ("ÉRICA" between "EDUARDO" and "FABIO", "zé" with Z), the signs the code
// table puts after Z with those before the digits, trailing blanks ignored.
// Every range over text compares through here, in C++ and in statements, and
// every listing of text is ordered by it; account, batch and company codes
// (digits, or letters the tables fix) compare as they are, by choice.
// A final of Z's alone is the end of the order, so the default range (empty
// to "ZZZZZZZZZZZZZZZ") reaches every row; a character outside the table (another
// script, a symbol such as the euro's) files after Z.
#include "platform/db/Value.h"

#include <QString>

namespace zeko {

// The text as the ranges compare it: each character through one table of
// letters and signs, trailing blanks dropped; two texts compare as their
// keys' characters, one by one.
QString ChaveOrdem(const QString& texto);
// <0, 0 or >0 as `a` files before, with or after `b`.
int ComparaOrdem(const QString& a, const QString& b);
// Whether a range's final is the end of the order: Z's alone ("ZZ...", the
// windows' default), which every text at or after it falls before, whatever
// its characters.
bool AteOFim(const QString& final);
// Whether the text falls within the range, both ends included; an empty
// initial and a final of Z's alone take in every text.
bool NaFaixa(const QString& texto, const QString& inicial, const QString& final);
// Whether a window's range is in order: the initial files at or before the
// final, or the final is the end of the order (which takes every text).
bool FaixaEmOrdem(const QString& inicial, const QString& final);
// A strict order for listings: by the key, then the text itself (two ids that
// differ only in case stay apart, always in the same order).
bool AntesNaOrdem(const QString& a, const QString& b);

// The condition "`expressao` within the range" for a statement, compared as
// here: the key's table and the range's keys appended to `valores` as bound
// values, in the order they appear. Two calls in one expression append in no
// defined order: each range its own statement. The whole order (an empty
// initial, a final of Z's) asks only for a text: every row but a NULL's.
QString FaixaSql(const QString& expressao, const QString& inicial, const QString& final, db::Params& valores);

// What a statement's ORDER BY names to list `expressao` as `AntesNaOrdem`
// does, on either database: the key (its table appended to `valores`), then
// the text by its characters. Not for a SELECT DISTINCT or a UNION, whose
// order may name only the columns listed: sort those in the program.
QString OrdemSql(const QString& expressao, db::Params& valores);

// The table of the key: the character at each place of `de` becomes the one at
// the same place of `para`; any other stays as it is.
const QString& OrdemDe();
const QString& OrdemPara();

} // namespace zeko
