#pragma once
// "YYYY-MM-DD" at the start of a stored date's text, read directly: one reading
// for a value's text (QString) and for the texts a statement hands (bytes).
#include <QChar>
#include <QDate>

namespace zeko::db {
namespace data_iso {
inline char16_t unidade(QChar c) { return c.unicode(); }
inline char16_t unidade(char c) { return static_cast<unsigned char>(c); }
} // namespace data_iso

// The value of n digits at s[at], or -1 when any of them is no digit.
template <class Texto>
int DigitosIso(const Texto& s, int at, int n) {
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        const char16_t c = data_iso::unidade(s[i]);
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The date the text starts with; anything else (or an impossible date) gives an
// invalid date and the caller takes the slow path.
template <class Texto>
QDate DataIso(const Texto& s) {
    if (s.size() < 10 || data_iso::unidade(s[4]) != u'-' || data_iso::unidade(s[7]) != u'-') return {};
    const int a = DigitosIso(s, 0, 4), m = DigitosIso(s, 5, 2), d = DigitosIso(s, 8, 2);
    if (a < 1 || m < 0 || d < 0) return {};
    return QDate(a, m, d);
}

} // namespace zeko::db
