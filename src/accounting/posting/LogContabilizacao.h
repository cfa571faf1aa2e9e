#pragma once
// What a posting run leaves besides its entries: the operation-log row that
// names the plan, origin, period and tax choice, and for PM, RM, CP and CR the
// company's PARAMCTB row with the date column and tax choice of the run.
#include "accounting/posting/Pendentes.h"

namespace zeko::accounting {

// `rotulos`: the captions of the last-date labels by origin ("PM" ... "MV",
// "OU") as the window showed them when the run started: "DD/MM/YYYY" or
// "Sem Lançamentos".
QString DescricaoLogContabilizacao(const EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos);
void GravaLogContabilizacao(const EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos);
// Writes the origin's PARAMCTB row and, for PM, RM and CR, makes the origin's
// previous date column its current one.
void GravaParametrosContabilizacao(EstadoContabilizacao& estado, const QString& origem);

} // namespace zeko::accounting
