#pragma once
// The monthly trial balance of the group: per account of the current
// company's plan, the balance at the start of every month of the period, the
// month's debits and credits, and over the period the opening, the debits, the
// credits and the closing balance; of the current company or summed over the
// companies the user may open.
//
// A synthetic account (grade other than "5") carries the figures of every
// account whose code begins with its code (right-trimmed, as text); an
// analytic account its own. Set-based: the account list, the movement per
// account, month and sign, and the openings are one statement each; the
// roll-up and the month-by-month balances are done here.
#include "accounting/queries/LeitorRazao.h"
#include "accounting/queries/ResumoMensal.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zeko::accounting {

enum class ContasBalancete {
    Analiticas,
    Sinteticas,
    Todas
};

enum class LinhasBalancete {
    ComMovimento, // movement in the period
    Todas,
    ComSaldoOuMovimento // a non-zero opening, debit or credit
};

struct CriteriosBalanceteMensal {
    QString empresa;
    QString matricula;
    QString plano;
    QString contaInicial, contaFinal; // 10 characters
    QDate inicio, fim;
    bool grupo = false;
    ContasBalancete contas = ContasBalancete::Analiticas;
    LinhasBalancete linhas = LinhasBalancete::Todas;
    // Efetivo: the stored opening of the start's month, whatever its day;
    // with `semEncerramento` and a start in January, the previous December
    // before the annual closing. Calculado: every line before the start.
    SaldoInicial saldo = SaldoInicial::Efetivo;
    bool semEncerramento = false; // annual-closing batches left out
};

struct LinhaBalanceteMensal {
    QString conta; // as stored
    QString descricao;
    bool analitica = false;
    std::vector<Money> saldo, debito, credito; // per month: opening, debits, credits
    Money anterior, totalDebito, totalCredito;

    Money final() const { return anterior + totalDebito - totalCredito; }
};

struct BalanceteMensal {
    std::vector<QDate> meses;
    std::vector<LinhaBalanceteMensal> linhas;
};

// Throws the database's errors: a failed read gives nothing.
BalanceteMensal LeBalanceteMensal(db::Database& banco, const CriteriosBalanceteMensal& c);

} // namespace zeko::accounting
