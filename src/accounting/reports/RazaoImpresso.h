#pragma once
// The printed general ledger on the page frame: portrait, 131 columns of
// Courier New 7 set right of the centre, "FOLHA :" numbered from the first
// page field, a six-line page header naming the period. "Analítico" prints
// per account its month blocks (opening, entry lines with their further
// history lines and running balance, the month's sums); a page that breaks
// inside a block starts with the block's heading again. "Sintético" prints
// one summary line per account under a header of its group account, repeated
// at the top of a page the group goes on to.
#include "accounting/queries/LeitorRazao.h"
#include "common/reports/QuadroRelatorio.h"

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// The report's frame values, the first page numbered `paginaInicial`.
reports::ParametrosRelatorio ParametrosRazao(int paginaInicial = 1);
// The page header of the form of `c` (the period of `c`).
reports::QuadroRelatorio::Cabecalho CabecalhoRazao(const CriteriosRazao& c);

// Prints the elements as they come, page breaks and repeated headings included.
class ImpressaoRazao {
public:
    explicit ImpressaoRazao(reports::QuadroRelatorio& quadro) : q_(quadro) {}
    void operator()(const ElementoRazao& e);

private:
    void blocoConta(const ElementoRazao& bloco);
    // `saldo`: the opening balance's lines, composed for the page-full test.
    void blocoMes(const ElementoRazao& bloco, const QStringList& saldo);
    void continuacao();
    void cabecalhoGrupo(const ElementoRazao& e);
    void linha(const QStringList& linhas);

    reports::QuadroRelatorio& q_;
    ElementoRazao bloco_; // the month block in progress
    bool emConta_ = false;
    bool grupoDevido_ = false;
};

// Reads and prints the whole ledger of `c` on the frame (already started).
// Throws the database's errors.
void ImprimeRazao(reports::QuadroRelatorio& quadro, db::Database& banco, const CriteriosRazao& c);

} // namespace zeko::accounting
