/*
 * Turns Qt values, money amounts, literals and enumerators into readable text for failed
 * comparisons. Texts and byte arrays end in Imprime, which quotes and escapes them; a variant adds
 * its type name and passes its text to the QString printer. Literals are converted to the type
 * they are compared with first, so both sides of a failure look alike.
 */
#include "support/ImpressaoQt.h"

#include "platform/money/Money.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdlib>
#include <cxxabi.h>
#include <ostream>

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

// Quoted, the quote, the backslash and the control characters escaped; bytes
// above ASCII as they are (UTF-8 text) or escaped (`textoUtf8` false: bytes
// that may not be text, a file's Latin-1, a database's header).
void Imprime(const QByteArray& bytes, bool textoUtf8, std::ostream* saida) {
    *saida << '"';
    for (const char c : bytes) {
        // Plain char may be signed, and byte 0xE9 would then be negative, miss the test for 0x80
        // and index Hex out of range. As unsigned it splits into 14 and 9, the digits E and 9.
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
    // Null is tested before the conversion, since a null text would otherwise print like an empty
    // one.
    if (valor.isNull()) *saida << "null";
    else if (valor.canConvert<QString>()) PrintTo(valor.toString(), saida);
    else *saida << "...";
    *saida << ')';
}

void PrintTo(const QDate& data, std::ostream* saida) {
    *saida << "QDate(" << (data.isNull() ? "" : data.isValid() ? data.toString(Qt::ISODate).toStdString()
                                                               : "inválida")
           << ')';
}

void PrintTo(const QTime& hora, std::ostream* saida) {
    *saida << "QTime("
           << (hora.isNull() ? "" : hora.isValid() ? hora.toString(Qt::ISODateWithMs).toStdString()
                                                   : "inválida")
           << ')';
}

// A null moment is also invalid, so isNull has to be asked first to tell the two apart.
// Milliseconds are printed so that moments within one second differ.
void PrintTo(const QDateTime& momento, std::ostream* saida) {
    *saida << "QDateTime("
           << (momento.isNull()    ? ""
               : momento.isValid() ? momento.toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString()
                                   : "inválida")
           << ')';
}

void zeko::PrintTo(const Money& valor, std::ostream* saida) { *saida << "Money(" << valor.toPlain(4).toStdString() << ')'; }

std::string zeko::test::LiteralComoTexto(const char* literal) {
    // A null literal prints as NULL, because fromUtf8 would turn it into a text that looks empty.
    return literal ? testing::PrintToString(QString::fromUtf8(literal)) : std::string("NULL");
}

std::string zeko::test::LiteralComoBytes(const char* literal) {
    // The conversion stops at the first zero byte, so bytes after one are not shown.
    return literal ? testing::PrintToString(QByteArray(literal)) : std::string("NULL");
}

void zeko::test::ImprimeEnumeracao(const std::type_info& tipo, long long valor, std::ostream* saida) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &estado);
    *saida << (estado == 0 && nome ? nome : tipo.name()) << '(' << valor << ')';
    // The demangled name is allocated with malloc and belongs to the caller. On failure the
    // pointer is null, which free accepts, and the raw type name has been printed.
    std::free(nome);
}
