/*
 * Cleans, measures and pads text, and works out month names and month ends. The replacing routines
 * share one pass that hands each character to a small rule, then stores the result in the argument
 * and returns it too. Width routines count characters instead of UTF-16 units and build on one
 * another, so a cut does not split a surrogate pair. The date routines answer an invalid date with
 * an empty result.
 */
#include "common/Textos.h"

#include "common/Codigos.h"

namespace zeko {
namespace {

// One left-to-right pass: each character is replaced by what the rule gives
// (itself when the rule has nothing for it); replacements are not looked at again.
template <typename Regra>
QString troca(QString& texto, Regra regra) {
    // The result grows in a separate string, so the loop reads the old text undisturbed, and a
    // replacement containing the searched character cannot be replaced again.
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) regra(c, r);
    texto = r;
    return texto;
}

// `para` may have any length: empty removes the character, while two blanks turn "a|b" into a
// four-character text.
QString trocaCaractere(QString& texto, QChar de, const QString& para) {
    return troca(texto, [&](QChar c, QString& r) {
        if (c == de) r += para;
        else r += c;
    });
}

// Maps one character to one, so the text keeps its length. Only the composed letters listed are
// folded; the standalone accent signs become blanks, and combining marks pass unchanged.
QChar semAcento(QChar c) {
    static const struct {
        const char16_t* de;
        char16_t para;
    } mapa[] = {
        {u"ãáâàä", u'a'},
        {u"ÃÁÂÀÄ", u'A'},
        {u"éêèë", u'e'},
        {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},
        {u"ÍÎÌÏ", u'I'},
        {u"õóôòö", u'o'},
        {u"ÕÓÔÒÖ", u'O'},
        {u"úûùü", u'u'},
        {u"ÚÛÙÜ", u'U'},
        {u"ñ", u'n'},
        {u"Ñ", u'N'},
        {u"ç", u'c'},
        {u"Ç", u'C'},
        {u"~´^`¨", u' '},
    };
    for (const auto& m : mapa)
        if (QStringView(m.de).contains(c)) return QChar(m.para);
    return c;
}

// An invalid date has month 0 and would fall through to 31, so callers check validity first.
// February 2024 gives 29, February 2023 gives 28.
int ultimoDia(const QDate& data) {
    int dia = 31;
    switch (data.month()) {
    case 4:
    case 6:
    case 9:
    case 11: dia = 30; break;
    case 2: dia = QDate::isLeapYear(data.year()) ? 29 : 28; break;
    default: break;
    }
    return dia;
}

} // namespace

QString TiraAspas(QString& t) { return trocaCaractere(t, '\'', " "); }
QString SemAspas(const QString& texto) {
    QString t = texto;
    return TiraAspas(t);
}
QString TrocaAspasDuplasPorSimples(QString& t) { return trocaCaractere(t, '"', "'"); }
QString TrocaAspasSimplesPorDuplas(QString& t) { return trocaCaractere(t, '\'', "\""); }
QString TrocaBarraVertical(QString& t) { return trocaCaractere(t, '|', "/"); }
QString TrocaBarraVerticalPorBrancos(QString& t) { return trocaCaractere(t, '|', "  "); }
QString TrocaBarraVerticalPorBarras(QString& t) { return trocaCaractere(t, '|', "//"); }
QString TiraEComercial(QString& t) { return trocaCaractere(t, '&', QString()); }
QString TiraPontos(QString& t) { return trocaCaractere(t, '.', QString()); }

QString TrocaPontuacaoPorBrancos(QString& t) {
    return troca(t, [](QChar c, QString& r) { r += (c == '\'' || c == ',' || c == '.') ? QChar(' ') : c; });
}

QString SemBrancosFinais(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == ' ') --n;
    return texto.left(n);
}

