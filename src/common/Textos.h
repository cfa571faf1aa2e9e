#pragma once
// Cleaning of free text before it enters a statement, a fixed-width column or an
// export file, and the month routines of queries and reports. Every text routine
// but SoDigitos changes its argument in place and returns it.
#include <QDate>
#include <QString>

namespace zeko {

// A literal of the sources (UTF-8) as a string: u("Código inválido").
inline QString u(const char* s) { return QString::fromUtf8(s); }

QString TiraAspas(QString& texto);                    // ' -> blank
QString SemAspas(const QString& texto);               // ' -> blank, argument untouched
QString TrocaAspasDuplasPorSimples(QString& texto);   // " -> '
QString TrocaAspasSimplesPorDuplas(QString& texto);   // ' -> "
QString TrocaBarraVertical(QString& texto);           // | -> /
QString TrocaBarraVerticalPorBrancos(QString& texto); // | -> two blanks
QString TrocaBarraVerticalPorBarras(QString& texto);  // | -> //
QString TiraEComercial(QString& texto);               // & removed
QString TiraPontos(QString& texto);                   // . removed
QString TrocaPontuacaoPorBrancos(QString& texto);     // ' , . -> blank
QString SoDigitos(const QString& texto);              // only 0-9, argument untouched
QString SemBrancosFinais(const QString& texto);       // trailing blanks removed, argument untouched
bool SoNumeros(const QString& texto);                 // not empty and only 0-9
// The text with zeros on its left up to `largura` characters ("7" -> "07"; a
// blank or non-digit text is padded as it is). A text wider than `largura`
// raises ErroCodigoLargo: cut, it would be another number.
QString ZerosEsquerda(const QString& texto, int largura);
// Characters, not UTF-16 units: a character outside the basic plane counts once.
int ContaCaracteres(const QString& texto);
// The first `largura` characters, never half of a surrogate pair.
QString PrimeirosCaracteres(const QString& texto, int largura);
// `largura` characters from the character at `inicio` (0-based), never half of a pair.
QString TrechoCaracteres(const QString& texto, int inicio, int largura);
// A descriptive text cut or blank-padded to its column width, in characters.
QString AjustaLargura(const QString& texto, int largura);
QString TiraCaracteresControle(QString& texto);    // codes below 32 -> blank
QString EliminaCaracteresControle(QString& texto); // codes below 32 removed
QString AjustaQuebraLinha(QString& texto);         // every LF -> CR LF
QString TiraAcentos(QString& texto);
QString TiraAcentosESimbolos(QString& texto);

QString NomeMes(const QDate& data);
QDate UltimoDiaMes(const QDate& data);
QString UltimoDiaMesTexto(const QDate& data); // "DD/MM/YYYY"
// A stored "YYYYMMDD" as a date field shows it, "DDMMYYYY": blank or
// "00000000" is no date (empty); a text of any other length comes back as it is.
QString DataGravadaMostrada(const QString& aaaammdd);

} // namespace zeko
