#pragma once
// Text conversions for URLs, JSON texts and base64. Texts are sequences of
// 16-bit code units; single-byte routines take the code of a character.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zeko::registers {

enum class Comparacao {
    Exata,
    Textual
};

// UTF-8 bytes of one code unit (a surrogate half gives three bytes of its own).
QByteArray CodigoParaUtf8(int codigo);
// Percent-encoded UTF-8: ASCII letters and digits as they are, every other byte "%XX".
QString CodificaUrlUtf8(const QString& texto);
// Replaces the search text from `inicio` (1-based), at most `quantidade` times (-1: no limit).
QString SubstituiTexto(const QString& texto, const QString& busca, const QString& troca, int inicio = 1,
                       int quantidade = -1, Comparacao modo = Comparacao::Exata);
// The text before the delimiter; the text keeps what follows it. Not found: empty, text unchanged.
QString ExtraiAteDelimitador(QString& texto, const QString& delimitador, Comparacao modo = Comparacao::Exata);
// application/x-www-form-urlencoded.
QString CodificaUrlFormulario(const QString& texto);
QStringList DivideTexto(const QString& texto, const QString& delimitador, int limite = -1,
                        Comparacao modo = Comparacao::Exata);
QString TrocaEspacosPorVirgulas(const QString& texto);
// Shows, one box per character, the JSON escape of each character that needs one.
QString ExibeEscapesJson(const QString& texto);
QString DecodificaAcentosJson(const QString& texto);
QString CodificaAcentosJson(const QString& texto);
QString CodificaBase64(const QByteArray& bytes);

} // namespace zeko::registers
