#pragma once
// How a failing comparison prints the toolkit's values and the project's own:
// as text, not as the bytes of the object or the address of a literal.
// Included by the compiler in every test source (tests/CMakeLists.txt): the
// test library finds these by the type's namespace, or by its own templates,
// only where the declaration is seen.
#include <gtest/gtest-printers.h>

#include <iosfwd>
#include <string>
#include <type_traits>
#include <typeinfo>

class QString;
class QByteArray;
class QVariant;
class QDate;
class QTime;
class QDateTime;

void PrintTo(const QString& texto, std::ostream* saida);
void PrintTo(const QByteArray& bytes, std::ostream* saida);
void PrintTo(const QVariant& valor, std::ostream* saida);
void PrintTo(const QDate& data, std::ostream* saida);
void PrintTo(const QTime& hora, std::ostream* saida);
void PrintTo(const QDateTime& momento, std::ostream* saida);

namespace zeko {
class Money;
void PrintTo(const Money& valor, std::ostream* saida);
} // namespace zeko

namespace zeko::test {
// A literal compared with a text is printed as that text (UTF-8), with a
// byte array as those bytes.
std::string LiteralComoTexto(const char* literal);
std::string LiteralComoBytes(const char* literal);
// An enumerator by its type's name and its value: "zeko::ui::MsgResult(2)".
void ImprimeEnumeracao(const std::type_info& tipo, long long valor, std::ostream* saida);
} // namespace zeko::test

namespace testing::internal {

#define ZEKO_LITERAL_COMPARADO(Literal, Outro, Como)                                 \
    template <>                                                                      \
    class FormatForComparison<Literal, Outro> {                                      \
    public:                                                                          \
        static std::string Format(Literal valor) { return zeko::test::Como(valor); } \
    };
ZEKO_LITERAL_COMPARADO(const char*, QString, LiteralComoTexto)
ZEKO_LITERAL_COMPARADO(char*, QString, LiteralComoTexto)
ZEKO_LITERAL_COMPARADO(const char*, QByteArray, LiteralComoBytes)
ZEKO_LITERAL_COMPARADO(char*, QByteArray, LiteralComoBytes)
#undef ZEKO_LITERAL_COMPARADO

// Every enumeration without a printer of its own (none has one).
template <typename T>
requires std::is_enum_v<T>
class UniversalPrinter<T> {
public:
    static void Print(const T& valor, std::ostream* saida) {
        zeko::test::ImprimeEnumeracao(typeid(T), static_cast<long long>(valor), saida);
    }
};

} // namespace testing::internal
