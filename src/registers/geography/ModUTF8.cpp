/*
 * Converts text to and from the escaped forms used in URLs and JSON, and bytes to base64.
 * SubstituiTexto is the replacement loop beneath the form encoding and both accent conversions,
 * while DivideTexto repeats ExtraiAteDelimitador until nothing more can be cut. No state is kept
 * between calls. Results come back as new values, but ExtraiAteDelimitador also shortens the text
 * it is given, so DivideTexto works on a copy.
 */
#include "registers/geography/ModUTF8.h"

#include "platform/ui/Messages.h"

namespace zeko::registers {

namespace {

Qt::CaseSensitivity caso(Comparacao modo) { return modo == Comparacao::Exata ? Qt::CaseSensitive : Qt::CaseInsensitive; }

bool letraOuDigito(int b) { return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

QString hex2(int v, bool minusculas = false) {
    const QString h = QString::number(v, 16).rightJustified(2, '0');
    return minusculas ? h.toLower() : h.toUpper();
}

// The Latin-1 letters that the JSON accent escapes cover.
QList<int> letrasAcentuadas() {
    // Ð, ×, Þ, ÷ and þ are left out, which leaves 59 codes. Both accent conversions take their
    // letters from this list, so what one writes the other reads back.
    QList<int> c;
    for (int i = 0xC0; i <= 0xFF; ++i)
        if (i != 0xD0 && i != 0xD7 && i != 0xDE && i != 0xF7 && i != 0xFE) c << i;
    return c;
}

} // namespace

// Each lead byte carries the high bits and each following byte six more. For 233 (é), 233 / 64 is
// 3 and the remainder is 41, giving 195 and 169, the bytes C3 A9.
QByteArray CodigoParaUtf8(int n) {
    QByteArray b;
    if (n < 128) {
        b.append(char(n));
    } else if (n < 2048) {
        b.append(char(192 + (n / 64) % 32));
        b.append(char(128 + n % 64));
    } else {
        b.append(char(224 + (n / 4096) % 16));
        b.append(char(128 + (n / 64) % 64));
        b.append(char(128 + n % 64));
    }
    return b;
}

QString CodificaUrlUtf8(const QString& texto) {
    QString r;
    for (QChar c : texto)
        for (char ch : CodigoParaUtf8(c.unicode())) {
            // Where char is signed, the byte C3 would be negative; the cast keeps it at 195 for
            // the range test and for hex2.
            const int b = static_cast<unsigned char>(ch);
            r += letraOuDigito(b) ? QString(QChar(b)) : "%" + hex2(b);
        }
    return r;
}

QString SubstituiTexto(const QString& texto, const QString& busca, const QString& troca, int inicio, int quantidade,
                       Comparacao modo) {
    QString r = texto;
    if (busca.isEmpty()) return r;
    // A replacement holding the search text would be found again for ever: the
    // search then goes on after it.
    const bool repete = troca.contains(busca, caso(modo));
    // The 1-based start becomes 0-based, and 0 or less means the beginning. When the replacement
    // does not hold the search text, `de` stays put, so matches formed by a replacement are
    // replaced too: four blanks with two replaced by one end as a single blank.
    int de = qMax(0, inicio - 1), feitas = 0;
    for (;;) {
        if (quantidade >= 0 && feitas >= quantidade) break;
        const int p = r.indexOf(busca, de, caso(modo));
        if (p < 0) break;
        r = r.left(p) + troca + r.mid(p + busca.size());
        if (repete) de = p + troca.size();
        ++feitas;
    }
    return r;
}

// An empty result has two meanings: no delimiter, with the text untouched, or a text that began
// with the delimiter, which has then been removed.
QString ExtraiAteDelimitador(QString& texto, const QString& delimitador, Comparacao modo) {
    const int p = delimitador.isEmpty() ? -1 : texto.indexOf(delimitador, 0, caso(modo));
    if (p < 0) return QString();
    const QString antes = texto.left(p);
    texto = texto.mid(p + delimitador.size());
    return antes;
}

QString CodificaUrlFormulario(const QString& texto) {
    QString r = texto;
    // The percent and plus signs are parked as codes 1 and 2, because the loop writes those signs
    // itself and would otherwise mix them up with the ones from the input. "a b+c" ends as
    // "a+b%2Bc".
    r.replace('%', QChar(1));
    r.replace('+', QChar(2));
    for (int c = 0; c < 256; ++c) {
        if (c == 37 || c == 43 || (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122)) continue;
        QString troca;
        if (c == 1) troca = "%25";
        else if (c == 2) troca = "%2B";
        else if (c == 32) troca = "+";
        else troca = "%" + hex2(c);
        r = SubstituiTexto(r, QString(QChar(c)), troca);
    }
    return r;
}

QStringList DivideTexto(const QString& texto, const QString& delimitador, int limite, Comparacao modo) {
    QString resto = texto;
    QStringList pecas;
    while (limite < 0 || pecas.size() < limite) {
        const QString peca = ExtraiAteDelimitador(resto, delimitador, modo);
        if (peca.isEmpty()) {
            // A text that does not begin with a piece answers an empty first element.
            if (pecas.isEmpty()) pecas << QString();
            break;
        }
        pecas << peca;
    }
    // The remainder is added on top of the limit: "a;b;c" with limit 1 gives "a" and "b;c".
    pecas << resto;
    return pecas;
}

QString TrocaEspacosPorVirgulas(const QString& texto) {
    QString r = texto;
    r.replace(' ', ',');
    const int n = r.size();
    // A blank goes between neighbouring commas, so two blanks in a row, "a  b", become "a, ,b".
    for (int i = 0; i + 1 < n && i + 1 < r.size(); ++i)
        if (r[i] == ',' && r[i + 1] == ',') r.insert(i + 1, ' ');
    return r;
}

// The text is returned unchanged; the boxes are the only effect. The decimal code follows the
// escape, so a tab shows \t9.
QString ExibeEscapesJson(const QString& texto) {
    for (QChar ch : texto) {
        const int c = ch.unicode();
        QString s;
        switch (c) {
        case 8: s = "\\b"; break;
        case 9: s = "\\t"; break;
        case 10: s = "\\n"; break;
        case 12: s = "\\f"; break;
        case 13: s = "\\r"; break;
        case 34: s = "\\aspadupla"; break;
        case 39: s = "\\apostrope"; break;
        case 92: s = "\\\\"; break;
        default:
            if (c == 123 || c == 125 || c < 32 || c >= 128) s = "\\u";
        }
        if (!s.isEmpty()) ui::msgBox(s + QString::number(c), ui::MsgButtons::Ok);
    }
    return texto;
}

QString DecodificaAcentosJson(const QString& texto) {
    QString r = SubstituiTexto(texto, "\\u002c", ",");
    for (bool minusculas : {true, false}) {
        if (!minusculas) r = SubstituiTexto(r, "\\u002C", ",");
        for (int c : letrasAcentuadas()) r = SubstituiTexto(r, "\\u00" + hex2(c, minusculas), QString(QChar(c)));
    }
    r = SubstituiTexto(r, "\\u201c", "\"");
    return SubstituiTexto(r, "\\u201C", "\"");
}

QString CodificaAcentosJson(const QString& texto) {
    QString r = SubstituiTexto(texto, ",", "\\u002c");
    for (int c : letrasAcentuadas()) r = SubstituiTexto(r, QString(QChar(c)), "\\u00" + hex2(c, true));
    return SubstituiTexto(r, "\"", "\\u201c");
}

QString CodificaBase64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

} // namespace zeko::registers
