#include "accounting/queries/FormatoConsulta.h"

#include "common/Textos.h"

#include <QLocale>

namespace zeko::accounting {

QString FormataValor(Money valor) {
    // Written from the units in one buffer: a page of the journal or the ledger
    // formats a few amounts a row.
    const int64_t unidades = valor.rounded(2).units();
    const bool negativo = unidades < 0;
    // The magnitude as unsigned: the most negative units have no positive int64.
    uint64_t u = negativo ? uint64_t(0) - uint64_t(unidades) : uint64_t(unidades);
    const uint64_t centavos = (u % uint64_t(Money::Scale)) / 100;
    uint64_t inteiro = u / uint64_t(Money::Scale);
    char buf[40];
    char* fim = buf + sizeof buf;
    char* p = fim;
    *--p = char('0' + centavos % 10);
    *--p = char('0' + centavos / 10);
    *--p = ',';
    int digitos = 0;
    do {
        if (digitos > 0 && digitos % 3 == 0) *--p = '.';
        *--p = char('0' + inteiro % 10);
        inteiro /= 10;
        ++digitos;
    } while (inteiro > 0);
    if (negativo) *--p = '-';
    return QString::fromLatin1(p, fim - p);
}

QString FormataQuantidade(qint64 n) { return Money::fromInteger(n).toBr(0, true); }

QString FormataData(const QDate& data) {
    if (!data.isValid()) return QString();
    int a, m, d;
    data.getDate(&a, &m, &d);
    // Years of four digits written directly; others as the format writes them.
    if (a < 1000 || a > 9999) return data.toString("dd/MM/yyyy");
    const char t[10] = {char('0' + d / 10), char('0' + d % 10), '/',
                        char('0' + m / 10), char('0' + m % 10), '/',
                        char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10)};
    return QString::fromLatin1(t, 10);
}

QString MesAno(const QDate& data) { return NomeMes(data) + "/" + data.toString("yyyy"); }

} // namespace zeko::accounting
