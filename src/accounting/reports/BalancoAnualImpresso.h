#pragma once
// The printed balance sheet of a year: portrait, 85 columns of Courier New 10
// centred, the accounts of the asset and/or liability prefixes between two
// grades with their balances, each group on its own pages and closed by its
// result in figures and in words.
//
// An analytic account's balance is that of its latest stored month of the
// year; a synthetic account sums the stored rows of the balance month (the
// open accounting month in the current year, December in another) of every
// account beginning with its right-trimmed code. An account without rows
// prints nothing. A group's result sums the printed accounts of the first
// grade asked.
#include "accounting/reports/BalanceteImpresso.h"

#include <memory>
#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosBalancoAnual {
    QString empresa;
    QString plano;
    std::optional<QString> ativo;     // the asset prefix when asked (right-trimmed)
    std::optional<QString> passivo;   // the liability prefix when asked
    QString contaAtivo, contaPassivo; // both fields as typed: they title the groups
    QString grauInicial = "1", grauFinal = "5";
    int ano = 0;
    int mesSaldo = 12; // the month whose stored balances synthetic accounts sum
};

struct ContaBalanco {
    QString conta, descricao, grau;
    Money saldo;
};

struct GrupoBalanco {
    QString titulo; // "  A T I V O ", "P A S S I V O" or empty
    std::vector<ContaBalanco> contas;
    Money resultado;
};

// Throws the database's errors.
std::vector<GrupoBalanco> LeBalancoAnual(db::Database& banco, const CriteriosBalancoAnual& c);

// The lines of the groups; `moeda` the plan's currency. Every result must fit
// in words (ExtensoCabe).
LinhasImpressas MontaBalancoAnual(const std::vector<GrupoBalanco>& grupos, const QString& moeda);

// The page header of year `ano` printed on `hoje`; `grupo` names the group of
// the page being started.
reports::QuadroRelatorio::Cabecalho CabecalhoBalancoAnual(int ano, const QDate& hoje,
                                                          std::shared_ptr<QString> grupo);

// Prints the lines, each page's header naming its group.
void ImprimeBalancoAnual(reports::QuadroRelatorio& q, const LinhasImpressas& linhas,
                         const std::shared_ptr<QString>& grupo);

} // namespace zeko::accounting
