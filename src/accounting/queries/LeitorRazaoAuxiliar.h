#pragma once
// The auxiliary ledger of the pending entries (CTBALCON) as grid rows: per
// account of a range, the entries of a date range summed per day and sign,
// to import, imported or both.
//
// "Analítico": an account line, then the account's month groups, each with its
// own opening, a line per day and sign with the running balance, and the
// month's sum line; a blank line after the account. "Sintético": one line per
// account with opening, debits, credits and closing over the whole range.
//
// Openings: "Efetivo" is the stored opening of the group's month; "Calculado"
// sums the batches' entry lines before the cut, "Calculado (Lanc. Aux.)" the
// pending entries of its own choice of state. The cut is the start date for
// the group of the start month (and in "Sintético"), the first day of the
// month for every later group, so an entry counts in one opening once.
#include "accounting/queries/EstadoImportacao.h"
#include "accounting/queries/LeitorRazao.h"
#include "common/Paginas.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::accounting {

enum class SaldoAuxiliar {
    Efetivo = 0,
    Calculado = 1,
    CalculadoAuxiliar = 2
};

struct CriteriosRazaoAuxiliar {
    QString empresa;
    QString plano;                    // as typed, 3
    QString contaInicial, contaFinal; // padded to 10
    QDate inicio, fim;
    DetalheRazao detalhe = DetalheRazao::Analitico;
    SaldoAuxiliar saldo = SaldoAuxiliar::Efetivo;
    EstadoImportacao lancamentos;                  // the entries listed
    EstadoImportacao lancamentosSaldo{true, true}; // the entries of a "Calculado (Lanc. Aux.)" opening
};

struct RazaoAuxiliarLinhas {
    std::vector<QStringList> linhas; // 7 cells ("Analítico") or 6
    int importadosSemLote = 0;       // flagged as imported without a link, up to the end date
};

QStringList TitulosRazaoAuxiliar(DetalheRazao detalhe);

// What both auxiliary ledgers read the same way: the descriptions of the plan's
// accounts in the range, by code without trailing blanks, and the count filter
// of the imported entries without a link up to the end date.
QHash<QString, QString> DescricoesContasAuxiliar(db::Database& banco, const QString& empresa, const QString& plano,
                                                 const QString& contaInicial, const QString& contaFinal);
FiltroSemLote FiltroSemLoteAuxiliar(const QString& empresa, const QString& plano, const QString& contaInicial,
                                    const QString& contaFinal, const QDate& fim);

// The count of imported entries without a link, read first, and the rows a page
// at a time (the reader they come from kept alive beside them).
struct PaginasAuxiliar {
    int importadosSemLote = 0;
    std::shared_ptr<void> leitor;
    Paginas paginas;
};
// Throws the database's errors; the pages throw those of their reads.
PaginasAuxiliar PaginasRazaoAuxiliar(db::Database& banco, const CriteriosRazaoAuxiliar& c);

// Throws the database's errors: a failed read gives no rows at all.
RazaoAuxiliarLinhas LeRazaoAuxiliar(db::Database& banco, const CriteriosRazaoAuxiliar& c);

// The text keys of a date ("YYYYMMDD") and the opening cut of a month group
// that begins on `grupo` in a period that starts on `inicio`.
QString ChaveData(const QDate& d);
QDate CorteAbertura(const QDate& inicio, const QDate& grupo);

} // namespace zeko::accounting
