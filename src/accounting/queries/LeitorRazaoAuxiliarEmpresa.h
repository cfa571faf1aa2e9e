#pragma once
// The auxiliary ledger per party as grid rows: the pending entries (CTBALCON)
// of one company and plan grouped by party (type letter and code, named in
// SUPAEMPR), then by account, then by day and sign, within account, party,
// origin and date ranges.
//
// Each party and account starts from its opening, the sum of the view
// ViewSaldoContDetAux before the cut ("Lançam. p/ Saldo" chooses the state of
// the entries summed). "Analítico": party header, account header, month blocks
// (opening, a line per day and sign with the running balance, the month's
// total), the party's subtotal and a blank line. "Sintético": party header, a
// line per account, the party's subtotal; a blank line between parties. The
// grand totals add up the parties' subtotals.
//
// "Todas" adds the accounts of a party with entries before the period and none
// in it (one line of no movement on the start date); "Movimento e/ou Saldo"
// only those whose opening is not zero.
#include "accounting/queries/EstadoImportacao.h"
#include "accounting/queries/LeitorRazao.h"
#include "common/Paginas.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::accounting {

struct CriteriosRazaoAuxiliarEmpresa {
    QString empresa;
    QString plano;                    // as typed, 3
    QString contaInicial, contaFinal; // padded to 10
    QDate inicio, fim;
    QString partidaInicial = "C00000"; // type letter and five-digit code
    QString partidaFinal = "T99999";
    QString origemInicial = "  ", origemFinal = "ZZ";
    DetalheRazao detalhe = DetalheRazao::Analitico;
    ContasRazao movimento = ContasRazao::MovimentoNoPeriodo;
    EstadoImportacao lancamentos;                   // the entries listed
    EstadoImportacao lancamentosSaldo{false, true}; // the entries of the openings
};

struct RazaoAuxiliarEmpresaLinhas {
    std::vector<QStringList> linhas;                    // 7 cells ("Analítico") or 6
    Money saldoAnterior, debitos, creditos, saldoAtual; // grand totals
    int importadosSemLote = 0;
};

QStringList TitulosRazaoAuxiliarEmpresa(DetalheRazao detalhe);

// The count of imported entries without a link, read first; the rows a page at
// a time; the grand totals (in `totais`, without rows) whole after the last page.
struct PaginasAuxiliarEmpresa {
    std::shared_ptr<RazaoAuxiliarEmpresaLinhas> totais;
    std::shared_ptr<void> leitor;
    Paginas paginas;
};
// Throws the database's errors; the pages throw those of their reads.
PaginasAuxiliarEmpresa PaginasRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c);

// The grand totals alone (no rows, no count), by aggregate statements: what
// the pages add up once the last is read. Throws the database's errors.
RazaoAuxiliarEmpresaLinhas TotaisRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c);

// Throws the database's errors: a failed read gives no rows at all.
RazaoAuxiliarEmpresaLinhas LeRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c);

} // namespace zeko::accounting
