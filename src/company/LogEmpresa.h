#pragma once
// The change log of the company register and of the company's accounting
// parameters: one LOGEMPRESA row per changed value, stamped with a second of the
// server clock that no other row of the company uses.
#include <QString>

namespace zeko::company {

// Appends one row. It runs inside the caller's transaction, so the change and its
// log row are stored together or not at all; database errors propagate.
void GravaLogEmpresa(const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original);

} // namespace zeko::company
