#pragma once
// What every accounting query says of itself to the query frame: its
// registered name, caption, menu item, the menu legend its printout opens
// with and its help code. `consultaSolicitada` gives the "&Consulta" button of
// the trial balances, journal and chart queries.
#include "common/ui/ConsultaBase.h"

namespace zeko::accounting {

inline ui::ConsultaBase::Definicao DefinicaoConsulta(const char* nome, const char* titulo, const char* itemMenu,
                                                     const char* legendaMenu, const char* codigoAjuda,
                                                     bool consultaSolicitada = false) {
    ui::ConsultaBase::Definicao d;
    d.nome = QString::fromUtf8(nome);
    d.titulo = QString::fromUtf8(titulo);
    d.itemMenu = QString::fromUtf8(itemMenu);
    d.legendaMenu = QString::fromUtf8(legendaMenu);
    d.codigoAjuda = QString::fromUtf8(codigoAjuda);
    if (consultaSolicitada) {
        d.legendaConsultar = QStringLiteral("&Consulta");
        d.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
    }
    return d;
}

} // namespace zeko::accounting
