#include "accounting/queries/TextosLidos.h"

#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "platform/db/Value.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace zeko::accounting {
namespace {

bool espaco(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool soAscii(QByteArrayView t) {
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The plain decimal form ("-1234.5678", at most one mark, digits on either side):
// the units rounded half away at the fifth decimal as Money::parse does; false
// for any other form.
bool decimalSimples(QByteArrayView t, Money& valor) {
    qsizetype i = 0, n = t.size();
    while (i < n && espaco(t[i])) ++i;
    while (n > i && espaco(t[n - 1])) --n;
    bool negativo = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    __int128 inteiro = 0;
    int64_t fracao = 0;
    int casas = 0, arredonda = -1;
    bool digito = false, marca = false;
    for (; i < n; ++i) {
        const char c = t[i];
        if (c == '.') {
            if (marca) return false;
            marca = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digito = true;
        const int d = c - '0';
        if (!marca) {
            inteiro = inteiro * 10 + d;
            if (inteiro > __int128(std::numeric_limits<int64_t>::max())) throw MoneyError("valor fora do limite");
        } else if (casas < 4) {
            fracao = fracao * 10 + d;
            ++casas;
        } else if (arredonda < 0) {
            arredonda = d;
        }
    }
    if (!digito) return false;
    for (; casas < 4; ++casas) fracao *= 10;
    __int128 u = inteiro * Money::Scale + fracao;
    if (arredonda >= 5) u += 1;
    if (negativo) u = -u;
    if (u > std::numeric_limits<int64_t>::max() || u < std::numeric_limits<int64_t>::min())
        throw MoneyError("valor fora do limite");
    valor = Money::fromUnits(int64_t(u));
    return true;
}

} // namespace

Money ValorLido(QByteArrayView texto) {
    if (texto.isEmpty()) return Money();
    Money m;
    if (decimalSimples(texto, m)) return m;
    // A REAL the database wrote with an exponent: read as the double it is and
    // taken to its decimal, as a value read through the driver is.
    const std::string s(texto.data(), size_t(texto.size()));
    char* fim = nullptr;
    const double d = std::strtod(s.c_str(), &fim);
    if (fim != s.c_str() && *fim == '\0') return db::Value(QVariant(d)).toMoney();
    return db::Value(QVariant(QString::fromUtf8(texto))).toMoney();
}

QDate DataLida(QByteArrayView t) {
    if (t.isEmpty()) return {};
    if ((t.size() == 10 || (t.size() > 10 && t[10] == ' ')) && t[4] == '-' && t[7] == '-') {
        int v[3] = {0, 0, 0};
        const int inicio[3] = {0, 5, 8}, tamanho[3] = {4, 2, 2};
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k)
            for (int i = inicio[k]; i < inicio[k] + tamanho[k]; ++i) {
                if (t[i] < '0' || t[i] > '9') {
                    ok = false;
                    break;
                }
                v[k] = v[k] * 10 + (t[i] - '0');
            }
        if (ok && v[0] >= 1) {
            const QDate d(v[0], v[1], v[2]);
            if (d.isValid()) return d;
        }
    }
    return db::Value(QVariant(QString::fromUtf8(t))).toDate();
}

qint64 InteiroLido(QByteArrayView t) {
    if (!t.isEmpty() && t.size() <= 18) {
        qint64 n = 0;
        qsizetype i = t[0] == '-' ? 1 : 0;
        bool ok = i < t.size();
        for (qsizetype j = i; j < t.size() && ok; ++j) {
            ok = t[j] >= '0' && t[j] <= '9';
            n = n * 10 + (t[j] - '0');
        }
        if (ok) return i ? -n : n;
    }
    const QByteArray texto = t.toByteArray().trimmed();
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? n : qint64(texto.toDouble());
}

QString SemBrancosLido(QByteArrayView t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return QString::fromUtf8(t.first(n));
}

char SinalLido(QByteArrayView s) {
    qsizetype i = 0, n = s.size();
    while (i < n && espaco(s[i])) ++i;
    while (n > i && espaco(s[n - 1])) --n;
    return n - i == 1 && (s[i] == 'D' || s[i] == 'C') ? s[i] : char(0);
}

MascaraConta::MascaraConta() {
    const QString m = sessao().EmpresaMascaraConta.trimmed();
    ascii_ = true;
    for (QChar c : m)
        if (c.unicode() >= 0x80) ascii_ = false;
    mascara_ = ascii_ ? m.toLatin1() : QByteArray();
}

QString MascaraConta::formata(QByteArrayView conta) const {
    if (!ascii_ || !soAscii(conta)) return FormataContaMascara(QString::fromUtf8(conta));
    // The code's length without its blanks either side; its characters are
    // taken from the start of the text as it stands, as the shared routine does.
    qsizetype i = 0, n = conta.size();
    while (i < n && espaco(conta[i])) ++i;
    while (n > i && espaco(conta[n - 1])) --n;
    const qsizetype tamanho = n - i;
    char buf[96];
    std::string longa;
    const qsizetype maximo = mascara_.size() + conta.size() + 15;
    char* r = buf;
    if (maximo > qsizetype(sizeof buf)) {
        longa.resize(size_t(maximo));
        r = longa.data();
    }
    qsizetype k = 0, p = 0;
    for (char m : mascara_) {
        const bool temCodigo = p < tamanho;
        if (m == '9') {
            r[k++] = temCodigo ? conta[p] : ' ';
            ++p;
        } else {
            r[k++] = temCodigo ? m : ' ';
        }
    }
    for (; p < tamanho; ++p) r[k++] = conta[p];
    while (k < 15) r[k++] = ' ';
    return QString::fromLatin1(r, k);
}

} // namespace zeko::accounting
