#pragma once
// The trial balances as rows: per account of a code range and a grade range,
// the opening balance, the debits and credits of a month or a year and the
// closing balance.
//
// A synthetic account (grade 1 to 4) carries the figures of every account whose
// code begins with its code (right-trimmed, compared as text), whether or not
// those accounts lie in the ranges asked for; the ranges only decide which
// accounts get a line. An analytic account (grade 5) carries its own figures.
//
// With account attributes, only the accounts bearing them are listed and
// counted, as with a list.
// With an account list, only the listed accounts of the plan have figures: a
// synthetic account sums its listed accounts only.
// From the entry lines ("Balancete de Verificação"): debits and credits are the
// period's lines whatever the state of their batch; the opening is the stored
// SALDOANTERIOR of the first month ("Efetivo") or the lines before the period
// ("Calculado"). Lines whose three figures are zero are left out.
// From the stored monthly balances ("Balancete"): SALDOANTERIOR, DEBITO and
// CREDITO of the month; an account gets a line when a stored row counts for it,
// all zero or not.
//
// The reads are set-based: the chart's accounts of the ranges, then one
// statement with every account's figures; the roll-up is done here.
#include "accounting/queries/LeitorRazao.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

enum class PeriodoBalancete {
    Mes,
    Ano
};

struct FaixaTexto {
    QString inicial;
    QString final;
};

struct CriteriosBalancete {
    QString empresa;
    QString plano;
    std::optional<FaixaTexto> contas; // codes padded to 10
    std::optional<FaixaTexto> graus;  // "1" to "5"
    PeriodoBalancete periodo = PeriodoBalancete::Mes;
    QDate inicio; // first day of the month or year
    SaldoInicial saldo = SaldoInicial::Efetivo;
    // Not empty: the figures of the accounts of this account list only (padded to 10).
    QString listaContas;
    // Not empty: nothing when this user may not open the company.
    QString matricula;
    // Ticked account attributes ("Resultado", "Incide IR", "Exige C. Contábil",
    // "Exige Aplicação", "Encerramento"): only accounts bearing every ticked one
    // get a line, and a synthetic account sums only such accounts.
    bool atributos[5] = {false, false, false, false, false};

    QDate fim() const; // first day after the period
};

struct LinhaBalancete {
    QString conta;     // as stored (10 characters)
    QString descricao; // as stored
    bool analitica = false;
    QString grau; // "1" to "5"
    Money anterior, debito, credito;

    Money atual() const { return anterior + debito - credito; }
};

// Throws the database's errors (and Money's overflow): a failed read gives no rows at all.
std::vector<LinhaBalancete> LeBalancete(db::Database& banco, const CriteriosBalancete& c);

// From the stored monthly balances of the month of c.inicio; c.saldo does not count.
std::vector<LinhaBalancete> LeBalanceteSaldos(db::Database& banco, const CriteriosBalancete& c);

// The first characters of the accounts with entry lines in the month of
// c.inicio (any batch), counting only accounts with c's attributes.
QString GruposComMovimento(db::Database& banco, const CriteriosBalancete& c);

// The difference of the divergence warning as plain number text in the
// Brazilian marks: "-70", "150,5", "1234,56".
QString NumeroSimples(Money valor);

} // namespace zeko::accounting
