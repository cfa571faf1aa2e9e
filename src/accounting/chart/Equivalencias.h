#pragma once
// The equivalences of an analytic account in the company's other plans
// (CONTAEQUIVALENTE): what the equivalence window reads and writes for one
// origin account, and the automatic rebuild between two plans. Codes arrive
// normalized (plan 3, account 10 characters); errors are raised to the caller.
#include <QList>
#include <QString>
#include <optional>

namespace zeko::accounting {

// The origin of the equivalences or apportionment rules: company, plan, account.
struct ContaOrigem {
    QString empresa, plano, conta;
};

// One row of the equivalence grid: the equivalent plan and account, the
// account's description in its plan and the note, right-trimmed.
struct LinhaEquivalencia {
    QString plano, conta, descricao, observacao;
};

class GravacaoEquivalencia {
public:
    explicit GravacaoEquivalencia(ContaOrigem origem) : origem_(std::move(origem)) {}

    // The origin account's equivalences in plan and account order.
    QList<LinhaEquivalencia> linhas() const;
    // The account already equivalent in that plan other than `conta` (none: empty).
    std::optional<QString> outraNoPlano(const QString& plano, const QString& conta) const;
    // The stored note of the pair, right-trimmed; none when there is no such row.
    std::optional<QString> observacao(const QString& plano, const QString& conta) const;

    // One statement each; the note is written blank-padded to 50.
    void insere(const QString& plano, const QString& conta, const QString& observacao) const;
    long altera(const QString& plano, const QString& conta, const QString& observacao) const;
    long exclui(const QString& plano, const QString& conta) const;

private:
    ContaOrigem origem_;
};

// Rebuilds the equivalences of plan `origem` into plan `destino`: every row
// from the one into the other goes, and each analytic account of the origin
// whose code is an analytic account of the destination becomes equivalent to it,
// with a blank note. One transaction: the old rows stay when anything fails.
// Returns the rows written.
long GeraEquivalencias(const QString& empresa, const QString& origem, const QString& destino);

} // namespace zeko::accounting
