/*
 * Sums, for one month, the balances of the accounts tied to each statement line and, on request,
 * writes the absolute sums into the lines. The existence check, the listing and the recalculation
 * all rest on one grouped query. The recalculation takes its sums through the listing, complete in
 * memory, before it opens the transaction for its updates.
 */
#include "taxfiles/RecalculoPeriodo.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <utility>
#include <vector>

namespace zeko::taxfiles {
namespace {

// The sum per line of its accounts' figures: a line appears only when one of
// its accounts has a balance row for the month.
db::Recordset SomasPorLinha(db::Database& banco, const PeriodoLinhas& p, bool semEncerramento) {
    // The balance query's values go in first, since its placeholders stand ahead of the period's
    // condition in the joined text.
    const SqlSaldos saldos = SaldosDoMes(p.empresa, p.plano, p.periodo, semEncerramento);
    db::Params v = saldos.valores;
    p.acrescenta(v);
    const QString linha = "D." + p.d->colunaLinha;
    return banco.snapshot("SELECT " + linha + " AS LINHA, SUM(S.V) AS SALDO FROM " + p.d->contas + " D INNER JOIN (" +
                              saldos.sql + ") S ON S.CODIGOCONTA = D.CodigoConta WHERE " + p.condicao("D") +
                              " GROUP BY " + linha + " ORDER BY " + linha,
                          v);
}

} // namespace

bool PeriodoTemSaldos(db::Database& banco, const PeriodoLinhas& p) {
    // Asked with the closing batch left in; the first line with a sum settles the answer.
    for (db::Recordset r = SomasPorLinha(banco, p, false); !r.eof(); r.moveNext())
        if (!r["SALDO"].isNull()) return true;
    return false;
}

std::vector<std::pair<QString, Money>> SaldosDasLinhas(db::Database& banco, const PeriodoLinhas& p,
                                                       bool semEncerramento) {
    std::vector<std::pair<QString, Money>> saldos;
    for (db::Recordset r = SomasPorLinha(banco, p, semEncerramento); !r.eof(); r.moveNext())
        if (!r["SALDO"].isNull()) saldos.emplace_back(r["LINHA"].toString(), r["SALDO"].toMoney());
    return saldos;
}

int RecalculaPeriodo(db::Database& banco, const PeriodoLinhas& p, bool semEncerramento, bool soSemValor) {
    std::vector<std::pair<QString, Money>> valores = SaldosDasLinhas(banco, p, semEncerramento);
    // The side is dropped here: a sum of -150.00 is stored as 150.00.
    for (auto& [linha, valor] : valores) valor = valor.abs();
    const QString sql = "UPDATE " + p.d->linhas + " SET Valor = ? WHERE " + p.condicao() + " AND " +
                        p.d->colunaLinha + " = ?" + (soSemValor ? " AND Valor = 0" : "");
    int alteradas = 0;
    db::Transaction t(banco);
    for (const auto& [linha, valor] : valores) {
        // The order follows the placeholders: the new value, the period's key, the line.
        db::Params v{ValorParam(valor)};
        p.acrescenta(v);
        v.push_back(linha);
        alteradas += banco.execute(sql, v);
    }
    t.commit();
    return alteradas;
}

} // namespace zeko::taxfiles
