#pragma once
// Effectuation: an open journal batch becomes figures of the monthly balances
// SALDOCONTABIL. The batch header is marked effectuated (user, server time with
// seconds 00) and each account of its lines gets the batch's debits and credits
// added to its row of the batch's month, the row created when missing; then the
// company's rows whose three amounts are all zero go. One batch is one
// transaction: it is posted whole or not at all.
//
// A run ("&Efetiva" or "&Efetiva Mês") holds the process lock SALDOCONTABIL /
// EFETIVACAO from before its first check until it ends, however it ends.
#include "accounting/batches/VerificaLote.h"
#include "accounting/common/ChaveLote.h"
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// One batch of the lists of the effectuation window.
struct LoteListado {
    QString codigo, descricao, matrCad, matrMov, matrEfe;
    QDateTime cadastro, ultAtual, efetivado;
    QDate inicio; // earliest entry date (of the lines counted)
    int ano() const { return inicio.year(); }
    int mes() const { return inicio.month(); }
};

// Open batches of the plan that have lines, oldest month first, then by code.
std::vector<LoteListado> LotesAEfetivar(const QString& empresa, const QString& plano);
// Effectuated batches of the plan, newest month first; with a date only lines
// dated on or after it count (a batch is listed when one of them does).
std::vector<LoteListado> LotesEfetivados(const QString& empresa, const QString& plano, const QDate& desde = {});

// Adds the batch's lines to SALDOCONTABIL inside the caller's transaction and
// removes the company's all-zero rows. Throws on any failure.
void AtualizaSaldosLote(db::Database& db, const ContextoLote& l);

enum class DesfechoLote {
    Efetivado,
    JaEfetivado, // no longer open (effectuated or deleted by another station, or a stale list): nothing
                 // written, the message said (which of the two)
    Recusado,    // lines typed meanwhile unbalanced it or left its month, or an equivalent
                 // plan's batch cannot be written: rolled back, the message said
    Falhou,      // the database refused: rolled back, the failure handed back
};

struct EfetivacaoDoLote {
    DesfechoLote desfecho = DesfechoLote::Falhou;
    RegraEfetivacao regra = RegraEfetivacao::Aceito; // the rule that ended it (batches/VerificaLote.h)
    Avisos avisos;                                   // the refusal's message, or the failure (a locked row: the lock message; any other
                                                     // failure: the standard box, and the main window closes)
};

// Header mark, the header's line count and value, the posting and the batches
// of the equivalent plans in one transaction, without the check; only the
// balance and the single month are read again under the write lock. Shows
// nothing: the answer says what the window shows.
EfetivacaoDoLote EfetivaLote(const ContextoLote& l);

struct ResultadoEfetivacao {
    bool ocupado = false;      // the lock was busy: nothing checked, nothing written
    QStringList efetivados;    // batches effectuated, in order (codes without trailing blanks)
    bool interrompido = false; // stopped at a batch refused by the check or by the database
    QString loteInterrompido;
    Avisos avisos; // every message of the run, in the order it arose: the busy lock, the checks, the
                   // refusal or failure that stopped it, a failed calendar update
};

// Called before each batch of a run: n of m, the batch about to be checked.
using AoProgressoEfetivacao = std::function<void(int n, int m, const QString& lote)>;

// "&Efetiva": the batch alone. "&Efetiva Mês" (mes true): the batch, then, from
// the top of the list of open batches, every batch whose month is the same,
// until one is refused or fails, the next belongs to another month, or none is
// left. Each batch is checked again (its messages kept) right before it is
// written; the calendar is brought up to date once something was effectuated.
// `mostrados`: the open list of the plan as the window shows it (LotesAEfetivar),
// which the run then walks instead of reading it again; without it the run
// reads it.
ResultadoEfetivacao EfetivaLotes(const ContextoLote& l, bool mes, const AoProgressoEfetivacao& progresso = {},
                                 const std::vector<LoteListado>* mostrados = nullptr);

// What the server's run of effectuations takes from the program; the rest of its
// values (the closing's lock row, the column's largest amount) are the
// program's constants, bound beside it.
struct LotesNoServidor {
    codigo::Empresa empresa;
    codigo::Plano plano;
    std::vector<codigo::Lote> lotes; // in the run's order; the first is the batch at hand
    QString matricula;               // who effectuates
};

// Calls the server's procedure: each batch checked, effectuated and committed on
// its own, one no longer open passed by, stopping before the first the program
// is to take (refused or answered in its own way) or that fails. Answers a
// letter per batch it got to ('E' effectuated, 'F' passed by); no value where
// the database has no such procedure (the embedded one). A failure of the first
// batch is thrown, nothing of it written.
std::optional<QString> EfetivaLotesNoServidor(const LotesNoServidor& pedido);

// The busy message of the balance process, naming the user who holds the lock.
QString MsgProcessoEmUsoPor(const QString& empresa);

inline const QString MsgLoteJaEfetivado =
    QString::fromUtf8("Lote já foi efetivado. Nenhuma operação estará disponível.");

} // namespace zeko::accounting
