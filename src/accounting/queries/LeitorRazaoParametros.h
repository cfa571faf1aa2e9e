#pragma once
// The ledger by miscellaneous parameters as grid rows: the entry lines of a
// plan grouped by one column of the entry line (unit, cost centre, application,
// document or company), within a range of group codes, an account range and
// optional dates. Each group: its opening (only with a start date: every line
// of the group and account range before it), its lines in one of three layouts,
// on request debit and credit subtotals per account class, then its totals and
// closing balance.
//
// The "Empresa" grouping spans the companies the user may open (PERMISSAO); the
// others read the current company, and only when the user may open it.
// With an account list, only the listed accounts of the company and plan count
// (lines and openings), and each account shows its debit and credit on one row.
//
// The reads are set-based: one statement for the lines, one for the openings of
// every group. Entry lines count whatever the state of their batch; in
// "Analítico" a line without history shows "LANÇAMENTO SEM HISTÓRICO".
#include "common/Paginas.h"

#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

enum class AgrupamentoRazao {
    Unidade = 0,
    Centro = 1,
    Aplicacao = 2,
    Documento = 3,
    Empresa = 4
};
// PorConta: the account-list summary (one row per account, both amounts).
enum class LayoutRazao {
    Analitico = 0,
    LoteData = 1,
    Sintetico = 2,
    PorConta = 3
};

struct DadosAgrupamento {
    QString legenda;     // "Aplicação"
    QString coluna;      // entry-line column
    int largura = 0;     // code width
    QString finalPadrao; // "ZZZZZZZZZZZZZZZ"
};
const DadosAgrupamento& Agrupamento(AgrupamentoRazao a);

// The account class of PLANODETALHE.GRUPO (trimmed, exact text): 0 assets,
// 1 liabilities ("Passivo", "Passivo PL"), 2 revenue, 3 expenses, 4 other; -1 for none.
int ClasseDoGrupo(const QString& grupo);

struct CriteriosRazaoParametros {
    QString empresa;
    QString matricula;
    QString plano;
    AgrupamentoRazao agrupamento = AgrupamentoRazao::Aplicacao;
    LayoutRazao layout = LayoutRazao::Analitico;
    QString grupoInicial, grupoFinal; // padded to the grouping's width
    QString contaInicial, contaFinal; // padded to 10
    QDate inicio, fim;                // each optional
    bool subtotais = false;           // per account class
    QString listaContas;              // padded to 10; empty: every account
};

// The grid headings of the layout.
QStringList TitulosRazaoParametros(AgrupamentoRazao a, LayoutRazao layout);

// The rows a page at a time, the lines read as the pages are asked for.
// Throws the database's errors from the page that meets them.
Paginas PaginasRazaoParametros(db::Database& banco, CriteriosRazaoParametros c);

// One line as the printed ledger lists it: a group's lines by account class,
// then account (the class is the account's PLANODETALHE.GRUPO). In
// "Analítico" each history line is a line, the first one carrying the entry
// line's amount and the further ones (`continuacao`) none; a line without
// history reads "LANÇAMENTO SEM HISTÓRICO". Elsewhere `descricao` is the
// account's description and the amounts are summed.
struct LinhaRazaoParametros {
    QString codigo; // group code, without its filling blanks
    QString classe;
    QString conta;
    QString lote;
    QDate data;
    QString descricao;
    Money debito, credito;
    bool continuacao = false;
};
// Hands over the lines of `c` one by one as they are read (the account list
// and the openings play no part). Throws the database's errors.
void LeLinhasRazaoParametros(db::Database& banco, const CriteriosRazaoParametros& c,
                             const std::function<void(const LinhaRazaoParametros&)>& linha);

// Throws the database's errors: a failed read gives no rows at all.
std::vector<QStringList> LeRazaoParametros(db::Database& banco, const CriteriosRazaoParametros& c);

} // namespace zeko::accounting
