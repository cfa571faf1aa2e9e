#pragma once
// Users' passwords: 8 characters of upper-case letters and digits, at least
// one of each, stored scrambled in GRLAMATR.AMATR_SENHA (8 characters, a form
// the suite's other modules read as well) with the date of the last change in
// AMATR_RENOVA ("YYYYMMDD"; "00000000" forces a change at the next login). A
// password expires 3 months after its last change.
//
// The scrambler adds the key's letter to each password symbol, over a 36-symbol
// alphabet (a Vigenère square). The key is a setting of zeko.conf:
//   [Senhas]
//   Chave=KOLVIDRS
// (8 letters A-Z; every program and module of one database must use the same).
// With the server kind "XXXXXX" the first symbol must be a letter and is
// scrambled over the 26 letters.
#include "common/Avisos.h"

#include <QDate>
#include <QString>

namespace zeko::shell {

inline const QString AlfabetoSenha = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
inline const QString AlfabetoLetras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
inline const QString ChaveSenhaPadrao = QStringLiteral("KOLVIDRS");
inline const QString ServidorPrimeiraLetra = QStringLiteral("XXXXXX");

// The key of zeko.conf in the program folder (default KOLVIDRS); a key that is
// not 8 letters A-Z raises error 5, since it would scramble to blanks.
QString ChaveSenha();

// Mode "1" scrambles, any other mode unscrambles; always 8 characters. Uses
// the configured key and the session's server kind.
QString EmbaralhaSenha(const QString& texto, const QString& modo);
// The same with the key and the first-letter rule given.
QString EmbaralhaSenha(const QString& texto, bool embaralha, const QString& chave, bool primeiraLetra);

// The warning when the characters are refused (an empty password, or a character
// outside the alphabet up to the last non-blank one); empty when they pass.
Avisos VerificaCaracteresSenha(const QString& texto);

// The rule a new password (already upper-cased) breaks first among length,
// letter, digit and first letter; empty when none.
QString RegraSenhaRecusada(const QString& nova, bool primeiraLetra);

// Whether a password last changed on renova ("YYYYMMDD") has expired on hoje;
// "00000000" always has. A text that is no date raises error 13.
bool SenhaExpirada(const QString& renova, const QDate& hoje);

// A random valid password (at least one letter and one digit), for a new user.
QString GeraSenhaInicial();

// True when the session's server kind asks for a letter in the first position.
bool ExigePrimeiraLetra();

} // namespace zeko::shell
