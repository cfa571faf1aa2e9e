#pragma once
// The check of a state registration (inscrição estadual) by its state's rule:
// length, fixed prefix or range, and check digits, for every form a state still
// issues or that stored rows may hold. "ISENTO" (exempt) is valid everywhere.
#include <QString>

namespace zeko {

enum ResultadoInscricao {
    InscricaoValida = 0,
    InscricaoInvalida = 1,
    InscricaoUfDesconhecida = 2, // the state has no rule: a failure, not a verdict
};

// 0 valid, 1 invalid, 2 an unknown state. The registration is its digits (the
// punctuation of a typed registration is dropped here too), "ISENTO", or for SP
// the rural producer's "P" followed by its twelve digits.
int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf);

// The characters of the text that are digits 0 to 9, in their order.
QString ExtraiDigitos(const QString& texto);

// What a typed registration is checked as: its digits, or the trimmed text when
// it has none ("ISENTO"); a SP registration starting with "P" stays whole, since
// its digits alone make another, wrong number.
QString InscricaoParaConsulta(const QString& digitada, const QString& uf);

} // namespace zeko
