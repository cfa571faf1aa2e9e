#pragma once
// The users' queries over ranges of codes (authorisations, connections): no
// plan, account or date rows, pairs of initial and final fields each with its
// picker, and nothing to show when no row falls in the ranges.
#include "common/ui/ConsultaBase.h"

#include <QString>
#include <functional>
#include <span>

class QLineEdit;

namespace zeko::registers {

class ConsultaFaixas : public ui::ConsultaBase {
public:
    struct Busca {
        QString titulo;
        QString sql;
        db::Params valores = {};
    };
    // The frame as these queries use it: only their own range rows.
    static Definicao definicao(const char* nome, const char* titulo, const char* itemMenu, const char* legendaMenu,
                               const char* codigoAjuda, int cargaCabecalho);

protected:
    using ui::ConsultaBase::ConsultaBase;

    // Every field: Enter to the next (on the last, to the buttons) and F2 its
    // pair's picker; from `semAspasDesde` on apostrophes are dropped on leaving.
    void ligaFaixas(std::span<QLineEdit* const> campos, std::span<const Busca> buscas, size_t semAspasDesde);
    // Whether any row falls in the ranges; none: the grid hidden, print and
    // export off, and the refusal with the focus on `foco`.
    bool existeNasFaixas(const std::function<bool()>& existe, QLineEdit* foco);
};

} // namespace zeko::registers
