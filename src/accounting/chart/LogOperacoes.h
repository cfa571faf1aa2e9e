#pragma once
// The accounting operation log (LOGCONTABIL) as the log query reads and prints
// it: the company's rows, newest first, by registration period, kinds of
// operation and patterns on the operation and description texts (the user's
// "%" and "_" are wildcards; the patterns are bound values). No box is shown
// and database errors are raised.
#include "common/reports/QuadroRelatorio.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::accounting {

struct FiltroLog {
    QDate inicial, final; // null: that end of the period stays open
    // The kinds of operation: imports, posting undone, posting, imported batch
    // deleted, auxiliary entries ('5' to '8').
    bool importado = true, desfaz = true, contabiliza = true, exclusaoLote = true, auxiliar = true;
    QString assunto, historico; // patterns on OPERACAO and DESCRICAO; blank: none
};

struct LinhaLog {
    QDateTime data;
    QString operacao, descricao, matricula; // trimmed
};

QList<LinhaLog> LeLogContabil(const QString& empresa, const FiltroLog& filtro);

// The printout: the header lines after line 1 (title with the date, the
// period and kinds chosen, the text criteria, the column headings) and each
// row's two lines.
QStringList CabecalhoLog(const FiltroLog& filtro, const QDateTime& agora);
std::vector<reports::LinhaRelatorio> LinhasLog(const QList<LinhaLog>& linhas);

} // namespace zeko::accounting