bool SoNumeros(const QString& texto) {
    if (texto.isEmpty()) return false;
    // Compares with ASCII digits, so digits of other scripts, signs and separators are refused.
    for (QChar c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

QString ZerosEsquerda(const QString& texto, int largura) {
    const int n = ContaCaracteres(texto);
    // The check also keeps the zero count below from going negative. "123" at width 5 gets two
    // zeros: "00123".
    if (n > largura) throw ErroCodigoLargo(texto, largura);
    return QString(largura - n, '0') + texto;
}

int ContaCaracteres(const QString& texto) {
    int n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++n)
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    return n;
}

QString PrimeirosCaracteres(const QString& texto, int largura) {
    qsizetype i = 0;
    // `i` walks units while `n` counts characters, so the final cut falls on a character boundary.
    // A width of zero or less gives an empty text.
    for (int n = 0; i < texto.size() && n < largura; ++i, ++n)
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    return texto.left(i);
}

QString TrechoCaracteres(const QString& texto, int inicio, int largura) {
    // The skipped prefix is measured in units because mid() works in units. "ABCDE" from 1 with
    // width 2 gives "BC"; a start past the end gives an empty text.
    return PrimeirosCaracteres(texto.mid(PrimeirosCaracteres(texto, inicio).size()), largura);
}

QString AjustaLargura(const QString& texto, int largura) {
    const QString t = PrimeirosCaracteres(texto, largura);
    // The text is already cut, so for a width of zero or more the padding is never negative: at
    // width 4, "ABCDEF" becomes "ABCD" and "AB" gains two blanks.
    return t + QString(largura - ContaCaracteres(t), ' ');
}

QString SoDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

QString TiraCaracteresControle(QString& t) {
    // Tabs and line breaks are included; one blank for each keeps the length and the positions
    // after it.
    return troca(t, [](QChar c, QString& r) { r += c.unicode() < 32 ? QChar(' ') : c; });
}

QString EliminaCaracteresControle(QString& t) {
    return troca(t, [](QChar c, QString& r) {
        // Unlike the blanking routine, this shortens the text and joins what stood on either side.
        if (c.unicode() >= 32) r += c;
    });
}

QString AjustaQuebraLinha(QString& t) { return trocaCaractere(t, '\n', "\r\n"); }

QString TiraAcentos(QString& t) {
    return troca(t, [](QChar c, QString& r) { r += semAcento(c); });
}

QString TiraAcentosESimbolos(QString& t) {
    static const QString simbolos = QStringLiteral(u"!@#$%&*\\|?{}[]£¢§ªº°");
    return troca(t, [](QChar c, QString& r) {
        // The accent is folded first, so a character is tested in its plain form; symbols then
        // become blanks and the length stays the same.
        const QChar s = semAcento(c);
        r += simbolos.contains(s) ? QChar(' ') : s;
    });
}

QString NomeMes(const QDate& data) {
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março", u"Abril",
                                            u"Maio", u"Junho", u"Julho", u"Agosto",
                                            u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    const int m = data.month();
    // An invalid date has month 0, which would index before the table.
    return m >= 1 && m <= 12 ? QString::fromUtf16(nomes[m - 1]) : QString();
}

QDate UltimoDiaMes(const QDate& data) {
    return data.isValid() ? QDate(data.year(), data.month(), ultimoDia(data)) : QDate();
}

QString DataGravadaMostrada(const QString& aaaammdd) {
    const QString d = aaaammdd.trimmed();
    if (d.isEmpty() || d == QLatin1String("00000000")) return {};
    // Returns the argument untrimmed. Only the length is tested, not the digits: "20240315"
    // becomes "15032024".
    if (d.size() != 8) return aaaammdd;
    return d.mid(6, 2) + d.mid(4, 2) + d.left(4);
}

QString UltimoDiaMesTexto(const QDate& data) {
    if (!data.isValid()) return {};
    // The day needs no padding, being at least 28, but the month does: any day of February 2024
    // gives "29/02/2024".
    return QString::number(ultimoDia(data)) + "/" + QString::number(data.month()).rightJustified(2, '0') + "/" +
           QString::number(data.year());
}

} // namespace zeko
