#pragma once
// The checks of the fiscal bookkeeping window that do not read a field's
// widget: the window values its chosen options give, the groups that depend on
// the taxation form, and the typed codes. Each group is checked by the option
// chosen now.
#include "taxfiles/EcfLeiaute.h"

#include <QHash>
#include <QString>
#include <optional>

namespace zeko::taxfiles {

// The chosen option's index of each group by the group's name; -1 (or absent): none.
using EscolhasEcf = QHash<QString, int>;

// The window values by name. The presumed-profit groups give an empty value
// outside those forms, and so does a group with no option chosen.
QHash<QString, QString> ValoresEcf(const LeiauteEcf& leiaute, const EscolhasEcf& escolhas);

struct FalhaEcf {
    QString mensagem;
    QString campo; // object name of the field or option the focus goes to
};

// The check of one option group by its chosen option: the taxation form must be
// one of 1 to 7; the bookkeeping type and the revenue regime must be chosen
// wherever the layout reads them (the regime only in the presumed-profit forms,
// the type there too or in every form), and the accrual regime needs the
// accounting bookkeeping; the CSLL rate, where the layout has it, must be
// chosen. A group the layout lacks passes.
std::optional<FalhaEcf> ConfereGrupoEcf(const LeiauteEcf& leiaute, const EscolhasEcf& escolhas,
                                        const QString& grupo);

// A typed numeric code: up to `largura` digits (blanks around ignored), given
// back zero-filled to `largura`; none when it is empty, not digits or longer.
std::optional<QString> CodigoEcf(const QString& texto, int largura);

} // namespace zeko::taxfiles
