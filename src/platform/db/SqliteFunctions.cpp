#include "platform/db/SqliteFunctions.h"

#include <cctype>
#include "platform/db/Value.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <string>
#include <sqlite3.h>

namespace zeko::db {
namespace {

QString textArg(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// Oracle format elements the statements use: YYYY YY MM DD HH24 HH MI SS; anything
// else is copied (TO_CHAR) or must match (TO_DATE).
struct Token {
    enum Kind {
        Year4,
        Year2,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        Literal
    } kind;
    QString literal;
};

// Tried in this order, so that the longer element wins ("YYYY" before "YY").
const struct {
    const char* texto;
    Token::Kind kind;
} Elementos[] = {{"YYYY", Token::Year4}, {"YY", Token::Year2}, {"MM", Token::Month}, {"DD", Token::Day}, {"HH24", Token::Hour}, {"HH", Token::Hour}, {"MI", Token::Minute}, {"SS", Token::Second}};

std::vector<Token> tokenize(const QString& fmtIn) {
    const QString fmt = fmtIn.toUpper();
    std::vector<Token> out;
    int i = 0;
    while (i < fmt.size()) {
        const auto* e = std::find_if(std::begin(Elementos), std::end(Elementos), [&](const auto& el) {
            return fmt.mid(i, int(strlen(el.texto))) == QLatin1String(el.texto);
        });
        if (e != std::end(Elementos)) {
            out.push_back({e->kind, {}});
            i += int(strlen(e->texto));
        } else {
            out.push_back({Token::Literal, QString(fmtIn[i])});
            ++i;
        }
    }
    return out;
}

// Reads a stored date: "YYYY-MM-DD[ HH:MM:SS]".
QDateTime storedDate(const QString& s) {
    const QString t = s.trimmed();
    QDateTime dt = QDateTime::fromString(t.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), "yyyy-MM-dd"), QTime(0, 0));
    return dt;
}

QString storedText(const QDateTime& dt) { return dt.toString("yyyy-MM-dd HH:mm:ss"); }

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(argv[0]);
    if (argc < 2) {
        const QDateTime dt = storedDate(text);
        if (!dt.isValid()) {
            sqlite3_result_error(ctx, "ORA-01858: data inválida", -1);
            return;
        }
        resultText(ctx, storedText(dt));
        return;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int pos = 0;
    auto digits = [&](int n, int& out) {
        if (pos + n > text.size()) return false;
        bool ok = false;
        out = text.mid(pos, n).toInt(&ok);
        for (int k = 0; k < n; ++k)
            if (!text[pos + k].isDigit()) ok = false;
        pos += n;
        return ok;
    };
    bool ok = true;
    for (const Token& t : tokenize(textArg(argv[1]))) {
        switch (t.kind) {
        case Token::Year4: ok = digits(4, y); break;
        case Token::Year2:
            ok = digits(2, y);
            y += (y < 90 ? 2000 : 1900);
            break;
        case Token::Month: ok = digits(2, mo); break;
        case Token::Day: ok = digits(2, d); break;
        case Token::Hour: ok = digits(2, h); break;
        case Token::Minute: ok = digits(2, mi); break;
        case Token::Second: ok = digits(2, s); break;
        case Token::Literal:
            ok = pos < text.size() && text[pos] == t.literal[0];
            ++pos;
            break;
        }
        if (!ok) break;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!ok || pos != text.size() || !date.isValid() || !time.isValid()) {
        sqlite3_result_error(ctx, "ORA-01847: data inválida", -1);
        return;
    }
    resultText(ctx, storedText(QDateTime(date, time)));
}

// The parts of a stored date read straight from its text, as storedDate reads
// them, without the time-zone work a QDateTime does per value: the monthly
// groupings call this once per entry line.
struct PartesData {
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};

bool lePartes(const char* s, int n, PartesData& p) {
    while (n > 0 && std::isspace(static_cast<unsigned char>(*s))) ++s, --n;
    while (n > 0 && std::isspace(static_cast<unsigned char>(s[n - 1]))) --n;
    auto numero = [&](int pos, int len, int& out) {
        int v = 0;
        for (int k = pos; k < pos + len; ++k) {
            if (k >= n || !std::isdigit(static_cast<unsigned char>(s[k]))) return false;
            v = v * 10 + (s[k] - '0');
        }
        out = v;
        return true;
    };
    if (n < 10 || s[4] != '-' || s[7] != '-' || !numero(0, 4, p.ano) || !numero(5, 2, p.mes) ||
        !numero(8, 2, p.dia) || !QDate::isValid(p.ano, p.mes, p.dia))
        return false;
    int h = 0, mi = 0, se = 0;
    if (n >= 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':' && numero(11, 2, h) && numero(14, 2, mi) &&
        numero(17, 2, se) && QTime::isValid(h, mi, se)) {
        p.hora = h;
        p.minuto = mi;
        p.segundo = se;
    }
    return true;
}

void apagaTokens(void* p) { delete static_cast<std::vector<Token>*>(p); }

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc < 2 || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        resultText(ctx, textArg(argv[0]));
        return;
    }
    PartesData d;
    if (!lePartes(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]), d)) {
        sqlite3_result_error(ctx, "ORA-01722: data inválida", -1);
        return;
    }
    // The format is the same for every row of a statement: split once.
    auto* tokens = static_cast<std::vector<Token>*>(sqlite3_get_auxdata(ctx, 1));
    if (!tokens) {
        tokens = new std::vector<Token>(tokenize(textArg(argv[1])));
        sqlite3_set_auxdata(ctx, 1, tokens, apagaTokens);
        tokens = static_cast<std::vector<Token>*>(sqlite3_get_auxdata(ctx, 1));
        if (!tokens) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    QByteArray out;
    out.reserve(20);
    auto dois = [&](int v) {
        out += char('0' + v / 10 % 10);
        out += char('0' + v % 10);
    };
    for (const Token& t : *tokens) {
        switch (t.kind) {
        case Token::Year4:
            dois(d.ano / 100);
            dois(d.ano % 100);
            break;
        case Token::Year2: dois(d.ano % 100); break;
        case Token::Month: dois(d.mes); break;
        case Token::Day: dois(d.dia); break;
        case Token::Hour: dois(d.hora); break;
        case Token::Minute: dois(d.minuto); break;
        case Token::Second: dois(d.segundo); break;
        case Token::Literal: out += t.literal.toUtf8(); break;
        }
    }
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void toNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    if (type == SQLITE_FLOAT) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    const QString t = textArg(argv[0]).trimmed();
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        sqlite3_result_int64(ctx, i);
        return;
    }
    const double d = t.toDouble(&ok);
    if (ok) {
        sqlite3_result_double(ctx, d);
        return;
    }
    sqlite3_result_error(ctx, "ORA-01722: número inválido", -1);
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, storedText(QDateTime::currentDateTime()));
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// RPAD(text, n): blanks added up to n characters, or the text cut to them.
void rpad(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = sqlite3_value_int(argv[1]);
    resultText(ctx, n <= 0 ? QString() : textArg(argv[0]).leftJustified(n, ' ', true));
}

