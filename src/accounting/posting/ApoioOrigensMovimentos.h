#pragma once
// What the exchange-variation, bank and fixed-asset origins share: the bounds
// of the run's window, amounts brought into the plan's currency, and the
// company's posting accounts of PARAMCONTAS.
#include "accounting/posting/Pendentes.h"

#include <QDateTime>
#include <QString>

namespace zeko::accounting {

// Start (excluded) of the origin's window: its last posting date at 23:59:59,
// or the import closing date when the origin has no entries in the plan.
QDateTime InicioJanelaOrigem(const EstadoContabilizacao& estado, const QString& origem);
// End (included) of the run's window: the final date at 23:59:59.
QDateTime FimJanelaOrigem(const EstadoContabilizacao& estado);

// The amount, given in `moeda`, in the plan's currency at the date ("YYYYMMDD"),
// rounded to cents. A quotation that cannot be read refuses the run: an entry
// is never written with an amount that was not converted.
Money ValorNoPlano(const EstadoContabilizacao& estado, const QString& moeda, Money valor, const QString& data,
                   const QString& referencia);

// A posting account or history code of PARAMCONTAS for the state's company and
// plan, blank-trimmed on the right; empty when the row or the value is missing.
// `ContaParametro` prefers the set the run's checks loaded; `ContaParametroLida`
// always reads the row (for origins whose checks load no set).
QString ContaParametro(const EstadoContabilizacao& estado, const QString& coluna);
QString ContaParametroLida(const EstadoContabilizacao& estado, const QString& coluna);

// "YYYYMMDD" of a date, for the entry dates and the quotations.
inline QString Data8(const QDate& d) { return d.toString("yyyyMMdd"); }

// The share of an amount by a percentage, rounded half away from zero to cents.
Money PercentualDe(Money valor, Money percentual);

} // namespace zeko::accounting
