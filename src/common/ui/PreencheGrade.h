#pragma once
// The fill of a register's grid from one read, as every register does it: the
// grid hidden and disabled while it fills, emptied down to the heading, the
// rows written in one batch, shown and enabled again at the end or after a
// failed read.
#include "platform/db/Fwd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::ui {

class LoteLinhas;

// The start of a fill: hidden and disabled, the heading row only, `colunas`
// columns of zero width, the `titulos` written and measured, left-aligned
// except `colunaCentro`, centred.
void IniciaGrade(QWidget* janela, FlexGrid& grade, int colunas, const QStringList& titulos, int colunaCentro = -1);

struct LeituraGrade {
    int colunas;
    QStringList titulos;
    QString sql;
    db::Params parametros;
    int colunaCentro = -1;
};

// The start, then one call of `linha` per row read (its grid row already begun
// in `lote`), then `termina` (the end of the window's fill). A failed read shows
// the standard box with the grid shown again; false when the program is closing.
bool PreencheGrade(QWidget* janela, FlexGrid& grade, const LeituraGrade& leitura,
                   const std::function<void(LoteLinhas&, const db::Recordset&)>& linha,
                   const std::function<void()>& termina);

} // namespace zeko::ui
