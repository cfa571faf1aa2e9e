#include "common/OrdemTexto.h"

#include "common/Dialeto.h"
#include "common/Textos.h"

#include <QHash>
#include <algorithm>

namespace zeko {
namespace {

// Small letters to capitals, each accented letter to its base capital, and the
// signs after Z in the code table ([ \ ] ^ _ ` { | } ~) to signs before the
// digits, where a reader files them. One character for one: the statements'
// TRANSLATE gives the same key.
struct Tabela {
    QString de, para;
    QHash<QChar, QChar> mapa;
    Tabela() {
        const auto junta = [this](const char* letras, QChar base) {
            const QString l = QString::fromUtf8(letras);
            de += l;
            para += QString(l.size(), base);
        };
        for (char c = 'a'; c <= 'z'; ++c) junta(QByteArray(1, c).constData(), QChar(c - 'a' + 'A'));
        junta("ÀÁÂÃÄÅàáâãäåª", 'A');
        junta("Çç", 'C');
        junta("ÈÉÊËèéêë", 'E');
        junta("ÌÍÎÏìíîï", 'I');
        junta("Ññ", 'N');
        junta("ÒÓÔÕÖØòóôõöøº", 'O');
        junta("ÙÚÛÜùúûü", 'U');
        junta("ÝýÿŸ", 'Y');
        de += QStringLiteral("[\\]^_`{|}~");
        para += QStringLiteral("(/)'-'(/)-");
        for (qsizetype i = 0; i < de.size(); ++i) mapa.insert(de[i], para[i]);
    }
};

const Tabela& tabela() {
    static const Tabela t;
    return t;
}

} // namespace

const QString& OrdemDe() { return tabela().de; }
const QString& OrdemPara() { return tabela().para; }

QString ChaveOrdem(const QString& texto) {
    const QHash<QChar, QChar>& mapa = tabela().mapa;
    QString chave = SemBrancosFinais(texto);
    for (QChar& c : chave) c = mapa.value(c, c);
    return chave;
}

int ComparaOrdem(const QString& a, const QString& b) {
    // Character by character as the statements compare the key's bytes: by
    // code point, a character outside the basic plane included.
    const QList<uint> ca = ChaveOrdem(a).toUcs4(), cb = ChaveOrdem(b).toUcs4();
    if (ca == cb) return 0;
    return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end()) ? -1 : 1;
}

bool AteOFim(const QString& final) {
    const QString chave = ChaveOrdem(final);
    return !chave.isEmpty() && std::all_of(chave.begin(), chave.end(), [](QChar c) { return c == u'Z'; });
}

bool NaFaixa(const QString& texto, const QString& inicial, const QString& final) {
    return ComparaOrdem(texto, inicial) >= 0 && (AteOFim(final) || ComparaOrdem(texto, final) <= 0);
}

bool FaixaEmOrdem(const QString& inicial, const QString& final) {
    return AteOFim(final) || ComparaOrdem(inicial, final) <= 0;
}

bool AntesNaOrdem(const QString& a, const QString& b) {
    const int c = ComparaOrdem(a, b);
    return c != 0 ? c < 0 : a < b;
}

QString FaixaSql(const QString& expressao, const QString& inicial, const QString& final, db::Params& valores) {
    const QString de = ChaveOrdem(inicial);
    const bool fim = AteOFim(final);
    // The whole order: no key to work out a row; a row without the text is in no range.
    if (de.isEmpty() && fim) return expressao + " IS NOT NULL";
    valores.push_back(OrdemDe());
    valores.push_back(OrdemPara());
    if (fim) {
        valores.push_back(de);
        return OrdemTextoSql(expressao) + " >= ?";
    }
    valores.push_back(de);
    valores.push_back(ChaveOrdem(final));
    return OrdemTextoSql(expressao) + " BETWEEN ? AND ?";
}

QString OrdemSql(const QString& expressao, db::Params& valores) {
    valores.push_back(OrdemDe());
    valores.push_back(OrdemPara());
    return OrdemTextoSql(expressao) + ", " + PorCaracteresSql(expressao);
}

} // namespace zeko
