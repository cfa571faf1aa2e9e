#pragma once
// The ledger by miscellaneous parameters on the page frame: portrait, 126
// columns of Courier New 7, a page per group (company, unit, cost centre,
// application or document) under a header that names the group with its
// description and state, the lines of each account class followed by the
// class's totals and balance, and each group closed by its general total
// and balance. No opening: the balances are the debits less the credits of
// what was listed.
#include "accounting/queries/LeitorRazaoParametros.h"
#include "common/reports/QuadroRelatorio.h"

#include <memory>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosRazaoImpressoParametros {
    CriteriosRazaoParametros leitura; // layout Analitico, LoteData or Sintetico
    QString descricaoPlano, moeda;    // as the window shows them
};

// The group's description and state text as its register holds them; the
// grouping's "not registered" text and an empty state when it has no row.
struct DescricaoGrupo {
    QString descricao, estado;
};
DescricaoGrupo LeDescricaoGrupo(db::Database& banco, AgrupamentoRazao a, const QString& empresa,
                                const QString& codigo);

reports::ParametrosRelatorio ParametrosRazaoParametros();

class ImpressaoRazaoParametros {
public:
    explicit ImpressaoRazaoParametros(CriteriosRazaoImpressoParametros c);
    // The page header names the group being printed.
    reports::QuadroRelatorio::Cabecalho cabecalho();
    // Reads and prints the whole listing on the frame (already started).
    // Throws the database's errors.
    void imprime(reports::QuadroRelatorio& q, db::Database& banco);

private:
    struct Grupo {
        QString codigo;
        DescricaoGrupo descricao;
    };
    void subtotalClasse(reports::QuadroRelatorio& q);
    void totalGrupo(reports::QuadroRelatorio& q, bool fecha);
    void detalhe(reports::QuadroRelatorio& q, const LinhaRazaoParametros& l);

    CriteriosRazaoImpressoParametros c_;
    std::shared_ptr<Grupo> grupo_ = std::make_shared<Grupo>();
    QString classe_;
    Money classeDeb_, classeCred_, grupoDeb_, grupoCred_;
};

} // namespace zeko::accounting
