#pragma once
// What the cost chart draws: one point per cost centre or application with its
// period's debits, credits and closing balance, or one point per month of one
// of them with its running balance. The calling query hands its criteria over
// as a request; the points keep their amounts exact and are divided by 1000
// only for drawing.
#include "accounting/costs/CustosCentro.h"

#include <QString>
#include <vector>

namespace zeko::accounting {

struct PedidoGrafico {
    enum class Modo {
        BotaoCC,  // one point per centre
        GridCC,   // one point per month of one centre (per unit: of one unit's centre)
        BotaoApl, // one point per application
        GridApl   // one point per month of one application
    };
    Modo modo = Modo::BotaoCC;
    CriteriosCustos criterios;
    // GridCC: the unit and the centre in position "Unidade", else the centre
    // and nothing; GridApl: the application.
    QString chave1, chave2;
};

struct PontoGrafico {
    QString rotulo; // the item's code or "MM/YYYY"
    Money debito, credito, saldo;
};

std::vector<PontoGrafico> PontosGrafico(db::Database& db, const PedidoGrafico& pedido);

// The least-squares straight line through the values at x = 1, 2, ...:
// y = a + b x. One value gives the flat line through it.
struct RetaAjustada {
    double a = 0, b = 0;
    double em(double x) const { return a + b * x; }
};
RetaAjustada AjustaReta(const std::vector<double>& valores);

// An amount in thousands, for drawing.
inline double EmMilhares(Money valor) { return valor.toDouble() / 1000.0; }

} // namespace zeko::accounting