// Exact decimal SUM: every value is read as the decimal it stands for and added
// as an integer of 10^-8 units; values with more decimals fall back to long double.
struct SumState {
    __int128 units;
    long double approx;
    bool any;
    bool sawReal;
    bool inexact;
};
constexpr int SumDecimals = 8;

__int128 decimalUnit() {
    __int128 pow = 1;
    for (int i = 0; i < SumDecimals; ++i) pow *= 10;
    return pow;
}

bool addDecimal(SumState& st, const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    bool neg = false;
    if (*p == '-' || *p == '+') {
        neg = *p == '-';
        ++p;
    }
    __int128 whole = 0, frac = 0;
    int fd = 0;
    bool digit = false;
    while (*p >= '0' && *p <= '9') {
        whole = whole * 10 + (*p - '0');
        ++p;
        digit = true;
        if (whole > (__int128(1) << 100)) return false;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            if (fd == SumDecimals) {
                if (*p != '0') return false;
            } else {
                frac = frac * 10 + (*p - '0');
                ++fd;
            }
            ++p;
            digit = true;
        }
    }
    if (*p != '\0' || !digit) return false; // exponent or other text
    while (fd < SumDecimals) {
        frac *= 10;
        ++fd;
    }
    const __int128 v = whole * decimalUnit() + frac;
    st.units += neg ? -v : v;
    return true;
}

