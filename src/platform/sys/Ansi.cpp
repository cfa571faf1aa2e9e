/*
 * Converts text to and from Windows-1252 one UTF-16 unit at a time, both directions sharing a
 * table for 0x80 to 0x9F, where byte and code point differ.
 */
#include "platform/sys/Ansi.h"

namespace zeko::sys {
namespace {

// 0x80..0x9F of the code page; 0 where the code page has no character.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

} // namespace

QByteArray paraAnsi(const QString& texto) {
    QByteArray out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // The euro sign, U+20AC, matches entry 0 and becomes 0x80; a surrogate pair matches
        // nothing and gives two question marks.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (Faixa80[i] == u && u != 0) b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

QString deAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // A byte whose entry is 0, such as 0x81, keeps its own value as the code point.
        if (b >= 0x80 && b < 0xA0 && Faixa80[b - 0x80] != 0) out += QChar(Faixa80[b - 0x80]);
        else out += QChar(b);
    }
    return out;
}

} // namespace zeko::sys
