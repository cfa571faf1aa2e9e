#pragma once
// The query readers' values from the texts of a row as db::TextReader hands
// them, each parsed once and with no value object per column: amounts straight
// into Money (no double), dates from their digits, the account code laid into
// the company's mask. Each gives what the Cursor's value and the shared
// formatting routine give for the same text.
#include "platform/money/Money.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <algorithm>
#include <optional>

namespace zeko::accounting {

// An amount column's text ("1234.5", "-7", an exact sum's digits; an exponent
// form as the embedded database writes a REAL): Money, empty or NULL as zero,
// text that is no number as zero, as Value::toMoney. Past Money's range it is a
// MoneyError.
Money ValorLido(QByteArrayView texto);
// The Money ValorLido gives for the text the embedded database writes for a
// REAL, read from the double itself (writing it is most of a large read's
// amounts), when the double is that of a decimal of at most four places and
// fifteen digits, which its text gives back whole; none for any other double.
std::optional<Money> ValorDoReal(double valor);
// A date column's text ("YYYY-MM-DD HH:MM:SS"): its calendar day, as Value::toDate.
QDate DataLida(QByteArrayView texto);
// A count's text ("12"; a number with decimals cut toward zero), as Value::toInt.
qint64 InteiroLido(QByteArrayView texto);
// The text as stored, without its trailing blanks.
QString SemBrancosLido(QByteArrayView texto);
// A sign's text, blanks aside: 'D' for "D", 'C' for "C", otherwise 0 (EhDebito
// is the 'D').
char SinalLido(QByteArrayView sinal);

// The session's account mask, read once for a run of rows (a page): `formata`
// gives what FormataContaMascara gives for the code's text.
class MascaraConta {
public:
    MascaraConta();
    QString formata(QByteArrayView conta) const;
    // The same text appended to `destino` in UTF-8, for a line built in bytes.
    void acrescenta(QByteArrayView conta, QByteArray& destino) const;

private:
    // Whether the fast path serves `conta`, and the bytes it may fill at most.
    bool simples(QByteArrayView conta) const;
    static qsizetype maximo(qsizetype mascara, QByteArrayView conta) { return mascara + conta.size() + 15; }
    // Fills `r` (maximo() bytes) with the masked code: its length.
    qsizetype poe(QByteArrayView conta, char* r) const;

    QByteArray mascara_; // the mask's characters when all are ASCII
    bool ascii_ = true;
};

} // namespace zeko::accounting
