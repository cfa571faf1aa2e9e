#pragma once
// The readers of the chart queries: the accounts of a plan with their
// attributes, with their equivalents in other plans, with their
// classifications, and the plan's apportionment rules. Each returns the grid
// rows as data, every criterion bound. What the rows look up (equivalents,
// classifications, descriptions of units, centres, accounts and histories) is
// read once for the whole result and joined in memory.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/db/Fwd.h"

namespace zeko::accounting {

// "7.3.1.1- Plano de Contas". The nine attribute boxes, in their order:
// Resultado, Incide IR, Exige C. Contábil, Exige Aplicação, Possui
// Equivalência, É Equivalente, A Ratear, De Rateio, Encerramento.
struct CriteriosPlanoContas {
    QString empresa, plano;
    QString contaInicial, contaFinal; // padded to 10
    bool como = false;                // the description is a LIKE pattern
    QString descricaoInicial, descricaoFinal;
    std::array<bool, 9> atributos{};
};
// The statement and its values, also for the benchmark.
QString SqlPlanoContas(const CriteriosPlanoContas& c, db::Params& valores);
// 20 cells per account: 17 shown, then the raw code, result account and
// date (yyyyMMdd) the header sort reads.
std::vector<QStringList> LePlanoContas(db::Database& db, const CriteriosPlanoContas& c);

// "7.3.1.2- Plano Equivalente".
struct CriteriosPlanoEquivalente {
    QString empresa, plano, contaInicial, contaFinal;
    bool comoDestino = false;       // "Equivalente": the plan is the target
    bool soComEquivalencia = false; // only the accounts that are origins (targets)
};
// Each account (7 cells), an analytic one followed by its equivalents (first
// cell empty).
std::vector<QStringList> LePlanoEquivalente(db::Database& db, const CriteriosPlanoEquivalente& c);

// "7.3.1.4- Classificação de Contas".
struct CriteriosClassificacao {
    QString empresa, plano, contaInicial, contaFinal;
    bool soComClassificacao = false;
    QString aplicacaoInicial, aplicacaoFinal, unidadeInicial, unidadeFinal, centroInicial, centroFinal;
};
// Each account (7 cells), an analytic one followed by its classifications
// within the ranges (first cell empty).
std::vector<QStringList> LeClassificacaoContas(db::Database& db, const CriteriosClassificacao& c);

// "7.3.1.3- Rateio de Contas".
struct CriteriosRateio {
    QString empresa, plano;
    bool contaDeRateio = false; // the account range applies to the destination account
    QString contaInicial, contaFinal;
    bool aplicacaoDestino = false; // the application range applies to the destination
    QString aplicacaoInicial, aplicacaoFinal, unidadeInicial, unidadeFinal, centroInicial, centroFinal;
    QString historicoInicial, historicoFinal;
};
// 16 cells per rule: 13 shown, then the raw accounts and the percentage.
std::vector<QStringList> LeRateioContas(db::Database& db, const CriteriosRateio& c);

} // namespace zeko::accounting