// SQLite aligns an aggregate's memory to 8 bytes, the state needs 16: it is
// copied in and out instead of used in place (zeroed memory is the empty state).
void sumAdd(SumState* st, sqlite3_value* value);

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    void* mem = sqlite3_aggregate_context(ctx, int(sizeof(SumState)));
    if (!mem) return;
    SumState st;
    std::memcpy(&st, mem, sizeof st);
    sumAdd(&st, argv[0]);
    std::memcpy(mem, &st, sizeof st);
}

// A row leaving a window frame: its decimal taken off again.
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    void* mem = sqlite3_aggregate_context(ctx, int(sizeof(SumState)));
    if (!mem) return;
    SumState st, saindo{};
    std::memcpy(&st, mem, sizeof st);
    sumAdd(&saindo, argv[0]);
    st.units -= saindo.units;
    st.approx -= saindo.approx;
    st.sawReal = st.sawReal || saindo.sawReal;
    st.inexact = st.inexact || saindo.inexact;
    std::memcpy(mem, &st, sizeof st);
}

void sumAdd(SumState* st, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return;
    st->any = true;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(value);
        st->units += __int128(i) * decimalUnit();
        st->approx += (long double)i;
        return;
    }
    st->sawReal = true;
    const double d = sqlite3_value_double(value);
    st->approx += (long double)d;
    // A stored amount is the double of its decimal (or, summed before, that
    // decimal as text): the decimal is what is added.
    if (type == SQLITE_TEXT) {
        const QByteArray text = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value))).trimmed();
        if (!addDecimal(*st, text.constData())) st->inexact = true;
        return;
    }
    // Most amounts have at most four decimals and are below 10^11: the decimal is
    // then the one whose nearest double this is (fifteen digits give it back), so
    // its units at four decimals are added without printing it.
    if (std::fabs(d) < 1e11) {
        const double escalado = std::nearbyint(d * 10000.0);
        if (escalado / 10000.0 == d) {
            st->units += __int128(sqlite3_int64(escalado)) * (decimalUnit() / 10000);
            return;
        }
    }
    char buf[40];
    snprintf(buf, sizeof buf, "%.15g", d);
    if (strchr(buf, 'e')) {
        if (!addDecimal(*st, decimalText(d).toLatin1().constData())) st->inexact = true;
    } else if (!addDecimal(*st, buf)) {
        st->inexact = true;
    }
}

