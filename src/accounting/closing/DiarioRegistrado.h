#pragma once
// The register of the lines printed in official journal books (DIARIO): one
// row per printed line, an entry line having one row per history line (one when
// it has none). The maintenance lists the rows of a plan, a range of batch codes
// and a range of entry dates with their entry lines and history texts, and
// deletes them, which frees their batches for deletion, undo and a new book.
// Only rows whose entry line still exists are listed or deleted. Database
// errors are raised to the caller; nothing is shown.
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zeko::accounting {

struct CriteriosDiario {
    QString empresa, plano;
    QString loteInicial, loteFinal; // 10 characters each, compared as text
    QDate inicial, final;           // entry dates, both included
};

// Grid rows: book, batch, line, date "DD/MM/YYYY", history, debit, credit.
inline constexpr int ColunasDiario = 7;

struct ListaDiario {
    QList<QStringList> linhas;
    long registros = 0; // register rows listed
};

// The rows in book, running line (as a number), date, batch and line order.
// Each register row pairs with the history line of its own entry line at its
// position among that line's rows in the book: the first shows the book, batch,
// line, date, value and first history text ("LANÇAMENTO SEM HISTÓRICO" without
// one), the next ones only the next history texts.
ListaDiario LeDiarioRegistrado(const CriteriosDiario& c);

// Register rows the criteria name now.
long ContaDiarioRegistrado(const CriteriosDiario& c);

struct ExclusaoDiario {
    long excluidos = 0;
    bool logGravado = false; // false: rolled back, with the log routine's failure in `avisos`
    Avisos avisos;
};
// The rows of the criteria and one LOGCONTABIL row (type '9') in one transaction.
ExclusaoDiario ExcluiDiarioRegistrado(const CriteriosDiario& c);

inline const QString SemHistoricoDiario = QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO");

} // namespace zeko::accounting
