#pragma once
// The rules of the service-invoice parameters that do not depend on a window:
// how counts, codes and percentages typed are stored. Counts are digits only
// and never cut: a text with more digits than the column holds is refused.
#include "platform/money/Money.h"

#include <optional>
#include <QDate>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers::nfse {

// Digits only (blanks around them dropped), at most `digitos` of them,
// zero-filled on the left ("12" -> "00012" for 5); nothing otherwise.
std::optional<QString> Contagem(const QString& texto, int digitos);

// A percentage as typed ("2,5", "100"): the amount when it is a number with at
// most two decimals; nothing otherwise.
std::optional<Money> Percentual(const QString& texto);
// The ISS rate: at least 0 and below 100.
bool AliquotaIssValida(Money valor);
// The share of the service amount that is the ISS base: above 0, at most 100.
bool BaseIssValida(Money valor);

// The copy of the service-invoice parameters to another company (the copier's
// key "TIPONOTAF"), in one transaction: the general row unless the target has
// one, stamped with `hoje` and `usuario`; the note types whose document the
// target has and whose equivalence it lacks; and the per-unit rows of the
// source's first unit as the target's first unit's, where the target has none
// (nothing when either company has no unit). Database errors propagate.
void CopiaParametros(db::Database& db, const QString& origem, const QString& destino, const QString& usuario,
                     const QDate& hoje);

} // namespace zeko::registers::nfse
