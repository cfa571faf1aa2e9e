#pragma once
// A code typed in a field that must be registered in its table, read the way
// every register window reads it.
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zeko::ui {

struct CodigoCadastrado {
    QLineEdit* campo = nullptr;
    QLabel* descricao = nullptr; // cleared first; the row's description afterwards
    int largura = 0;             // the code's width: apostrophes dropped, blank-padded
    QString msgBranco{};         // a blank field
    QString msgAusente{};        // no row for the code
    QString sql{};               // the code's row
    // The values bound to `sql`, given the padded code.
    std::function<db::Params(const QString& codigo)> valores{};
    QString coluna{}; // the description's column (trailing blanks dropped)
};

// Clears the description; a blank field or an unknown code is warned of (the
// focus back in the field); otherwise the description is shown and the row
// read is returned. Nothing after a warning or a failed read (the standard box
// shown).
std::optional<db::Recordset> LeCodigoCadastrado(const CodigoCadastrado& c);

} // namespace zeko::ui
