#pragma once
// The fiscal inventory of one date, as the integrated business application
// recorded it per unit and item (LVFARICD), against the ledger balances of the
// accounts the items' values belong to: stock, receiving and in-process
// accounts of the cost items (CSTADCIT). Reads only.
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zeko::accounting {

struct CriteriosInventario {
    QString empresa, plano;
    QDate inventario;
    QString familiaInicial, familiaFinal; // 10 characters, padded
    QString itemInicial, itemFinal;       // 16
    QString contaInicial, contaFinal;     // 10
    bool familiaVendas = false;           // the sales families, else the material families
    bool calculado = false;               // the balance from the entry lines, else the month's closing balance
    bool detalhado = true;                // the items of each account
};

struct ItemInventario {
    QString codigo;    // trailing blanks removed
    QString descricao; // trailing blanks removed
    Money valor;       // summed over the roles the account holds it in
};

struct ContaInventario {
    QString conta;                     // 10 characters
    Money inventario;                  // stock, receiving and in-process values that belong to it
    Money contabil;                    // the ledger balance, debit side positive
    std::vector<ItemInventario> itens; // "detalhado" only; items of value zero left out
    Money diferenca() const { return contabil - inventario; }
};

// The accounts with an inventory value other than zero, in account order.
// Throws the database's errors.
std::vector<ContaInventario> LeConciliacaoInventario(db::Database& db, const CriteriosInventario& c);

} // namespace zeko::accounting
