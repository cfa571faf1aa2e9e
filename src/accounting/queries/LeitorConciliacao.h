#pragma once
// The reads of the reconciliations: the movements of the period and the
// openings before it, each one UNION ALL of blocks summed on the server per
// ledger account, party or bank account, day (and document) and currency, then
// converted row by row at the row's own date and walked into the result.
//
// Payables and receivables: what the parties were invoiced (ordinary
// categories), what was settled with a posted document type, and the settled
// advances, under the ledger account of the party's advance bank account or,
// when it has none, under an account of blanks. Banks: movements typed by hand,
// CPMF debits, net settled payables and net received receivables, these last
// under the collection wallet's ledger account when the wallet has one.
//
// Every criterion is a bound value. A failed read, the openings' included,
// stops the query: no result is ever shown without its openings.
#include "accounting/queries/ConciliacaoContabil.h"
#include "platform/db/Fwd.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zeko::accounting {

struct CriteriosConciliacao {
    QString empresa;
    QDate inicio, fim; // both days whole
    QString moeda;     // the currency the amounts are shown in
    QString moedaEmpresa;
    QString contaInicial, contaFinal = QStringLiteral("ZZZZZZZZZZ");
    AgrupamentoConciliacao agrupamento = AgrupamentoConciliacao::Data;
};

enum class ModuloConciliacao {
    Pagar,
    Receber
};

struct CriteriosEmpresasConciliacao : CriteriosConciliacao {
    ModuloConciliacao modulo = ModuloConciliacao::Pagar;
    // Type and code run together ("C00000"); the whole range sends no condition.
    QString partidaInicial = QStringLiteral("C00000"), partidaFinal = QStringLiteral("T99999");
    // The bank and agency holding the parties' advance accounts.
    QString bancoAdiantamento, agenciaAdiantamento;
};

struct CriteriosBancosConciliacao : CriteriosConciliacao {
    QString bancoInicial = QStringLiteral("000"), agenciaInicial, contaBancoInicial;
    QString bancoFinal = QStringLiteral("ZZZ"), agenciaFinal = QStringLiteral("ZZZZZZZZZZ"),
            contaBancoFinal = QStringLiteral("ZZZZZZZZZZZZ");
};

// The statements as sent, for the benchmark: movements, or openings.
QString SqlConciliacaoEmpresas(const CriteriosEmpresasConciliacao& c, bool abertura, db::Params& p);
QString SqlConciliacaoBancos(const CriteriosBancosConciliacao& c, bool abertura, db::Params& p);

std::vector<LinhaConciliacao> LeConciliacaoEmpresas(db::Database& banco, const CriteriosEmpresasConciliacao& c,
                                                    const DescreveConta& descreve);
std::vector<LinhaConciliacao> LeConciliacaoBancos(db::Database& banco, const CriteriosBancosConciliacao& c,
                                                  const DescreveConta& descreve);

// Headings from the plan: the account masked as the company's mask says and
// its description in the plan (blank when the plan lacks it).
DescreveConta DescreveContasPlano(db::Database& banco, const QString& empresa, const QString& plano);

} // namespace zeko::accounting
