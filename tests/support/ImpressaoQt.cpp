#include "support/ImpressaoQt.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <ostream>

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

// Quoted, the quote, the backslash and the control characters escaped; bytes
// above ASCII as they are (UTF-8 text) or escaped (`textoUtf8` false: bytes
// that may not be text, a file's Latin-1, a database's header).
void Imprime(const QByteArray& bytes, bool textoUtf8, std::ostream* saida) {
    *saida << '"';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') *saida << '\\' << c;
        else if (c == '\r') *saida << "\\r";
        else if (c == '\n') *saida << "\\n";
        else if (c == '\t') *saida << "\\t";
        else if (b < 0x20 || b == 0x7f || (b >= 0x80 && !textoUtf8))
            *saida << "\\x" << Hex[b >> 4] << Hex[b & 15];
        else *saida << c;
    }
    *saida << '"';
}

} // namespace

void PrintTo(const QString& texto, std::ostream* saida) { Imprime(texto.toUtf8(), true, saida); }

void PrintTo(const QByteArray& bytes, std::ostream* saida) { Imprime(bytes, false, saida); }

// Its type, then its value as text: a number and the same digits as text differ.
void PrintTo(const QVariant& valor, std::ostream* saida) {
    if (!valor.isValid()) {
        *saida << "QVariant()";
        return;
    }
    *saida << "QVariant(" << valor.typeName() << ", ";
    if (valor.isNull()) *saida << "null";
    else if (valor.canConvert<QString>()) PrintTo(valor.toString(), saida);
    else *saida << "...";
    *saida << ')';
}
