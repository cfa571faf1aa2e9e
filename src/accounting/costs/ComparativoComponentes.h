#pragma once
// The cost-component comparison: for one month and one plan, per component of
// the industrial cost module, what its rates make of the hours of each
// sub-centre (measured hours and hours logged on the sub-centre's machines)
// against the month's movement of the ledger accounts linked to it
// (CCOMPCUSTO). Reads only.
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zeko::accounting {

struct CriteriosComparativo {
    QString empresa, plano;
    QDate mes;                                  // any day of the month
    QString componenteInicial, componenteFinal; // 3 characters, padded
    QString subcentroInicial, subcentroFinal;   // 15
    QString contaInicial, contaFinal;           // 10
    int moeda = 1;                              // the company's cost currency 1, 2 or 3 the rates are read in
    bool prevista = false;                      // planned rates, else real ones
    bool calculado = false;                     // the movement from the entry lines, else from the monthly balances
};

struct SubcentroComparativo {
    QString codigo;    // as stored
    QString descricao; // empty when the sub-centre is not registered
    Money apurado;     // cost on the measured hours, in the plan's currency
    Money apontado;    // cost on the hours logged on its machines
};

struct ContaComparativo {
    QString conta;     // as stored
    QString descricao; // trailing blanks removed
    Money credito, debito;
};

struct ComponenteComparativo {
    QString codigo;
    QString descricao; // trailing blanks removed
    std::vector<SubcentroComparativo> subcentros;
    std::vector<ContaComparativo> contas;
    Money apurado() const;
    Money apontado() const;
    Money credito() const;
    Money debito() const;
};

// Converts a cost from the rates' currency into the plan's at the month's last
// day; no value when the conversion failed (its message was shown).
using ConversaoCusto = std::function<std::optional<Money>(Money custo, const QString& ultimoDia)>;

// The components with a rate row valid in some day of the month, in code
// order, their sub-centres in code order, the linked accounts of the plan in
// code order. A rate row counts the hours dated within the part of the month
// it is valid for. Throws the database's errors and when a conversion fails.
std::vector<ComponenteComparativo> LeComparativoComponentes(db::Database& db, const CriteriosComparativo& c,
                                                            const ConversaoCusto& converte);

} // namespace zeko::accounting
