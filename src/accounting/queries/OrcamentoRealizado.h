#pragma once
// Budget against actual: per account of a code and a grade range of a plan,
// the movement of one month, the movement of the year up to that month and
// the budgeted revenue and expense of the month and of the months before it.
//
// A synthetic account carries the figures of every account whose code begins
// with its right-trimmed code, compared as text ("01" is not "1"); an analytic
// account (grade 5) its own. The year's movement is the stored monthly
// balances' debits less credits ("Efetivo") or the entry lines' ("Calculado");
// the month's movement is always the entry lines', whatever their batch's
// state. Accounts whose six figures are all zero are left out.
//
// Set-based: the chart's accounts of the ranges, then one grouped statement
// for the entry lines, one for the stored balances and one for the budget.
#include "accounting/queries/LeitorBalancete.h"
#include "accounting/queries/LeitorRazao.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosOrcamento {
    QString empresa;
    QString plano;
    FaixaTexto contas; // codes padded to 10
    FaixaTexto graus;  // "1" to "5"
    QDate mes;         // the month's first day
    SaldoInicial acumulado = SaldoInicial::Efetivo;
};

struct LinhaOrcamento {
    QString conta;     // as stored (10 characters)
    QString descricao; // as stored
    bool analitica = false;
    Money movimentoMes, acumuladoAno;
    Money receitaMes, despesaMes, receitaAno, despesaAno;
};

// Throws the database's errors: a failed read gives no rows at all.
std::vector<LinhaOrcamento> LeOrcamentoRealizado(db::Database& banco, const CriteriosOrcamento& c);

} // namespace zeko::accounting
