#pragma once
// Currencies and quotations: amounts held in another currency than the chart's
// are converted through the quotation valid at a date (the latest quotation
// date not after it, the highest value of that date). A currency without
// quotations counts as quoted 1. A database failure gives no value, never a
// made-up quotation, with the failure in `avisos` for the window to show.
#include "common/Consultas.h"
#include "platform/money/Money.h"

#include <optional>

namespace zeko {

RespostaLida ExisteMoeda(const QString& moeda);
// data: "YYYYMMDD" digits, or no value for the latest quotation of all.
ComAvisos<std::optional<Money>> ObtemCotacaoMoeda(const QString& moeda, const std::optional<QString>& data);
// The amount, given in moeda, expressed in the plan's currency at the date.
ComAvisos<std::optional<Money>> ConverteMoeda(const QString& moedaPlano, const QString& moeda, Money valor,
                                              const std::optional<QString>& data);

} // namespace zeko
