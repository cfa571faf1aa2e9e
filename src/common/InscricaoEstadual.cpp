/*
 * Checks a state registration number against the check-digit rule of its state.
 * ConsisteInscricaoEstadual strips the text, settles unknown states, the exempt word and the SP
 * rural form itself, and passes the rest to confere, which picks the state's rule. The rules add
 * digits times weights through soma and turn the sum into the expected digit by a modulus. They
 * convert characters without looking at them, so only digits may reach them, and the length is
 * tested before a position is read.
 */
#include "common/InscricaoEstadual.h"

#include <QStringList>
#include <initializer_list>

namespace zeko {
namespace {

using Pesos = std::initializer_list<int>;

int dig(const QString& d, int i) { return d[i].unicode() - '0'; }

// The weighted sum of the digits from position `inicio` (0-based).
int soma(const QString& d, const Pesos& pesos, int inicio = 0) {
    // The number of weights decides how many digits are read, so `inicio` plus that number may not
    // exceed the text's size.
    int s = 0, i = inicio;
    for (int p : pesos) s += dig(d, i++) * p;
    return s;
}

// Modulus 11: a remainder of 0 or 1 gives 0, else 11 minus it.
int modulo11(int s) {
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}
// 11 minus the remainder; 10 and 11 give 0.
int onzeMenos(int s) {
    // Gives the same digit as modulo11: 11 and 10 come up at just the remainders 0 and 1.
    const int d = 11 - s % 11;
    return d >= 10 ? 0 : d;
}
// 11 minus the remainder; 10 and 11 give 0 and 1.
int onzeMenosDezena(int s) {
    // Differs from onzeMenos at remainder 0 alone: a sum of 22 gives 11 and so 1, where onzeMenos
    // gives 0.
    const int d = 11 - s % 11;
    return d >= 10 ? d - 10 : d;
}
// The remainder of ten times the sum; 10 gives 0.
int dezVezes(int s) {
    // Ten is -1 in modulus 11, so this too agrees with modulo11: for 25, 250 % 11 is 8, as is 11 -
    // 3.
    const int d = s * 10 % 11;
    return d == 10 ? 0 : d;
}

const Pesos P9a2{9, 8, 7, 6, 5, 4, 3, 2};

bool digito(const QString& d, int posicao, int esperado) { return dig(d, posicao) == esperado; }
bool prefixo(const QString& d, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (d.startsWith(QLatin1String(p))) return true;
    return false;
}

// AC and DF: thirteen digits, two check digits.
bool treze(const QString& d, const char* inicio) {
    if (d.size() != 13 || !d.startsWith(QLatin1String(inicio))) return false;
    const int d1 = onzeMenos(soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = onzeMenos(soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + d1 * 2);
    return digito(d, 11, d1) && digito(d, 12, d2);
}

bool nove(const QString& d, int (*regra)(int)) { return d.size() == 9 && digito(d, 8, regra(soma(d, P9a2))); }

bool amapa(const QString& d) {
    if (d.size() != 9 || !d.startsWith("03")) return false;
    const int base = d.left(8).toInt();
    int p = 0, quandoOnze = 0;
    // The leading zero is lost in the number, so the limits have seven digits. The band sets what
    // is added to the sum and what a result of 11 becomes. "030123459" falls in the first: 74 + 5
    // = 79, remainder 2, check digit 9.
    if (base <= 3017000) {
        p = 5;
    } else if (base <= 3019022) {
        p = 9;
        quandoOnze = 1;
    }
    int dv = 11 - (p + soma(d, P9a2)) % 11;
    if (dv == 10) dv = 0;
    if (dv == 11) dv = quandoOnze;
    return digito(d, 8, dv);
}

bool amazonas(const QString& d) {
    if (d.size() != 9) return false;
    const int s = soma(d, P9a2);
    // A sum below 11 is subtracted as it is. Nine zeros thus ask for the digit 11, which no
    // character matches, and are refused; modulo11 would accept them.
    return digito(d, 8, s < 11 ? 11 - s : modulo11(s));
}

// Eight digits: the first picks the modulus; nine: the second. The second check
// digit is computed first and weighs in the first.
bool bahia(const QString& d) {
    const int n = static_cast<int>(d.size());
    if (n != 8 && n != 9) return false;
    const bool modulo10 = QString("0123458").contains(d[n == 8 ? 0 : 1]);
    auto dv = [modulo10](int s) { return modulo10 ? (10 - s % 10) % 10 : modulo11(s); };
    const int k = n - 2; // digits before the check digits
    int s2 = 0, s1 = 0;
    for (int i = 0; i < k; ++i) {
        // For the second check digit the weights fall to 2 at the last base digit; for the first
        // they fall to 3, which leaves 2 for the second check digit. "12345663" uses modulus 10:
        // 77 gives 3, then 98 + 6 = 104 gives 6.
        s2 += dig(d, i) * (k + 1 - i);
        s1 += dig(d, i) * (k + 2 - i);
    }
    const int d2 = dv(s2);
    const int d1 = dv(s1 + d2 * 2);
    return digito(d, k, d1) && digito(d, k + 1, d2);
}

bool goias(const QString& d) {
    if (d.size() != 9 || !prefixo(d, {"10", "11", "15"})) return false;
    const int base = d.left(8).toInt();
    if (base == 11094402) return d[8] == '0' || d[8] == '1';
    const int r = soma(d, P9a2) % 11;
    int dv = 11 - r;
    if (r == 0) dv = 0;
    // Remainder 1 would give 10, which is no digit: it becomes 1 inside this range, ends included,
    // and 0 outside.
    if (r == 1) dv = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return digito(d, 8, dv);
}

bool matoGrosso(const QString& t) {
    if (t.size() > 11) return false;
    // Leading zeros may be left out: "130000019" is read as "00130000019", whose sum 35 leaves 2
    // and so gives 9.
    const QString d = t.rightJustified(11, '0');
    return digito(d, 10, modulo11(soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// The first check digit: a zero after the municipality, weights 1 and 2 in turn,
// the digits of the products added, up to the next ten.
bool minas(const QString& d) {
    if (d.size() != 13) return false;
    const QString b = d.left(3) + "0" + d.mid(3, 8);
    int s = 0;
    for (int i = 0; i < 12; ++i) {
        // A product is at most 18, so adding its tens and units is enough. For "0623079040081" the
        // total is 32, and 8 is missing to the next ten.
        const int p = dig(b, i) * (i % 2 == 0 ? 1 : 2);
        s += p / 10 + p % 10;
    }
    const int d1 = (10 - s % 10) % 10;
    const int d2 = modulo11(soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3}) + d1 * 2);
    return digito(d, 11, d1) && digito(d, 12, d2);
}

bool parana(const QString& d) {
    if (d.size() != 10) return false;
    const int d1 = modulo11(soma(d, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int d2 = modulo11(soma(d, {4, 3, 2, 7, 6, 5, 4, 3}) + d1 * 2);
    return digito(d, 8, d1) && digito(d, 9, d2);
}

// Nine digits (e-Fisco) or the fourteen of the former register.
bool pernambuco(const QString& d) {
    if (d.size() == 9) {
        const int d1 = modulo11(soma(d, {8, 7, 6, 5, 4, 3, 2}));
        const int d2 = modulo11(soma(d, {9, 8, 7, 6, 5, 4, 3}) + d1 * 2);
        return digito(d, 7, d1) && digito(d, 8, d2);
    }
    if (d.size() == 14) return digito(d, 13, onzeMenosDezena(soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
    return false;
}

bool rioGrandeNorte(const QString& d) {
    if (d.size() == 9 && d.startsWith("20")) return digito(d, 8, dezVezes(soma(d, P9a2)));
    if (d.size() == 10 && d.startsWith("20")) return digito(d, 9, dezVezes(soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2})));
    return false;
}

// Nine digits (before 2000: municipality and five digits of the firm, which alone
// are weighed) or fourteen.
bool rondonia(const QString& d) {
    if (d.size() == 9) return digito(d, 8, onzeMenosDezena(soma(d, {6, 5, 4, 3, 2}, 3)));
    if (d.size() == 14) return digito(d, 13, onzeMenosDezena(soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    return false;
}

// The last digit of the remainder, so 10 counts as 0: "11004249" sums to 164, remainder 10, digit
// 0. A change here reaches both saoPaulo and produtorRural.
int spPrimeiro(const QString& d) { return soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; }

bool saoPaulo(const QString& d) {
    if (d.size() != 12) return false;
    return digito(d, 8, spPrimeiro(d)) && digito(d, 11, soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// Rural producer: "P", eight digits, the check digit, three more.
bool produtorRural(const QString& t) {
    const QString d = t.mid(1);
    // Digits are tested here because this form leaves ConsisteInscricaoEstadual before its own
    // digits-only test.
    if (d.size() != 12 || ExtraiDigitos(d) != d) return false;
    return digito(d, 8, spPrimeiro(d));
}

// Eleven digits with the kind of firm in positions 3 and 4, left out of the sum;
// or nine.
bool tocantins(const QString& d) {
    if (d.size() == 9) return digito(d, 8, modulo11(soma(d, P9a2)));
    if (d.size() != 11 || !QStringList{"01", "02", "03", "99"}.contains(d.mid(2, 2))) return false;
    // Dropping the two characters leaves the eight digits P9a2 has weights for: "29010227836" is
    // summed as "29022783", 170, remainder 5, digit 6.
    return digito(d, 10, modulo11(soma(d.left(2) + d.mid(4, 6), P9a2)));
}

bool confere(const QString& d, const QString& uf) {
    if (uf == "AC") return treze(d, "01");
    if (uf == "AL") return d.size() == 9 && d.startsWith("24") && QString("03578").contains(d[2]) &&
                           digito(d, 8, dezVezes(soma(d, P9a2)));
    if (uf == "AP") return amapa(d);
    if (uf == "AM") return amazonas(d);
    if (uf == "BA") return bahia(d);
    if (uf == "CE" || uf == "PB" || uf == "PI" || uf == "SE") return nove(d, onzeMenos);
    if (uf == "DF") return treze(d, "07");
    if (uf == "ES" || uf == "SC") return nove(d, modulo11);
    if (uf == "GO") return goias(d);
    if (uf == "MA") return d.startsWith("12") && nove(d, modulo11);
    if (uf == "MT") return matoGrosso(d);
    if (uf == "MS") return d.startsWith("28") && nove(d, modulo11);
    if (uf == "MG") return minas(d);
    if (uf == "PA") return d.startsWith("15") && nove(d, modulo11);
    if (uf == "PR") return parana(d);
    if (uf == "PE") return pernambuco(d);
    if (uf == "RJ") return d.size() == 8 && digito(d, 7, modulo11(soma(d, {2, 7, 6, 5, 4, 3, 2})));
    if (uf == "RN") return rioGrandeNorte(d);
    if (uf == "RS") return d.size() == 10 && digito(d, 9, onzeMenos(soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (uf == "RO") return rondonia(d);
    if (uf == "RR") return d.size() == 9 && d.startsWith("24") && digito(d, 8, soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
    if (uf == "SP") return saoPaulo(d);
    if (uf == "TO") return tocantins(d);
    return false;
}

// Has to name the same states as confere: for one listed only here every number would be invalid,
// and one handled only there would be reported as unknown.
const QStringList Estados{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

} // namespace

QString ExtraiDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

QString InscricaoParaConsulta(const QString& digitada, const QString& uf) {
    const QString t = digitada.trimmed();
    if (uf.trimmed().toUpper() == "SP" && t.startsWith('P', Qt::CaseInsensitive)) return t;
    const QString d = ExtraiDigitos(t);
    // A text without a digit, such as "ISENTO", comes back trimmed rather than empty.
    return d.isEmpty() ? t : d;
}

int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf) {
    const QString estado = uf.trimmed().toUpper();
    if (!Estados.contains(estado)) return InscricaoUfDesconhecida;
    const QString t = inscricao.trimmed().toUpper();
    if (t == "ISENTO") return InscricaoValida;
    // Punctuation of a typed registration is no part of it.
    QString limpa;
    for (QChar c : t)
        if (c != '.' && c != '-' && c != '/' && c != ' ') limpa += c;
    // Needed for MT: an empty text would be padded to eleven zeros there and pass.
    if (limpa.isEmpty()) return InscricaoInvalida;
    if (estado == "SP" && limpa.startsWith('P')) return produtorRural(limpa) ? InscricaoValida : InscricaoInvalida;
    if (ExtraiDigitos(limpa) != limpa) return InscricaoInvalida;
    return confere(limpa, estado) ? InscricaoValida : InscricaoInvalida;
}

} // namespace zeko
