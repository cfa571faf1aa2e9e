#include "accounting/queries/TextosLidos.h"

#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "platform/db/DataIso.h"
#include "platform/db/Value.h"
#include "platform/money/DigitosDecimais.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    const std::optional<Money> m = DigitosDecimais(t.sliced(i, n - i), negativo, u'.');
    if (!m) return false;
    valor = *m;
    return true;
}

// The form a statement gives most amounts in ("-1234.5", "100.0", "7"): at most
// fourteen whole digits and four decimals, nothing around them; its units
// straight from the bytes. False for any other text.
bool decimalCurto(QByteArrayView t, Money& valor) {
    const char* p = t.data();
    const char* const fim = p + t.size();
    const bool negativo = p != fim && *p == '-';
    if (negativo) ++p;
    const char* const inteiros = p;
    // The width is checked before a digit goes in: a 19th digit would overflow.
    int64_t u = 0;
    while (p != fim && *p >= '0' && *p <= '9' && p - inteiros < 14) u = u * 10 + (*p++ - '0');
    if (p != fim && *p >= '0' && *p <= '9') return false;
    if (p == inteiros) return false;
    int casas = 0;
    if (p != fim) {
        if (*p++ != '.') return false;
        for (; p != fim && casas < 4 && *p >= '0' && *p <= '9'; ++p, ++casas) u = u * 10 + (*p - '0');
        if (p != fim || casas == 0) return false;
    }
    for (; casas < 4; ++casas) u *= 10;
    valor = Money::fromUnits(negativo ? -u : u);
    return true;
}

} // namespace

Money ValorLido(QByteArrayView texto) {
    if (texto.isEmpty()) return Money();
    Money m;
    if (decimalCurto(texto, m) || decimalSimples(texto, m)) return m;
    // A REAL the database wrote with an exponent: read as the double it is and
    // taken to its decimal, as a value read through the driver is.
    const std::string s(texto.data(), size_t(texto.size()));
    char* fim = nullptr;
    const double d = std::strtod(s.c_str(), &fim);
    if (fim != s.c_str() && *fim == '\0') return db::Value(QVariant(d)).toMoney();
    return db::Value(QVariant(QString::fromUtf8(texto))).toMoney();
}

std::optional<Money> ValorDoReal(double valor) {
    // The database writes a REAL to fifteen digits; a decimal of fifteen digits
    // or fewer, once made a double, comes back whole at fifteen digits. Its units
    // are that decimal exactly when they give back the same double.
    if (!(std::fabs(valor) < 1e11)) return std::nullopt;
    const int64_t unidades = std::llround(valor * double(Money::Scale));
    if (std::abs(unidades) >= 1000000000000000LL || double(unidades) / double(Money::Scale) != valor)
        return std::nullopt;
    return Money::fromUnits(unidades);
}

QDate DataLida(QByteArrayView t) {
    if (t.isEmpty()) return {};
    if (t.size() == 10 || (t.size() > 10 && t[10] == ' '))
        if (const QDate d = db::DataIso(t); d.isValid()) return d;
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

bool MascaraConta::simples(QByteArrayView conta) const { return ascii_ && soAscii(conta); }

QString MascaraConta::formata(QByteArrayView conta) const {
    if (!simples(conta)) return FormataContaMascara(QString::fromUtf8(conta));
    char buf[96];
    std::string longa;
    char* r = buf;
    if (const qsizetype n = maximo(mascara_.size(), conta); n > qsizetype(sizeof buf)) {
        longa.resize(size_t(n));
        r = longa.data();
    }
    return QString::fromLatin1(r, poe(conta, r));
}

void MascaraConta::acrescenta(QByteArrayView conta, QByteArray& destino) const {
    if (!simples(conta)) {
        destino += FormataContaMascara(QString::fromUtf8(conta)).toUtf8();
        return;
    }
    const qsizetype inicio = destino.size();
    destino.resize(inicio + maximo(mascara_.size(), conta));
    destino.resize(inicio + poe(conta, destino.data() + inicio));
}

qsizetype MascaraConta::poe(QByteArrayView conta, char* r) const {
    // The code's length without its blanks either side; its characters are
    // taken from the start of the text as it stands, as the shared routine does.
    qsizetype i = 0, n = conta.size();
    while (i < n && espaco(conta[i])) ++i;
    while (n > i && espaco(conta[n - 1])) --n;
    const qsizetype tamanho = n - i;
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
    return k;
}

} // namespace zeko::accounting
