#pragma once
// The text lines of a single-sheet cheque laid out by the company's layout
// for a bank (PARAMCHEQUE): amount, the amount in words on two lines, payee,
// city, day, month and year, each at its line, start column and width.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zeko::db {
class Database;
}

namespace zeko::reports {

// Each field: its line (0: not printed), start column and width.
struct CampoCheque {
    int linha = 0, coluna = 0, largura = 0;
};

struct LeiauteCheque {
    int totalLinhas = 0;
    CampoCheque valor, extenso1, extenso2, favorecido, cidade, dia, mes, ano;
};

// The company's layout for a bank; no row (or a NULL column) counts as 0, so
// that no line is written without a layout. Throws the database's errors.
LeiauteCheque LeLeiauteCheque(db::Database& banco, const QString& empresa, const QString& codigoBanco);

// The cheque's lines 1 to totalLinhas. Throws std::invalid_argument when the
// amount or its words do not fit their fields: a cheque never goes out with
// a shortened amount.
QStringList GravaLinhasCheque(const LeiauteCheque& l, const QString& favorecido, const Money& valor,
                              const QString& cidade, const QDate& data);

} // namespace zeko::reports
