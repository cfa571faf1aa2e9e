#pragma once
// The change log of the company register and of the company's accounting
// parameters: one LOGEMPRESA row per changed value, keyed by company and second.
#include <QString>

namespace zeko::company {

// Appends one row, stamped with the server's current second or, when that
// second is taken, the second after the company's latest row: the writer never
// waits for the clock, since it runs inside the caller's transaction (the change
// and its log row are stored together or not at all) and would hold the
// database's write lock meanwhile. Database errors propagate.
void GravaLogEmpresa(const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original);

} // namespace zeko::company
