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
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorRazao.h"
#include "common/Paginas.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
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

// The printed auxiliary ledger: the pending entries one by one (analytic) or
// summed per account and sign (synthetic), within the ranges of the window;
// each account opens with the balance of all its pending entries dated before
// the first date (none without one), whatever their other criteria.
struct CriteriosRazaoAuxiliarImpresso {
    QString empresa;
    QString plano;                            // 3
    QString contaInicial, contaFinal;         // padded to 10
    QDate inicio, fim;                        // each optional
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15
    QString partidaInicial = "C00000", partidaFinal = "T99999";
    QString documentoInicial, documentoFinal; // padded to 10
    bool numeroComo = false;                  // the initial number is a LIKE pattern ("%" and "_" as typed)
    QString numeroInicial, numeroFinal;       // padded to 10 with "Entre"
    QString origemInicial, origemFinal;       // padded to 2
    EstadoImportacao lancamentos{true, true};
    bool sintetico = false;
};

struct LancamentoAuxiliar {
    QString conta;     // the chart account (the first 10 characters)
    QString descricao; // the account's description, empty without its row
    Money abertura;    // of the account, on its first entry
    bool novaConta = false;
    QDate data;
    QString aplicacao, partida, nomeAbrev, documento, numero, origem;
    Money valor;
    bool debito = false;
    QStringList historicos; // without their trailing blanks
};

// The entries (or sums) in account order, handed over one by one.
// Throws the database's errors.
void LeRazaoAuxiliarImpresso(db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c,
                             const std::function<void(const LancamentoAuxiliar&)>& lancamento);
// The entries of the same criteria flagged as imported without their link:
// listed under no choice, counted on a line of their own.
int ImportadosSemLoteImpresso(db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c);

// The text keys of a date ("YYYYMMDD") and the opening cut of a month group
// that begins on `grupo` in a period that starts on `inicio`.
QString ChaveData(const QDate& d);
QDate CorteAbertura(const QDate& inicio, const QDate& grupo);

// The auxiliary ledgers' movements are dated "YYYYMMDD".
inline QString MesDoMovimento(const QString& data) { return data.left(6); }
inline QDate PrimeiroDiaMovimento(const QString& data) {
    return QDate(data.left(4).toInt(), data.mid(4, 2).toInt(), 1);
}
inline QString DataMovimentoTela(const QString& data) {
    return data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4);
}

struct SomaMes {
    Money debitos, creditos, saldo;
};

// One month of an account's movements in the analytic layout, from `i` to the
// month's end (at most `fim`): a line a movement with the running balance
// from `abertura`, the month's label and opening on the first, then the
// month's sum. `i` ends past the month.
template <class Movimento>
SomaMes LinhasDoMes(const std::vector<Movimento>& mov, size_t& i, size_t fim, Money abertura, const QString& rotulo,
                    std::vector<QStringList>& saida) {
    const QString mes = MesDoMovimento(mov[i].data);
    SomaMes s{{}, {}, abertura};
    for (bool primeira = true; i < fim && MesDoMovimento(mov[i].data) == mes; ++i, primeira = false) {
        const bool debito = EhDebito(mov[i].sinal);
        const Money d = debito ? mov[i].valor : Money(), c = debito ? Money() : mov[i].valor;
        s.saldo = s.saldo + d - c;
        s.debitos += d;
        s.creditos += c;
        saida.push_back({"", primeira ? QString::fromUtf8("Mês ") + rotulo : QString(),
                         primeira ? FormataValor(abertura) : QString(), DataMovimentoTela(mov[i].data),
                         FormataValor(d), FormataValor(c), FormataValor(s.saldo)});
    }
    saida.push_back({"", QString::fromUtf8("Somatório do Mês de ") + rotulo, "", "", FormataValor(s.debitos),
                     FormataValor(s.creditos), FormataValor(s.saldo)});
    return s;
}

} // namespace zeko::accounting
