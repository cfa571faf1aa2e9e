#pragma once
// What the users register and its access windows share: their grid filled
// from one query (headings, a row per record, one empty row when there is
// none, a column widened to fill the grid) and the entry into their key field.
#include "platform/db/Value.h"

#include <QList>
#include <QStringList>
#include <functional>
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::ui {
class FormBase;
}

namespace zeko::registers {

struct GradeUsuarios {
    QStringList titulos;
    QList<int> alinhamentos; // per column (1 left, 4 centre); left when absent
    int colunaLarga = 1;
};

// Fills the window's "grdconsulta"; `celulas` gives one row's texts, none for
// a record that adds no row. A failed
// read shows the standard box and closes the main window (true).
bool CarregaGradeUsuarios(ui::FormBase* janela, const GradeUsuarios& g, const QString& sql, const db::Params& valores,
                          const std::function<QStringList(const db::Recordset&)>& celulas);

// Puts the focus in the field and runs `entra` (what the field's ui::AoEntrar
// runs) once, even when the field already had the focus.
void VoltaAoCampo(QWidget* campo, const std::function<void()>& entra);

// A user id as the tables hold it: apostrophes to blanks, upper case, 15 characters.
QString ChaveMatricula(const QString& texto);

} // namespace zeko::registers
