#pragma once
// The values of a user-defined statement for one month: each line with the sum
// of its accounts, the group totals and the totals of the previous lines. Read
// as data (amounts as Money), for the statement query's grid and its print.
#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zeko::accounting {

enum class ValorDemonstrativo {
    Efetivo,  // the month's closing balance of the balances table
    Calculado // debits less credits of every entry line up to the month's end
};

struct ContaDemonstrada {
    QString conta, descricao;
    Money valor;
};

struct LinhaDemonstrada {
    QString sequencia, titulo, grau, sinal, grupo;
    bool totalGrupo = false, totalGeral = false;
    QString tipoValor;
    // A value line without accounts in the chart shows no value; a total always does.
    bool temValor = false;
    Money valor;
    QList<ContaDemonstrada> contas;
    bool eTotal() const { return totalGrupo || totalGeral; }
};

// The lines of the statement of `empresa`, `plano`, `codigo` (as stored) for the
// month of `mes`, in sequence order. A total line adds the value lines above it
// only: of its group, or all of them for a total of the previous lines, each
// value line once. Throws the database's errors.
QList<LinhaDemonstrada> LeDemonstrativo(const QString& empresa, const QString& plano, const QString& codigo,
                                        const QDate& mes, ValorDemonstrativo tipo);

} // namespace zeko::accounting
