#pragma once
// The ledger accounts linked to the industrial cost module's components, per
// plan (CCOMPCUSTO), and the components' balances at a month's end read from
// those links. The module itself keeps the components (VIEWCOMPCUSTO) and their
// rates (CSTATCTR); a component may be linked only while it has a rate.
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zeko::accounting {

// The description of a component of the company that has a rate; none when
// the component is unknown or has no rate row.
std::optional<QString> DescricaoComponenteComTaxa(db::Database& db, const QString& empresa, const QString& componente);

// The picker of the components with a rate (company bound): Codigo, Nome.
extern const QString SqlComponentesComTaxa;
// The picker of the plans already linked to a component (company, component bound).
extern const QString SqlPlanosDoComponente;

struct VinculoComponente {
    QString componente; // 3 characters
    QString plano;      // 3 characters
    QString conta;      // 10 characters
    QString observacao; // 80 characters
};

std::optional<VinculoComponente> LeVinculoComponente(db::Database& db, const QString& empresa,
                                                     const QString& componente, const QString& plano,
                                                     const QString& conta);
// Each answers the rows written (0: the key had no row).
long InsereVinculoComponente(db::Database& db, const QString& empresa, const VinculoComponente& v, const QDate& data,
                             const QString& matricula);
long AlteraVinculoComponente(db::Database& db, const QString& empresa, const VinculoComponente& v, const QDate& data,
                             const QString& matricula);
long ExcluiVinculoComponente(db::Database& db, const QString& empresa, const QString& componente,
                             const QString& plano, const QString& conta);
// Links every active analytic account of the plan between the two codes that
// is not yet linked to the component, in one statement and one transaction;
// answers how many links it added.
long CopiaContasComponente(db::Database& db, const QString& empresa, const QString& componente, const QString& plano,
                           const QString& contaInicial, const QString& contaFinal, const QDate& data,
                           const QString& matricula);

// The component balances query.
enum class OpcaoComponentes {
    SemConta = 0,     // components with a rate and no linked account
    SemMovimento = 1, // components with a linked account without movement
    Saldos = 2,       // balances of the components with movement
    ComMovimento = 3, // the same, listing only the accounts with movement
    ComConta = 4      // components with a linked account
};

struct CriteriosComponentes {
    QString empresa, plano;
    QDate mes; // any day of the month
    QString componenteInicial, componenteFinal;
    QString contaInicial, contaFinal;
    OpcaoComponentes opcao = OpcaoComponentes::Saldos;
    bool calculado = false; // from the entry lines, else from the monthly balances
    bool detalhado = true;
};

struct ContaComponente {
    QString conta;     // as stored
    QString descricao; // trailing blanks removed
    Money saldo;
};

struct SaldoComponente {
    QString codigo;
    QString descricao;
    Money saldo;                         // zero for the options without a figure
    std::vector<ContaComponente> contas; // with "detalhado" only (never for SemConta)
};

// The components as the query lists them, in code order. A component whose
// account list comes out empty with "detalhado" is left out. Throws the
// database's errors.
std::vector<SaldoComponente> LeSaldosComponentes(db::Database& db, const CriteriosComponentes& c);

} // namespace zeko::accounting
