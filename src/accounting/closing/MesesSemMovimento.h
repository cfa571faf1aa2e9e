#pragma once
// The month the closing window proposes, and the months without movement that
// lie before a month the user wants to close: one answer closes them in order,
// each a closing of its own (FechamentoPeriodo.h), as if typed one by one.
#include "accounting/closing/FechamentoPeriodo.h"

#include <QDate>
#include <QString>

namespace zeko::accounting {

// The month the closing window proposes: the month the open month (MESATUAL)
// names, whichever day of it is stored (parameters recorded with a month's last
// day leave that month open: lines dated in it are closed with it, so the
// month after would be refused). Invalid without an open month.
QDate PrimeiroMesAberto(const QDate& mesAtual);

// True when every month from `de` to the month before `ate` (first days, de
// before ate) has no entry line and no pending entry to import: none of them
// holds anything a closing would stop at. A failed read of the imports'
// closing date is in `avisos` (every pending entry then counts); other
// database failures throw.
ComAvisos<bool> MesesSemMovimento(const QString& empresa, const QDate& de, const QDate& ate);

struct ResultadoMesesSemMovimento {
    ResultadoFechamento fechamento; // the last month's closing: Concluido when all closed
    QDate mes;                      // the month that did not close (invalid when all closed)
    int fechados = 0;
};

// Closes the months from `de` to the month before `ate`, in order, each with
// FechaPeriodo as a month without movement; stops at the first one that does
// not close. `progresso` is told each month before it closes (n of m).
ResultadoMesesSemMovimento FechaMesesSemMovimento(const QString& empresa, const QDate& de, const QDate& ate,
                                                  const AoProgressoFechamento& progresso = {});

} // namespace zeko::accounting