// The exact total: an integer when whole, the double of the decimal while that
// stands for it alone, else the decimal as text (which the reader takes exactly).
void sumFinal(sqlite3_context* ctx) {
    void* mem = sqlite3_aggregate_context(ctx, 0);
    if (!mem) {
        sqlite3_result_null(ctx);
        return;
    }
    SumState estado;
    std::memcpy(&estado, mem, sizeof estado);
    const SumState* st = &estado;
    if (!st->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (st->inexact) {
        sqlite3_result_double(ctx, double(st->approx));
        return;
    }
    const __int128 pow = decimalUnit();
    if (!st->sawReal && st->units % pow == 0) {
        const __int128 whole = st->units / pow;
        if (whole <= INT64_MAX && whole >= INT64_MIN) {
            sqlite3_result_int64(ctx, sqlite3_int64(whole));
            return;
        }
    }
    // A total of at most four decimals below 10^11: the nearest double of its
    // decimal by one division, as strtod would read its text.
    const __int128 passo = pow / 10000;
    if (st->units % passo == 0) {
        const __int128 n = st->units / passo;
        if (n < __int128(100000000000000LL) * 10 && n > -__int128(100000000000000LL) * 10) {
            sqlite3_result_double(ctx, double(sqlite3_int64(n)) / 10000.0);
            return;
        }
    }
    __int128 u = st->units;
    const bool neg = u < 0;
    if (neg) u = -u;
    __int128 whole = u / pow, frac = u % pow;
    char digits[64];
    int n = 0;
    do {
        digits[n++] = char('0' + int(whole % 10));
        whole /= 10;
    } while (whole > 0);
    std::string integral;
    while (n > 0) integral += digits[--n];
    std::string f(SumDecimals, '0');
    for (int k = SumDecimals - 1; k >= 0; --k) {
        f[size_t(k)] = char('0' + int(frac % 10));
        frac /= 10;
    }
    while (!f.empty() && f.back() == '0') f.pop_back();
    std::string s = (neg ? "-" : "") + integral + (f.empty() ? "" : "." + f);
    std::string significant = integral + f;
    significant.erase(0, significant.find_first_not_of('0'));
    if (significant.size() <= size_t(MaxExactDigits)) {
        sqlite3_result_double(ctx, strtod(s.c_str(), nullptr));
        return;
    }
    sqlite3_result_text(ctx, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
}

// TRANSLATE(texto, de, para): each character of `de` in the text becomes the
// one at its place in `para`, or goes when `para` is shorter; NULL for a NULL.
// The table is made once per statement (the same `de` and `para` on every row).
struct TabelaTraducao {
    QHash<char32_t, char32_t> troca; // a character to its replacement; Apaga to drop it
    static constexpr char32_t Apaga = 0xFFFFFFFF;
};

void apagaTabela(void* t) { delete static_cast<TabelaTraducao*>(t); }

void translate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    const auto monta = [argv](TabelaTraducao& t) {
        const QList<uint> de = textArg(argv[1]).toUcs4(), para = textArg(argv[2]).toUcs4();
        // The first place of a character in `de` is the one that counts.
        for (qsizetype i = de.size() - 1; i >= 0; --i)
            t.troca.insert(de[i], i < para.size() ? para[i] : TabelaTraducao::Apaga);
    };
    TabelaTraducao local;
    auto* tabela = static_cast<TabelaTraducao*>(sqlite3_get_auxdata(ctx, 1));
    if (!tabela || !sqlite3_get_auxdata(ctx, 2)) {
        auto* nova = new TabelaTraducao;
        monta(*nova);
        // Kept while both arguments stay the same (the second slot only marks
        // that); the database may drop it at once, and this row then makes its own.
        sqlite3_set_auxdata(ctx, 1, nova, apagaTabela);
        sqlite3_set_auxdata(ctx, 2, &local, nullptr);
        tabela = static_cast<TabelaTraducao*>(sqlite3_get_auxdata(ctx, 1));
        if (!tabela) {
            monta(local);
            tabela = &local;
        }
    }
    const QList<uint> texto = textArg(argv[0]).toUcs4();
    std::u32string r;
    r.reserve(size_t(texto.size()));
    for (uint c : texto) {
        const auto it = tabela->troca.constFind(char32_t(c));
        if (it == tabela->troca.cend()) r.push_back(char32_t(c));
        else if (*it != TabelaTraducao::Apaga) r.push_back(*it);
    }
    resultText(ctx, QString::fromUcs4(r.data(), qsizetype(r.size())));
}

} // namespace

void registerSqliteFunctions(sqlite3* h) {
    const int flags = SQLITE_UTF8;
    sqlite3_create_function(h, "TO_DATE", 1, flags | SQLITE_DETERMINISTIC, nullptr, toDate, nullptr, nullptr);
    sqlite3_create_function(h, "TO_DATE", 2, flags | SQLITE_DETERMINISTIC, nullptr, toDate, nullptr, nullptr);
    sqlite3_create_function(h, "TO_CHAR", 1, flags | SQLITE_DETERMINISTIC, nullptr, toChar, nullptr, nullptr);
    sqlite3_create_function(h, "TO_CHAR", 2, flags | SQLITE_DETERMINISTIC, nullptr, toChar, nullptr, nullptr);
    sqlite3_create_function(h, "TO_NUMBER", 1, flags | SQLITE_DETERMINISTIC, nullptr, toNumber, nullptr, nullptr);
    sqlite3_create_function(h, "SYSDATE", 0, flags, nullptr, sysdate, nullptr, nullptr);
    sqlite3_create_function(h, "NVL", 2, flags | SQLITE_DETERMINISTIC, nullptr, nvl, nullptr, nullptr);
    sqlite3_create_function(h, "RPAD", 2, flags | SQLITE_DETERMINISTIC, nullptr, rpad, nullptr, nullptr);
    sqlite3_create_function(h, "TRANSLATE", 3, flags | SQLITE_DETERMINISTIC, nullptr, translate, nullptr, nullptr);
    // Also a window function (running balances): the value of the frame so far is
    // the final value's computation, which leaves the state as it is.
    sqlite3_create_window_function(h, "SUM", 1, flags, nullptr, sumStep, sumFinal, sumFinal, sumInverse, nullptr);
}

} // namespace zeko::db
