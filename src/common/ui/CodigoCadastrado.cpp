/*
 * Reads the row of a typed code with the caller's SQL and shows its description, reporting a blank
 * field, a failed read and an absent row separately.
 */
#include "common/ui/CodigoCadastrado.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::ui {

std::optional<db::Recordset> LeCodigoCadastrado(const CodigoCadastrado& c) {
    c.descricao->clear();
    if (c.campo->text().trimmed().isEmpty()) {
        Aviso(c.msgBranco, c.campo);
        return std::nullopt;
    }
    // The normalised code goes back into the field before the query, so the text shown and the
    // value bound are the same.
    c.campo->setText(AjustaLargura(SemAspas(c.campo->text()), c.largura));
    db::Recordset rs;
    try {
        rs = banco().snapshot(c.sql, c.valores(c.campo->text()));
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return std::nullopt;
    }
    if (rs.eof()) {
        Aviso(c.msgAusente, c.campo);
        return std::nullopt;
    }
    c.descricao->setText(SemBrancosFinais(rs[c.coluna].toString()));
    return rs;
}

} // namespace zeko::ui
