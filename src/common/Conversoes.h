#pragma once
// Amounts typed by users ("," decimal, "." thousands) and the number literals of
// the database (its own decimal separator), two-digit years, and the small text
// and path services of every window. None of them shows a message: a text that
// is no number raises a conversion error (13), an amount wider than its literal
// raises an overflow (6); no amount is ever written shorter than it is.
#include "platform/money/Money.h"

#include <QString>
#include <QVariant>

namespace zeko {

// Typed text -> amount, by the database's decimal separator and the marks found.
Money TextoParaValor(const QString& texto);
// The number read with "." as decimal point, or the text unchanged (a QString)
// when it is to be read with the workstation's marks by the caller.
QVariant TextoParaNumero(const QString& texto);

// The members of the amount-literal family: width of the literal, decimals and
// whether a sign is kept (the others write zero for a negative amount).
enum class FormatoValorSql {
    Padrao,
    Largo17,
    Largo18,
    ComSinal,
    QuatroDecimais,
    QuatroDecimais8
};

// The amount a literal of the family would carry, to bind as a parameter instead.
Money ValorParaParametro(const QString& texto, FormatoValorSql formato = FormatoValorSql::Padrao);
Money ValorParaParametro(Money valor, FormatoValorSql formato = FormatoValorSql::Padrao);

// The amount columns (NUMERIC(15,2)): 13 integer digits and 2 decimals, either
// sign. What does not fit is refused where it is typed or read, with the message
// below; ValorParaColuna is error 6 for it, never a shorter number.
extern const Money MaiorValorColuna; // 9.999.999.999.999,99
bool CabeNaColuna(Money valor);
Money ValorParaColuna(Money valor);
// As ValorParaColuna but never rounded: what the registers write as typed. A
// fraction past the column's decimals reaches the database as it is, which
// refuses it (the field refuses it first).
Money ValorExatoParaColuna(Money valor);
// "<o que> (12.345.678.901.234,00) excede o maior valor admitido (9.999.999.999.999,99), verifique e corrija."
QString MsgValorExcedeColuna(const QString& oQue, Money valor);

// The decimals an amount typed with the Brazilian marks carries, as
// Money::parseBr takes them ("1,2399" 4, "1.234" 0, "12.5" 1), trailing zeros
// not counted ("1,2300" 2). Every digit counts, also past the fourth.
int CasasDecimaisDigitadas(const QString& texto);
// "O valor 1,2399 tem mais casas decimais do que o campo admite (2)."
QString MsgCasasDecimais(const QString& texto, int casas);

// Number literals with the database's decimal mark, 2 decimals, at most 13
// (17, 18) characters; characters other than digits, "," and "." give zero.
QString ValorParaSql(const QString& texto);
QString ValorParaSql(Money valor);
QString ValorParaSql17(const QString& texto);
QString ValorParaSql17(Money valor);
QString ValorParaSql18(const QString& texto);
QString ValorParaSql18(Money valor);
// As ValorParaSql with "-" allowed and negative amounts kept.
QString ValorParaSqlComSinal(const QString& texto);
QString ValorParaSqlComSinal(Money valor);
// 4 decimals, at most 10 (8) characters.
QString ValorParaSql4Decimais(const QString& texto);
QString ValorParaSql4Decimais(Money valor);
QString ValorParaSql4Decimais8(const QString& texto);
QString ValorParaSql4Decimais8(Money valor);

// The amount in whole cents as text ("12.34" -> "1234"); fractions of a cent dropped.
QString ValorEmCentavos(Money valor);

// "DDMMYY" -> "DDMMYYYY" (years below 90 in the 2000s); other lengths unchanged.
QString ExpandeAnoData(QString& texto);
// "MMYY" -> "MMYYYY", "YY" -> "YYYY", same pivot; other lengths unchanged.
QString ExpandeAnoMes(QString& texto);

// 1-based position of the first exact occurrence, 0 when absent.
int PosicaoTexto(const QString& procurado, const QString& texto);

// True when a file or folder (or a wildcard match) exists at the path.
bool ExisteCaminho(const QString& caminho);
// True when the path names nothing, or names a folder as "folder/": not a file
// one could attach.
bool VerificaCaminho(const QString& caminho);

// "CTB -7.3.1.2- ": the program and the menu number that begin a printed header.
QString SufixoTituloRelatorio(const QString& legendaMenu);

} // namespace zeko
