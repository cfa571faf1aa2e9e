#pragma once
// The general ledger as rows: per account of a code range, the entry lines of
// a date range in month groups, each with its opening balance, the running
// balance and the month's subtotal ("Analítico"), or one summary line per
// account ("Sintético").
//
// Openings: "Efetivo" is the stored opening of the month (SALDOANTERIOR of the
// monthly balance, the balance on the 1st: entries of that month before a
// mid-month start are in neither the opening nor the lines); "Calculado" sums
// every entry line before the date (debits minus credits). Every month group
// takes its own opening, so a month's running balance starts from it.
//
// The reads are set-based: the accounts, every entry line of the range in
// account and date order, the stored openings of the range's months and the
// sums before the start, each one statement over the indexes on company, plan,
// account and date. Entry lines count whatever the state of their batch.
#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

enum class SaldoInicial {
    Efetivo,
    Calculado
};
enum class DetalheRazao {
    Analitico,
    Sintetico
};
enum class ContasRazao {
    MovimentoNoPeriodo,
    Todas,
    MovimentoOuSaldo
};

struct CriteriosRazao {
    QString empresa;
    QString plano;
    QString contaInicial; // padded to 10
    QString contaFinal;
    QDate inicio;
    QDate fim;
    SaldoInicial saldo = SaldoInicial::Efetivo;
    DetalheRazao detalhe = DetalheRazao::Analitico;
    ContasRazao contas = ContasRazao::MovimentoNoPeriodo;
    // "Resultado", "Incide IR", "Exige C. Contábil", "Exige Aplicação", "Encerramento":
    // every attribute asked must be 'S'.
    bool atributos[5] = {false, false, false, false, false};
    // "Sintético" on paper: the grade of the group accounts the summary lines
    // are listed under ("1" to "4").
    QString grau = QStringLiteral("1");
};

struct RazaoLinhas {
    std::vector<QStringList> linhas; // 7 cells each
    bool contasLidas = false;        // at least one account matched the range
};

// The grid headings of each detail.
QStringList TitulosRazao(DetalheRazao detalhe);

// The rows a page at a time: the accounts and the openings are read when it
// is made, the entry lines as the pages are asked for, so that the first page
// is ready after its own lines and the reader holds one page, whatever the
// length of the ledger.
class PaginasRazao {
public:
    // Throws the database's errors.
    PaginasRazao(db::Database& banco, const CriteriosRazao& c);
    ~PaginasRazao();
    PaginasRazao(const PaginasRazao&) = delete;
    PaginasRazao& operator=(const PaginasRazao&) = delete;

    bool contasLidas() const;
    // Appends the next rows, at least `linhas` unless the end comes first;
    // false once the end is reached. Throws the database's errors.
    bool proxima(std::vector<QStringList>& pagina, size_t linhas);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// Every row at once. Throws the database's errors: a failed read gives no rows at all.
RazaoLinhas LeRazao(db::Database& banco, const CriteriosRazao& c);

// The printed ledger as the elements of its pages, in print order. Codes are
// formatted with the account mask; amounts are signed (debit positive).
struct ElementoRazao {
    enum class Tipo {
        Conta,        // the first month block of an account (account and sub-account lines)
        Mes,          // a further month block of the account
        Lancamento,   // an entry line with its first history line
        Historico,    // a further history line of the entry above
        SomaMes,      // the month's sums and the balance after its last entry
        SemMovimento, // an account without entries in the period ("Analítico")
        Resumo        // the summary line of an account ("Sintético")
    };
    Tipo tipo = Tipo::Conta;
    QString grupoCodigo, grupoDescricao; // the group account the account is listed under
    QString contaCodigo, contaDescricao; // the analytic account
    QDate data;                          // the block's month (its first entry's date), or the entry's date
    Money abertura, debito, credito, saldo;
    QString documento, lote, historico;
    bool semMovimento = false; // Resumo: no entry in the period
    bool novoGrupo = false;    // Resumo: a group account of the grade was read since the last summary line
};

// Reads the ledger as the grid does (same accounts, openings and entry lines)
// and hands each element to `recebe` as it is read, so that the print holds
// one account at a time. An entry line without history counts like any other
// and prints SemHistorico (FormatoConsulta.h). Throws the database's errors.
void LeRazaoImpresso(db::Database& banco, const CriteriosRazao& c,
                     const std::function<void(const ElementoRazao&)>& recebe);

} // namespace zeko::accounting
